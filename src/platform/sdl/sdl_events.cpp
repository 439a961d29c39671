/*
 * Turns SDL's events into the game's input queue and keeps the window's state in step with them.
 * Once a frame the loop may first sleep, then the whole event queue is drained: mouse, touch and
 * keys become queued input, while window, display and renderer events mark the picture stale,
 * refresh the scale or refresh rate, or pause the game. Mouse and finger positions both end up in
 * design pixels, so the game need not know which device they came from.
 */
#include "platform/engine.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_backend_impl.hpp"

namespace sprinkles {

namespace {

using Kind = InputState::EventKind;

// SDL's left, middle and right buttons as the game's 0, 2 and 1.
int ButtonIndex(Uint8 button) {
    // SDL numbers left, middle and right 1, 2 and 3, so only left and right really change. Further
    // buttons keep SDL's number, from 4 up, and cannot collide with 0 to 2.
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return button;
    }
}

// Minimising and going to the background can both report the same pause, so the engine is told
// only when the state changes. The browser's page watcher shares this flag.
void SetPaused(SdlBackend::Impl& impl, Engine& engine, bool paused) {
    if (impl.paused == paused)
        return;
    impl.paused = paused;
    engine.Pause(paused);
}

void ToggleFullscreen(SDL_Window* window) {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace

// SDL gives a finger's place as a fraction of the window, so it is first scaled to window
// coordinates: 0.5, 0.25 in a 360 x 640 window becomes 180, 160. The renderer then takes out the
// letterbox offset and scale. Nothing is clamped, so a touch on the bars can lie outside the
// canvas.
Vec2 SdlBackend::Impl::FingerPosition(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer, static_cast<int>(x * w), static_cast<int>(y * h), &lx, &ly);
    return {lx, ly};
}

bool SdlBackend::PollEvents(Engine& engine) {
    if (impl->options.headless)
        return true;
    // Sleeping comes before the queue is read, so an event that ends the sleep is handled in this
    // same call.
    impl->SleepWhileIdle(engine);
    if (impl->stats)
        impl->stats->BeginFrame();
    // The browser's page watcher ignores events until this is set.
    impl->engine = &engine;
    bool open = true;
    InputState& input = engine.input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // The rest of the queue is still handled; the caller learns of the quit from the
            // return value.
            open = false;
            break;
        // Mouse coordinates arrive already in design pixels (the renderer's logical size).
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches are read as fingers; their copies as mouse events are skipped.
            if (e.button.which != SDL_TOUCH_MOUSEID)
                input.Queue({e.type == SDL_MOUSEBUTTONDOWN ? Kind::DOWN : Kind::UP,
                             {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                             ButtonIndex(e.button.button)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.Queue(
                    {Kind::MOVE, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0});
            break;
        case SDL_MOUSEWHEEL: {
            const float notches = e.wheel.preciseY;
            // A flipped wheel (natural scrolling) reports the opposite sign, so it is turned back
            // to give one direction on every setup.
            input.Queue(
                {Kind::WHEEL, {0, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches}, 0});
            break;
        }
        // One finger plays: the first one down, until it lifts.
        case SDL_FINGERDOWN:
            // The finger's id is kept because motion and lift events arrive for all fingers: a
            // second finger neither moves the pointer nor ends the first one's press.
            if (!impl->fingerDown) {
                impl->fingerDown = true;
                impl->finger = e.tfinger.fingerId;
                input.Queue({Kind::DOWN, impl->FingerPosition(e.tfinger.x, e.tfinger.y), 0});
            }
            break;
        case SDL_FINGERMOTION:
            if (impl->fingerDown && e.tfinger.fingerId == impl->finger)
                input.Queue({Kind::MOVE, impl->FingerPosition(e.tfinger.x, e.tfinger.y), 0});
            break;
        case SDL_FINGERUP:
            if (impl->fingerDown && e.tfinger.fingerId == impl->finger) {
                impl->fingerDown = false;
                input.Queue({Kind::UP, impl->FingerPosition(e.tfinger.x, e.tfinger.y), 0});
            }
            break;
        case SDL_KEYDOWN:
            // A held key sends repeats; without this, holding Escape would queue BACK again and
            // again and F11 would flicker between modes.
            if (e.key.repeat)
                break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input.Queue({Kind::BACK, {}, 0});
            else if (e.key.keysym.sym == SDLK_F11)
                ToggleFullscreen(impl->window);
            break;
        case SDL_WINDOWEVENT:
            // Exposed, resized, shown, focused: the window may no longer hold the last picture.
            impl->gate.Invalidate();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The scene's height and the painter's picture resolution both derive from the
                // window's size, and the cached layer was drawn for the old one.
                engine.scene.pixelHeight = impl->DrawnHeight();
                impl->painter->SetRasterScale(impl->RasterScale());
                impl->painter->InvalidateLayer();
            } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                impl->ReadRefreshRate();
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                SetPaused(*impl, engine, true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                SetPaused(*impl, engine, false);
            }
            break;
        case SDL_DISPLAYEVENT:
            // A display's mode changed (or one came or went): its refresh rate may differ too.
            impl->ReadRefreshRate();
            impl->ScreenLost(false);
            break;
        case SDL_RENDER_TARGETS_RESET:
            impl->ScreenLost(false);
            break;
        case SDL_RENDER_DEVICE_RESET:
            impl->ScreenLost(true);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(*impl, engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(*impl, engine, false);
            break;
        default:
            break;
        }
    }
    return open;
}

} // namespace sprinkles
