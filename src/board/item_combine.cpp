// Two special pieces swapped together, or a rainbow with a donut: the nine combinations.

#include "board/board.hpp"
#include "board/item.hpp"

namespace sprinkles {

namespace {
bool IsRainbow(const Item* piece) {
    return piece->type == ITEM_TYPE::DONUT_RAINBOW;
}
bool IsColRow(const Item* piece) {
    return ItemKind::IsColumnBreaker(piece->type) || ItemKind::IsRowBreaker(piece->type);
}
bool IsBomb(const Item* piece) {
    return ItemKind::IsBombBreaker(piece->type);
}
bool IsX(const Item* piece) {
    return ItemKind::IsXBreaker(piece->type);
}

// True when the two pieces are one of each kind, in either order.
template <class A, class B> bool OneOfEach(const Item* first, const Item* second, A isA, B isB) {
    return (isA(first) && isB(second)) || (isB(first) && isA(second));
}

// Turns a special piece back into the plain donut of its colour.
void ToPlainDonut(Item* piece) {
    piece->ChangeSpriteAndType(piece->color);
}

// Destroys both pieces and hands the board to the match cycle.
void DestroyBoth(Item* thisItem, Item* otherItem) {
    Ref<Item> other = otherItem;
    thisItem->Destroy(false);
    if (other)
        other->Destroy(false);
    if (Board* owner = thisItem->board.Get())
        owner->FindMatches();
}

// A rainbow with a donut clears the donut's colour; with a breaker it changes that colour's donuts.
void RainbowWith(Item* rainbow, Item* partner) {
    if (partner->IsDonut())
        rainbow->DestroyItemsSameColor(partner->color);
    else if (ItemKind::IsBreaker(partner->type))
        rainbow->ChangeItemsType(partner->color, partner->type);
    else
        return;
    rainbow->Destroy(false);
}
} // namespace

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || thisItem->IsCollectible() || otherItem->IsCollectible())
        return;
    if (IsRainbow(thisItem)) {
        if (IsRainbow(otherItem)) {
            Ref<Item> first = thisItem, second = otherItem;
            if (Board* owner = thisItem->board.Get())
                owner->DoubleRainbowDestroy();
            if (first)
                first->Destroy(false);
            if (second)
                second->Destroy(false);
            return;
        }
        RainbowWith(thisItem, otherItem);
    } else if (IsRainbow(otherItem)) {
        RainbowWith(otherItem, thisItem);
    }
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsColRow(thisItem) || !IsColRow(otherItem))
        return;
    // The dragged piece clears its row and column; the other goes without a blast of its own.
    thisItem->effect = BREAKER_EFFECT::CROSS;
    otherItem->effect = BREAKER_EFFECT::NONE;
    DestroyBoth(thisItem, otherItem);
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsBomb(thisItem) || !IsBomb(otherItem))
        return;
    DestroyBoth(thisItem, otherItem);
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsX(thisItem) || !IsX(otherItem))
        return;
    DestroyBoth(thisItem, otherItem);
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !OneOfEach(thisItem, otherItem, IsColRow, IsBomb))
        return;
    Item* breaker = IsColRow(thisItem) ? thisItem : otherItem;
    Item* bomb = breaker == thisItem ? otherItem : thisItem;
    breaker->effect = ItemKind::IsRowBreaker(breaker->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER
                                                            : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
    ToPlainDonut(bomb);
    // The breaker grows first; its big blast then takes the former bomb with it.
    breaker->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !OneOfEach(thisItem, otherItem, IsColRow, IsX))
        return;
    thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
    ToPlainDonut(otherItem);
    DestroyBoth(thisItem, otherItem);
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !OneOfEach(thisItem, otherItem, IsBomb, IsX))
        return;
    thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
    ToPlainDonut(otherItem);
    DestroyBoth(thisItem, otherItem);
}

} // namespace sprinkles
