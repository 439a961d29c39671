// The layers of a cell that a destroyed piece breaks: waffle under it, cage over it.

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "board/piece_templates.hpp"
#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
// Shows the sprite of a template's sprite renderer on an object (the template is not placed).
void CopyTemplateSprite(SceneObject& object, const std::string& templatePath) {
    SpriteRenderer* own = object.GetComponent<SpriteRenderer>();
    const auto* doc = Engine::Get().resources.LoadTemplate(templatePath);
    // A missing renderer, template or image leaves the old sprite showing, while WaffleExplode
    // still lowers the layer's type.
    if (!own || !doc || !doc->contains("sprite") || !(*doc)["sprite"].contains("image"))
        return;
    own->sprite = Engine::Get().resources.LoadSprite((*doc)["sprite"]["image"].get<std::string>());
}

// Only pieces of the donut family and the rainbow wear a waffle down.
bool BreaksWaffle(const Item& piece) {
    return piece.IsDonut() || ItemKind::IsBreaker(piece.type) || piece.type == ITEM_TYPE::DONUT_RAINBOW;
}
} // namespace

void Node::WaffleExplode() {
    Waffle* layer = waffle.Get();
    Item* piece = item.Get();
    if (!layer || !piece || !BreaksWaffle(*piece))
        return;
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->WaffleExplodeAudio();
    // The board is told before the type changes, so it receives the layer as it was when hit.
    if (Board* owner = board.Get())
        owner->CollectWaffle(layer);
    // Each call takes one step: WAFFLE_3 becomes WAFFLE_2, then WAFFLE_1, and the third call
    // destroys the object.
    switch (layer->type) {
    case WAFFLE_TYPE::WAFFLE_3:
        CopyTemplateSprite(layer->Object(), Configure::Waffle2());
        layer->type = WAFFLE_TYPE::WAFFLE_2;
        break;
    case WAFFLE_TYPE::WAFFLE_2:
        CopyTemplateSprite(layer->Object(), Configure::Waffle1());
        layer->type = WAFFLE_TYPE::WAFFLE_1;
        break;
    default:
        Engine::Get().scene.Destroy(&layer->Object());
        waffle.Reset();
    }
}

void Node::CageExplode() {
    Cage* bars = cage.Get();
    if (!bars)
        return;
    Item* piece = item.Get();
    // Without a piece this stays NONE, so the effect below, which reads the piece's position, is
    // skipped.
    const int donut = piece ? ItemKind::GetDonut(piece->type) : ITEM_TYPE::NONE;
    if (Board* owner = board.Get())
        owner->CollectCage(bars);
    if (donut != ITEM_TYPE::NONE)
        Engine::Get().effects.Spawn(DonutExplosionEffect(ItemKind::DonutFamilyColor(donut)),
                                    piece->Object().Position());
    if (AudioManager* audio = AudioManager::instance.Get())
        audio->CageExplodeAudio();
    Engine::Get().scene.Destroy(&bars->Object());
    // With the reference dropped, a second call returns at the top instead of collecting the same
    // cage again.
    cage.Reset();
    // The destroying flag is not set here, only cleared later; an empty cage has no flag to clear.
    if (piece)
        Engine::Get().routines.Start(this, ResetDestroying(piece), "ResetDestroying");
}

Routine Node::ResetDestroying(Ref<Item> target) {
    // The target is a Ref passed by value, so the suspended routine keeps its own copy after
    // CageExplode has returned. It is tested after the wait because the piece may have gone
    // meanwhile. Without a Configure instance the wait is zero seconds.
    co_await WaitSeconds{Configure::instance ? Configure::instance->destroyTime : 0};
    if (target)
        target->destroying = false;
}

} // namespace sprinkles
