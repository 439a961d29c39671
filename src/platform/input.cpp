#include "platform/input.hpp"

namespace sprinkles {

std::vector<InputState::Event> InputState::BeginFrame() {
    down = up = back = false;
    wheel = 0;
    std::vector<Event> applied;
    // A press and its release in one frame are both seen; a second press waits for the next frame
    // so that no down is lost.
    std::size_t used = 0;
    for (; used < queued.size(); ++used) {
        const Event& e = queued[used];
        if (e.kind == EventKind::DOWN && e.button == 0 && (down || up))
            break;
        switch (e.kind) {
        case EventKind::DOWN:
            position = e.position;
            if (e.button == 0) {
                down = true;
                held = true;
            }
            break;
        case EventKind::MOVE:
            position = e.position;
            break;
        case EventKind::UP:
            position = e.position;
            if (e.button == 0) {
                up = held;
                held = false;
            }
            break;
        case EventKind::BACK:
            back = true;
            break;
        case EventKind::WHEEL:
            wheel += e.position.y;
            break;
        }
        applied.push_back(e);
    }
    queued.erase(queued.begin(), queued.begin() + static_cast<long>(used));
    return applied;
}

} // namespace sprinkles
