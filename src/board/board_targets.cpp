// Level targets: what counts for which slot, the copies that fly to the HUD, collectibles at exits.

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "board/piece_templates.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

#include <algorithm>
#include <array>

namespace sprinkles {

namespace {
const LevelLoader& Level() {
    return *LevelLoader::instance;
}

// A curve through three keys with flat ends and a smooth middle, like a hand-drawn flight.
struct FlightCurve {
    std::array<float, 3> times{0, 0.2f, 0.4f};
    std::array<float, 3> values{};

    float Evaluate(float t) const {
        if (t <= times[0])
            return values[0];
        if (t >= times[2])
            return values[2];
        const int k = t < times[1] ? 0 : 1;
        const float middleSlope = (values[2] - values[0]) / (times[2] - times[0]);
        const float slope0 = k == 0 ? 0 : middleSlope;
        const float slope1 = k == 0 ? middleSlope : 0;
        const float span = times[k + 1] - times[k];
        const float u = (t - times[k]) / span;
        const float u2 = u * u, u3 = u2 * u;
        return (2 * u3 - 3 * u2 + 1) * values[k] + (u3 - 2 * u2 + u) * span * slope0 +
               (-2 * u3 + 3 * u2) * values[k + 1] + (u3 - u2) * span * slope1;
    }
};

// The sprite of a template's sprite renderer, or none.
SpriteRef TemplateSprite(const std::string& templatePath) {
    const auto* doc = Engine::Get().resources.LoadTemplate(templatePath);
    if (!doc || !doc->contains("sprite") || !(*doc)["sprite"].contains("image"))
        return nullptr;
    return Engine::Get().resources.LoadSprite((*doc)["sprite"]["image"].get<std::string>());
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A collectible standing on one of the level's exits.
bool OnExit(const Board& board, const Item& piece) {
    const Node* node = piece.node.Get();
    if (!piece.IsCollectible() || !node)
        return false;
    const LevelLoader& l = Level();
    return (node->i == l.row - 1 && Contains(l.collectibleCollectColumnMarkers, node->j)) ||
           Contains(l.collectibleCollectNodeMarkers, board.NodeOrder(node->i, node->j));
}
} // namespace

int& Board::TargetLeft(int order) {
    switch (order) {
    case 1:
        return target1Left;
    case 2:
        return target2Left;
    case 3:
        return target3Left;
    default:
        return target4Left;
    }
}

int Board::ChooseTarget(TARGET_TYPE type, int color, bool colorMatters) {
    for (int order = 1; order <= 4; ++order) {
        // A slot with nothing left (every unused one) takes nothing: its target is not read.
        if (TargetLeft(order) <= 0)
            continue;
        const LevelData::Target slot = Level().TargetSlot(order);
        if (slot.type != type || (colorMatters && slot.color != color))
            continue;
        TargetLeft(order) -= 1;
        return order;
    }
    return 0;
}

void Board::MakeFlyingCopy(const char* name, const std::string& spriteTemplate, Vec3 position, float scale,
                           int order) {
    SceneObject* copy = Engine::Get().scene.Create(name, &Object());
    copy->SetPosition(position);
    if (scale != 1)
        copy->localScale = {scale, scale, 1};
    SpriteRenderer* sprite = copy->AddComponent<SpriteRenderer>();
    sprite->sortingLayer = "On Top UI";
    sprite->sprite = TemplateSprite(spriteTemplate);
    Engine::Get().routines.Start(this, CollectItemAnim(copy, order), "CollectItemAnim");
}

void Board::CollectItem(Item* item) {
    if (!item)
        return;
    using T = TARGET_TYPE;
    using Sprite = std::string (*)(int type);
    const int type = item->type;
    T target = T::NONE;
    const char* name = nullptr;
    // The copy's picture is looked up only for a piece that a target takes.
    Sprite sprite = nullptr;
    if (item->IsDonut()) {
        target = T::DONUT, name = "Flying Donut", sprite = [](int t) { return PieceTemplate(t); };
    } else if (item->IsGingerbread()) {
        target = T::GINGERBREAD, name = "Flying Gingerbread",
        sprite = [](int) { return Configure::GingerbreadGeneric(); };
    } else if (item->IsMarshmallow()) {
        target = T::MARSHMALLOW, name = "Flying Marshmallow",
        sprite = [](int) { return Configure::Marshmallow(); };
    } else if (item->IsChocolate()) {
        target = T::CHOCOLATE, name = "Flying Chocolate",
        sprite = [](int) { return Configure::Chocolate1(); };
    } else if (ItemKind::IsColumnBreaker(type) || ItemKind::IsRowBreaker(type)) {
        target = T::COLUMN_ROW_BREAKER, name = "Flying Column Row Breaker",
        sprite = [](int) { return Configure::ColumnRowBreaker(); };
    } else if (ItemKind::IsBombBreaker(type)) {
        target = T::BOMB_BREAKER, name = "Flying Bomb Breaker",
        sprite = [](int) { return Configure::GenericBombBreaker(); };
    } else if (ItemKind::IsXBreaker(type)) {
        target = T::X_BREAKER, name = "Flying X Breaker",
        sprite = [](int) { return Configure::GenericXBreaker(); };
    } else if (type == ITEM_TYPE::DONUT_RAINBOW) {
        target = T::RAINBOW, name = "Flying Rainbow", sprite = [](int) { return Configure::DonutRainbow(); };
    } else if (item->IsRockCandy()) {
        target = T::ROCK_CANDY, name = "Flying Rock Candy",
        sprite = [](int) { return Configure::RockCandyGeneric(); };
    } else {
        return;
    }
    if (const int order = ChooseTarget(target, item->color, target == T::DONUT))
        MakeFlyingCopy(name, sprite(type), item->Object().Position(), 1, order);
}

void Board::CollectWaffle(Waffle* waffle) {
    if (!waffle)
        return;
    if (const int order = ChooseTarget(TARGET_TYPE::WAFFLE, 0, false))
        MakeFlyingCopy("Flying Waffle", Configure::Waffle1(), waffle->Object().Position(), 0.75f, order);
}

void Board::CollectCage(Cage* cage) {
    if (!cage)
        return;
    if (const int order = ChooseTarget(TARGET_TYPE::CAGE, 0, false))
        MakeFlyingCopy("Flying Cage", Configure::Cage1(), cage->Object().Position(), 0.75f, order);
}

bool Board::CollectCollectible() {
    const LevelLoader& l = Level();
    bool any = false;
    for (int order = 1; order <= 4; ++order)
        any = any || l.TargetSlot(order).type == TARGET_TYPE::COLLECTIBLE;
    if (!any)
        return false;
    for (Item* piece : GetListItems()) {
        if (!piece || !OnExit(*this, *piece))
            continue;
        const int order = ChooseTarget(TARGET_TYPE::COLLECTIBLE, piece->color, true);
        if (!order)
            continue;
        MakeFlyingCopy("Flying Collectible", PieceTemplate(piece->type), piece->Object().Position(), 1,
                       order);
        piece->Destroy(true);
        return true;
    }
    return false;
}

Vec3 Board::TargetIconPosition(int order) const {
    const Ref<SceneObject>* icons[] = {&target1, &target2, &target3, &target4};
    if (order >= 1 && order <= 4)
        if (const SceneObject* icon = icons[order - 1]->Get())
            return icon->Position();
    // Without a HUD the copy still flies its full time, toward where the target panel sits.
    if (const Camera* camera = Engine::Get().scene.MainCamera()) {
        Vec3 top = camera->ScreenToWorldPoint({360, 1280 - 160, 0});
        top.z = 0;
        return top;
    }
    return {0, 6, 0};
}

Routine Board::CollectItemAnim(Ref<SceneObject> copy, int order) {
    // The copy is in flight from the moment it is made: a turn that ends before the next fixed
    // step must still wait for it.
    flyingItems += 1;
    const int inFlight = flyingItems;
    co_await FixedStep{};
    const Vec3 icon = TargetIconPosition(order);
    const Vec3 from = copy ? copy->Position() : icon;
    Random& random = Engine::Get().random;
    FlightCurve curveX, curveY;
    curveX.values = {from.x, from.x + random.Range(-2.f, 2.f), icon.x};
    curveY.values = {from.y, from.y + random.Range(-1.f, 0.f), icon.y};
    const double startTime = Engine::Get().time.time;
    const float speed = 2.0f + 0.25f * static_cast<float>(inFlight);
    // The flight's time does not depend on its way: a run nobody watches (the lab's) skips the way.
    const bool shown = Engine::Get().Watched();
    float distCovered = 0;
    for (;;) {
        distCovered = static_cast<float>(Engine::Get().time.time - startTime) / speed;
        if (distCovered >= 0.4f)
            break;
        if (copy && shown)
            copy->SetPosition({curveX.Evaluate(distCovered), curveY.Evaluate(distCovered), 0});
        // Until just before it arrives the copy only moves (the margin covers the float test above);
        // unseen, the steps before then change nothing.
        const double nearlyThere = startTime + 0.4 * speed - 1e-3;
        if (shown)
            co_await AnimationFixedStep{nearlyThere};
        else
            co_await FixedStepFrom{nearlyThere};
    }
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->CollectTargetAudio();
    if (BoardScreen* hud = screen.Get())
        hud->TargetCounted(order);
    if (copy)
        Engine::Get().scene.Destroy(copy.Get());
    flyingItems -= 1;
}

bool Board::IsLevelCompleted() const {
    return target1Left == 0 && target2Left == 0 && target3Left == 0 && target4Left == 0;
}

void Board::OnScoreChanged() {
    if (BoardScreen* hud = screen.Get())
        hud->ScoreChanged(score);
    // A score target counts what is still missing to its amount, so it completes like the others.
    const LevelLoader& l = Level();
    for (int order = 1; order <= 4; ++order)
        if (const LevelData::Target slot = l.TargetSlot(order); slot.type == TARGET_TYPE::SCORE)
            TargetLeft(order) = std::max(0, slot.amount - score);
}

} // namespace sprinkles
