#include "board/board.hpp"
#include "board/item.hpp"
#include "board/node.hpp"

#include "audio/audio_manager.hpp"
#include "core/configure.hpp"
#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>

namespace sprinkles {

namespace {
// Seconds of a fall from one height to another at Configure.dropTime per cell.
float FallTime(float fromY, float toY) {
    const float perCell = Configure::instance ? Configure::instance->dropTime : 0;
    return std::max(0.f, (fromY - toY) / Board::NodeSize() * perCell);
}

bool Near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) <= 0.1f && std::abs(a.y - b.y) <= 0.1f;
}

// A linear fall of a piece that reports its start and its end to it.
TweenArgs FallArgs(Item& piece, float seconds) {
    TweenArgs args;
    args.time = seconds;
    args.ease = Ease::LINEAR;
    Ref<Item> self(&piece);
    args.onStart = [self] {
        if (self)
            self->OnStartDrop();
    };
    args.onComplete = [self] {
        if (self)
            self->OnCompleteDrop();
    };
    return args;
}
} // namespace

void Item::Drop() {
    // Every piece of the board is asked at each refill: its references are read once.
    Board* const own = board.Get();
    const Node* const home = node.Get();
    if (dropping || !own || !home)
        return;
    dropping = true;
    SceneObject& object = Object();
    if (dropPath.size() > 1) {
        own->droppingItems += 1;
        // A piece still above the path's start first falls straight down to it.
        while (object.Position().y > dropPath.front().y + 0.1f)
            dropPath.insert(dropPath.begin(), dropPath.front() + Vec3{0, Board::NodeSize(), 0});
        TweenArgs args = FallArgs(*this, FallTime(object.Position().y, dropPath.back().y));
        Engine::Get().tweens.MovePath(&object, dropPath, std::move(args));
        return;
    }
    const Vec3 target = own->NodeLocalPosition(home->i, home->j);
    const Vec3 at = object.Position();
    // Most pieces of a refill are in place already.
    if (Near(at, target)) {
        dropping = false;
        return;
    }
    own->droppingItems += 1;
    Engine::Get().tweens.MoveTo(&object, target, FallArgs(*this, FallTime(at.y, target.y)));
}

void Item::OnStartDrop() {}

void Item::OnCompleteDrop() {
    if (!dropping)
        return;
    if (AudioManager::instance)
        AudioManager::instance->DropAudio();
    dropPath.clear();
    if (board)
        board->droppingItems -= 1;
    dropping = false;
    // A later refill may have moved this piece's node while it fell: finish the way to it.
    if (board && node && !Near(Object().Position(), board->NodeLocalPosition(node->i, node->j)))
        Drop();
}

} // namespace sprinkles
