// Gingerbread men: they appear in the bottom row on marker columns, climb one row after every
// move and escape as a plain donut when nothing is left above them.

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "board/piece_templates.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
const LevelLoader& Level() {
    return *LevelLoader::instance;
}

AudioManager* Audio() {
    return AudioManager::instance.Get();
}

// A cell a gingerbread man looks through: no tile or a pass-through gap.
bool IsGap(const Node& node) {
    return !node.tile || node.tile->NoTile();
}

// Moves a piece in a straight line over one swap's time.
void StepTo(Item& piece, Vec3 target) {
    TweenArgs args;
    args.time = Configure::instance ? Configure::instance->swapTime : 0;
    args.ease = Ease::LINEAR;
    Engine::Get().tweens.MoveTo(&piece.Object(), target, std::move(args));
}
} // namespace

bool Board::IsGingerbreadTarget() const {
    const LevelLoader& l = Level();
    for (int t : {l.target1Type, l.target2Type, l.target3Type, l.target4Type})
        if (t == TARGET_TYPE::GINGERBREAD)
            return true;
    return false;
}

std::vector<Item*> Board::GingerbreadOnBoard() const {
    std::vector<Item*> found;
    for (Item* piece : GetListItems())
        if (piece && piece->IsGingerbread())
            found.push_back(piece);
    return found;
}

Item* Board::GetUpperItem(const Node* node) const {
    if (!node)
        return nullptr;
    for (const Node* above = node->TopNeighbor(); above; above = above->TopNeighbor()) {
        if (IsGap(*above))
            continue;
        if (Item* piece = above->item.Get(); piece && piece->Movable())
            return piece;
        // Blocked by an empty cell or a piece that cannot move, whether or not a gap lies between.
        return node->item.Get();
    }
    // Nothing but gaps up to the top edge: the way out is free.
    return nullptr;
}

bool Board::MoveGingerbread() {
    if (!IsGingerbreadTarget() || movingGingerbread)
        return false;
    movingGingerbread = true;
    bool result = false;
    for (Item* gingerbread : GingerbreadOnBoard()) {
        result = true;
        Node* home = gingerbread->node.Get();
        if (!home)
            continue;
        Item* upper = GetUpperItem(home);
        if (!upper || !upper->node) {
            // Escape: the man leaves the board and a plain donut takes his place.
            if (AudioManager* audio = Audio())
                audio->PlaySingleSound(audio->gingerbreadExplode);
            gingerbread->color = Level().RandomColor();
            gingerbread->ChangeSpriteAndType(gingerbread->color);
            skipGenerateGingerbread = true;
            continue;
        }
        if (upper->IsGingerbread() || home->cage)
            continue;
        Node* target = upper->node.Get();
        const Vec3 climbTo = NodeLocalPosition(target->i, target->j);
        const Vec3 stepDownTo = NodeLocalPosition(home->i, home->j);
        gingerbread->neighborNode = target;
        gingerbread->swapItem = upper;
        touchedItem = gingerbread;
        swappedItem = upper;
        gingerbread->SwapItem();
        if (SpriteRenderer* sprite = gingerbread->Sprite())
            sprite->sortingOrder = 1;
        StepTo(*gingerbread, climbTo);
        StepTo(*upper, stepDownTo);
    }
    return result;
}

bool Board::GenerateGingerbread() {
    if (!IsGingerbreadTarget() || skipGenerateGingerbread)
        return false;
    const LevelLoader& l = Level();
    int needed = 0;
    const TARGET_TYPE types[] = {l.target1Type, l.target2Type, l.target3Type, l.target4Type};
    const int left[] = {target1Left, target2Left, target3Left, target4Left};
    for (int n = 0; n < 4; ++n)
        if (types[n] == TARGET_TYPE::GINGERBREAD)
            needed += left[n];
    if (needed == 0)
        return false;
    if (static_cast<int>(GingerbreadOnBoard().size()) >= l.maxGingerbread || generatingGingerbread)
        return false;
    // A chance is skipped at random, but never three times in a row.
    Random& random = Engine::Get().random;
    if (random.Range(0, 2) == 0 && skipGingerbreadCount <= 1) {
        skipGingerbreadCount += 1;
        return false;
    }
    generatingGingerbread = true;
    skipGingerbreadCount = 0;
    if (l.gingerbreadMarkers.empty())
        return false;
    const int column = l.gingerbreadMarkers[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(l.gingerbreadMarkers.size())))];
    Node* bottom = GetNode(l.row - 1, column);
    Item* piece = bottom ? bottom->item.Get() : nullptr;
    if (!piece)
        return false;
    piece->ChangeToGingerbread(l.RandomGingerbread());
    return true;
}

void Item::ChangeToGingerbread(ITEM_TYPE check) {
    // Only a plain donut makes way: a special piece, a blocker or a collectible turned into a man
    // would be lost, and with it a target or the player's own work.
    if (!IsDonut())
        return;
    // No gingerbread man is placed right below another.
    if (const Board* owner = board.Get(); owner && node)
        if (const Item* upper = owner->GetUpperItem(node.Get()); upper && upper->IsGingerbread())
            return;
    // A level without gingerbread colours draws no type: nothing to show or sound then.
    if (!ItemKind::IsGingerbread(check))
        return;
    if (AudioManager* audio = Audio())
        audio->GingerbreadAudio();
    SpawnEffect(DonutExplosionEffect(color));
    color = ItemKind::ColorOf(check);
    effect = BREAKER_EFFECT::NORMAL;
    type = check;
    SetSpriteFromTemplate(PieceTemplate(check));
}

} // namespace sprinkles
