// Pieces that turn into another kind in place: rainbows, breakers, and the growth before a big blast.

#include "board/board.hpp"
#include "board/flash_tone.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "board/piece_templates.hpp"
#include "core/configure.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
// Becomes another piece of the donut family, taking that piece's look; `color` stays.
void BecomeType(Item& piece, ITEM_TYPE newType) {
    // Leaving before either assignment keeps type and sprite in step when there is no kind to
    // change to.
    if (newType == ITEM_TYPE::NONE)
        return;
    piece.type = newType;
    piece.SetSpriteFromTemplate(PieceTemplate(newType));
}
} // namespace

void Item::ChangeToRainbow() {
    // Colour 0 lies outside the plain donut colours 1 to 6, so ChangeItemsType for one of those
    // passes a rainbow by.
    color = 0;
    type = ITEM_TYPE::DONUT_RAINBOW;
    SetSpriteFromTemplate(Configure::DonutRainbow());
}

void Item::ChangeToBombBreaker() {
    if (IsDonut())
        BecomeType(*this, ItemKind::GetBombBreaker(type));
}

void Item::ChangeToXBreaker() {
    if (IsDonut())
        BecomeType(*this, ItemKind::GetXBreaker(type));
}

void Item::ChangeToColRowBreaker() {
    // The upper bound is exclusive: 0 gives a column breaker, 1 a row breaker. The draw comes
    // before the donut test, so it uses up a random number even when the piece stays as it is.
    const int orientation = Engine::Get().random.Range(0, 2);
    if (IsDonut())
        BecomeType(*this,
                   orientation == 1 ? ItemKind::GetRowBreaker(type) : ItemKind::GetColumnBreaker(type));
}

void Item::ChangeItemsType(int changeColor, int changeToType) {
    Board* owner = board.Get();
    if (!owner)
        return;
    // Only the partner's kind carries over, not its direction: with a row breaker, each matching
    // donut draws row or column for itself.
    const bool colRow = ItemKind::IsRowBreaker(changeToType) || ItemKind::IsColumnBreaker(changeToType);
    const bool bomb = !colRow && ItemKind::IsBombBreaker(changeToType);
    const bool x = !colRow && !bomb && ItemKind::IsXBreaker(changeToType);
    for (Item* piece : owner->GetListItems()) {
        if (!piece || piece->color != changeColor || !piece->IsDonut())
            continue;
        ToneFlash(Engine::Get().effects.Spawn(Configure::RainbowExplosion(), piece->Object().Position()));
        if (colRow)
            piece->ChangeToColRowBreaker();
        else if (bomb)
            piece->ChangeToBombBreaker();
        else if (x)
            piece->ChangeToXBreaker();
        // Pieces are only gathered here and set off after the loop, so an early blast cannot take
        // a donut still waiting to be converted.
        owner->changingList.push_back(piece);
    }
    owner->DestroyChangingList();
}

void Item::ChangeToBig() {
    // A second call during the growth would start another tween and complete the change twice.
    if (changing)
        return;
    changing = true;
    if (SpriteRenderer* sprite = Sprite())
        sprite->sortingLayer = "Effect";
    TweenArgs args;
    args.time = Configure::instance ? Configure::instance->changingTime : 0;
    args.ease = Ease::LINEAR;
    // The piece may be gone before the tween ends; the reference then tests false and the
    // completion is skipped.
    Ref<Item> self = this;
    args.onComplete = [self] {
        if (self)
            self->CompleteChangeToBig();
    };
    Engine::Get().tweens.ScaleTo(&Object(), {2.5f, 2.5f, 0}, std::move(args));
}

void Item::CompleteChangeToBig() {
    // The board is taken before Destroy, so the match cycle can still be started without reading
    // the piece afterwards.
    Ref<Board> owner = board;
    Destroy(false);
    if (owner)
        owner->FindMatches();
}

} // namespace sprinkles
