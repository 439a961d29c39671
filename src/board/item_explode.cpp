// Special pieces going off: the area each one clears, its cue and its visuals.

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "board/flash_tone.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "board/piece_templates.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
AudioManager* Audio() {
    return AudioManager::instance.Get();
}

void ColRowExplodeCue() {
    if (AudioManager* audio = Audio())
        audio->ColRowBreakerExplodeAudio();
}

// The colour of the piece when its type is of the given kind, else 0 (no visuals then).
int ColorIf(bool kind, int type) {
    return kind ? ItemKind::DonutFamilyColor(type) : 0;
}

// Stripes are drawn in front of the pieces.
constexpr float STRIPE_Z = -12;
} // namespace

void Item::DestroyArea(const std::vector<Item*>& area) {
    // Hold the pieces weakly: a colour clear or a chained explosion may remove some on the way.
    std::vector<Ref<Item>> pieces(area.begin(), area.end());
    for (auto& ref : pieces) {
        Item* piece = ref.Get();
        if (!piece)
            continue;
        // A rainbow that has already gone off does not clear a second colour.
        if (piece->type == ITEM_TYPE::DONUT_RAINBOW && !piece->destroying && LevelLoader::instance)
            piece->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
        if (ref)
            ref->Destroy(false);
    }
}

void Item::ColumnDestroy(int col) {
    Board* owner = board.Get();
    if (!owner)
        return;
    if (col == -1) {
        if (!node)
            return;
        col = node->j;
    }
    DestroyArea(owner->ColumnItems(col));
}

void Item::RowDestroy(int row) {
    Board* owner = board.Get();
    if (!owner)
        return;
    if (row == -1) {
        if (!node)
            return;
        row = node->i;
    }
    DestroyArea(owner->RowItems(row));
}

void Item::BombBreakerDestroy() {
    if (board && node)
        DestroyArea(board->ItemAround(node.Get()));
}

void Item::XBreakerDestroy() {
    if (board && node)
        DestroyArea(board->XCrossItems(node.Get()));
}

void Item::ShowStripe(const std::string& templatePath, float degrees) {
    // The beam only shows: a run nobody watches (the lab's) leaves it out.
    if (templatePath.empty() || !Engine::Get().Watched())
        return;
    SceneService& scene = Engine::Get().scene;
    SceneObject* parent = board ? &board->Object() : nullptr;
    Vec3 at = Object().Position();
    SceneObject* stripe = scene.Instantiate(templatePath, at, parent);
    // Turned in the screen plane about (0, 0, -1).
    stripe->localRotation = {0, 0, -degrees};
    at.z = STRIPE_Z;
    stripe->SetPosition(at);
    ToneBeam(*stripe);
    Ref<SceneObject> handle = stripe;
    Engine::Get().routines.Invoke(stripe, "RemoveStripe", 1.f, [handle] {
        if (handle)
            Engine::Get().scene.Destroy(handle.Get());
    });
}

void Item::ColumnBreakerExplosion() {
    ColRowExplodeCue();
    ColumnDestroy(-1);
    if (const int c = ColorIf(ItemKind::IsColumnBreaker(type), type)) {
        SpawnFlash(StripedEffect(c));
        ShowStripe(StripeAnimation(c), 0);
    }
}

void Item::RowBreakerExplosion() {
    ColRowExplodeCue();
    RowDestroy(-1);
    if (const int c = ColorIf(ItemKind::IsRowBreaker(type), type)) {
        SpawnFlash(StripedEffect(c));
        ShowStripe(StripeAnimation(c), 90);
    }
}

void Item::BigColumnBreakerExplosion() {
    ColRowExplodeCue();
    if (node) {
        // At the left edge j - 1 is -1, which means the own column again: only existing columns clear.
        const int j = node->j;
        ColumnDestroy(j - 1);
        ColumnDestroy(j);
        ColumnDestroy(j + 1);
    }
    if (const int c = ColorIf(ItemKind::IsColumnBreaker(type), type)) {
        SpawnFlash(StripedEffect(c));
        ShowStripe(BigStripeAnimation(c), 0);
    }
}

void Item::BigRowBreakerExplosion() {
    ColRowExplodeCue();
    if (node) {
        const int i = node->i;
        RowDestroy(i - 1);
        RowDestroy(i);
        RowDestroy(i + 1);
    }
    if (const int c = ColorIf(ItemKind::IsRowBreaker(type), type)) {
        SpawnFlash(StripedEffect(c));
        ShowStripe(BigStripeAnimation(c), 90);
    }
}

void Item::CrossBreakerExplosion() {
    ColRowExplodeCue();
    ColumnDestroy(-1);
    RowDestroy(-1);
    if (const int c = ItemKind::DonutFamilyColor(type)) {
        SpawnFlash(StripedEffect(c));
        ShowStripe(StripeAnimation(c), 0);
        ShowStripe(StripeAnimation(c), 90);
    }
}

void Item::XBreakerExplosion() {
    ColRowExplodeCue();
    XBreakerDestroy();
    if (const int c = ItemKind::DonutFamilyColor(type)) {
        SpawnFlash(StripedEffect(c));
        ShowStripe(StripeAnimation(c), 45);
        ShowStripe(StripeAnimation(c), -45);
    }
}

void Item::BombBreakerExplosion() {
    if (AudioManager* audio = Audio())
        audio->BombExplodeAudio();
    BombBreakerDestroy();
    if (const int c = ColorIf(ItemKind::IsBombBreaker(type), type))
        SpawnFlash(BreakerExplosionEffect(c), STRIPE_Z);
}

void Item::BombXBreakerExplosion() {
    BombBreakerExplosion();
    XBreakerExplosion();
}

void Item::CrossXBreakerExplosion() {
    CrossBreakerExplosion();
    XBreakerExplosion();
}

void Item::RainbowExplosion() {
    if (AudioManager* audio = Audio())
        audio->RainbowExplodeAudio();
    SpawnFlash(Configure::RainbowExplosion());
}

void Item::DestroyItemsSameColor(int sameColor) {
    Board* owner = board.Get();
    if (!owner)
        return;
    for (Item* piece : owner->GetListItems())
        if (piece && piece->color == sameColor)
            owner->sameColorList.emplace_back(piece);
    owner->DestroySameColorList();
}

} // namespace sprinkles
