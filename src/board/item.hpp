#pragma once

#include "board/node.hpp"
#include "core/item_types.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

#include <string>
#include <vector>

namespace sprinkles {

class Board;
class Node;
class SpriteRenderer;

// One piece on the board: its kind, colour and the state of its swap, destruction and fall.
// Split by concern over item.cpp, item_swap.cpp, item_combine.cpp, item_destroy.cpp,
// item_explode.cpp, item_change.cpp and item_drop.cpp.
class Item : public Component {
public:
    Ref<Board> board;
    Ref<Node> node;
    int color = 0;
    ITEM_TYPE type = ITEM_TYPE::NONE;
    // What the piece turns into when its destruction ends; NONE for plain removal.
    ITEM_TYPE next = ITEM_TYPE::NONE;
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    // The piece follows the pointer. A piece at rest leaves the per-frame step, so whoever starts
    // a drag also calls ResumeUpdates.
    bool drag = false;
    // Play the creation sound of `next` when it appears.
    bool nextSound = true;
    bool destroying = false;
    bool dropping = false;
    bool changing = false;
    Vec3 mousePostion;
    Vec3 deltaPosition;
    Vec3 swapDirection;
    Ref<Node> neighborNode;
    Ref<Item> swapItem;
    std::vector<Vec3> dropPath;

    // Kind tests of this piece's own type.
    bool IsDonut() const { return ItemKind::IsDonut(type); }
    bool IsGingerbread() const { return ItemKind::IsGingerbread(type); }
    bool IsMarshmallow() const { return ItemKind::IsMarshmallow(type); }
    bool IsChocolate() const { return ItemKind::IsChocolate(type); }
    bool IsRockCandy() const { return ItemKind::IsRockCandy(type); }
    bool IsCollectible() const { return ItemKind::IsCollectible(type); }
    // False for chocolate, rock candy and a caged piece.
    bool Movable() const {
        const Cage* cage = node ? node->cage.Get() : nullptr;
        return ItemKind::Movable(type, cage ? cage->type : CAGE_TYPE::NONE);
    }
    bool Matchable() const { return ItemKind::Matchable(type); }
    bool Destroyable() const { return ItemKind::Destroyable(type); }
    // The type the level's item layer holds for this piece's cell.
    ITEM_TYPE OriginDonutType() const;

    // The piece's sprite renderer (null when its template has none).
    SpriteRenderer* Sprite() const;
    // Shows the sprite of another piece template (the template itself is not placed).
    void SetSpriteFromTemplate(const std::string& templatePath);

    // Follows the swipe while a drag is on.
    void Update() override;
    // Only a dragged piece follows the pointer.
    UpdateDemand Demand() const override;
    void SkipFrames(int frames, float dt) override;
    // The pointer in world coordinates.
    Vec3 GetMousePosition() const;
    // Decides direction and neighbour of a swipe; swaps or cancels.
    void SwapDirection(Vec3 delta);
    // False when a tutorial step forbids this swap.
    bool CheckHelpSwapable(SWAP_DIRECTION direction) const;
    // False when a tutorial step allows one swap and this piece is not one of its two cells.
    bool ShownByTutorial() const;
    // Starts the two move animations of a swap.
    void Swap(bool forced);
    void OnStartSwap();
    void OnCompleteSwap(bool forced);
    // Exchanges the node links of the two pieces of a swap.
    void SwapItem();
    void OnStartSwapBack();
    void OnCompleteSwapBack();
    void SwapItemBack();
    // Ends the drag.
    void Reset();

    // The special combinations; each does nothing unless the two pieces are its pair.
    void RainbowDestroy(Item* thisItem, Item* otherItem);
    void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);

    // Recolours a random piece, avoiding a colour and its neighbours' colours where it can.
    void GenerateColor(int except);
    // Becomes the plain donut of a colour (1..6); `color` is set by the caller.
    void ChangeSpriteAndType(int itemColor);
    void ChangeToRainbow();
    void ChangeToBombBreaker();
    void ChangeToXBreaker();
    void ChangeToColRowBreaker();
    // Turns every plain donut of a colour into the partner breaker's kind and sets them off.
    void ChangeItemsType(int changeColor, int changeToType);
    // Grows before a big row or column explosion.
    void ChangeToBig();
    void CompleteChangeToBig();
    // Plans a random column, row or bomb breaker on a plain donut.
    void SetRandomNextType();
    // Turns a plain donut into a gingerbread man of a type; any other piece stays as it is.
    void ChangeToGingerbread(ITEM_TYPE check);

    // Starts the destruction life cycle; `forced` lets a collectible go.
    void Destroy(bool forced);
    void OnStartDestroy();
    void OnCompleteDestroy();

    // Explosions chosen by type and effect when the destruction starts.
    void DonutExplosion();
    void GingerbreadExplosion();
    void MarshmallowExplosion();
    void ChocolateExplosion();
    void RockCandyExplosion();
    void CollectibleExplosion();
    void BombBreakerExplosion();
    void XBreakerExplosion();
    void RainbowExplosion();
    void ColumnBreakerExplosion();
    void RowBreakerExplosion();
    void BigColumnBreakerExplosion();
    void BigRowBreakerExplosion();
    void CrossBreakerExplosion();
    void BombXBreakerExplosion();
    void CrossXBreakerExplosion();

    // Areas: -1 means the piece's own column or row.
    void ColumnDestroy(int col = -1);
    void RowDestroy(int row = -1);
    void BombBreakerDestroy();
    void XBreakerDestroy();
    // Destroys every piece of a colour one after another.
    void DestroyItemsSameColor(int sameColor);

    // Starts the fall to the piece's node (along dropPath when it has one).
    void Drop();
    void OnStartDrop();
    void OnCompleteDrop();

private:
    // The explosion of a piece with the normal effect, chosen by its type.
    void ExplodeByType();
    void DestroyArea(const std::vector<Item*>& area);
    void ShowStripe(const std::string& templatePath, float degrees);
    // Places an effect from the pool at the piece (at depth z when not 0); the effect, or null.
    SceneObject* SpawnEffect(const std::string& templatePath, float z = 0);
    // The same for a special's burst, toned down while the player wants fewer flashes.
    void SpawnFlash(const std::string& templatePath, float z = 0);
};

} // namespace sprinkles
