// The browser build's ties to its page: the frame loop handed to the browser, and the data folder
// copied to the page's lasting storage (IndexedDB) after every save. On the desktop these are the
// plain loop and nothing.
#include "platform/engine.hpp"
#include "platform/file_io.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_backend_impl.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sprinkles {

#ifdef __EMSCRIPTEN__

namespace {

// A hidden page gets no more frames until it shows again, and it may never show again (a reload, a
// closed tab): the game is paused, and so saves, while the browser reports the change.
int PauseWithPage(void* data, SDL_Event* e) {
    auto& impl = *static_cast<SdlBackend::Impl*>(data);
    if (e->type != SDL_WINDOWEVENT || !impl.engine)
        return 1;
    const Uint8 change = e->window.event;
    if (change != SDL_WINDOWEVENT_HIDDEN && change != SDL_WINDOWEVENT_SHOWN)
        return 1;
    const bool hidden = change == SDL_WINDOWEVENT_HIDDEN;
    if (impl.paused != hidden) {
        impl.paused = hidden;
        impl.engine->Pause(hidden);
    }
    return 1;
}

// What the browser calls each display refresh; it owns the game until the game ends.
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    SdlBackend::Impl* impl;

    static void Tick(void* arg) {
        auto* loop = static_cast<BrowserLoop*>(arg);
        if (loop->frame())
            return;
        emscripten_cancel_main_loop();
        SDL_DelEventWatch(&PauseWithPage, loop->impl);
        loop->finish();
        delete loop;
    }
};

// Asks the page (tools/web/storage.js) to copy the data folder to IndexedDB. The copy runs in the
// background; a save made while one runs starts another when it is done.
EM_JS(void, RequestStorageSync, (), {
    if (Module.sprinklesSyncStorage)
        Module.sprinklesSyncStorage();
});

} // namespace

bool SdlBackend::InBrowser() {
    return true;
}

int SdlBackend::RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    if (impl->options.headless)
        return Backend::RunFrames(std::move(frame), std::move(finish));
    impl->pacedByHost = true;
    SDL_AddEventWatch(&PauseWithPage, impl.get());
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish), impl.get()};
    // 0 frames a second: the browser's own refresh (requestAnimationFrame) paces the loop; main
    // returns, and the runtime stays alive for the loop.
    emscripten_set_main_loop_arg(&BrowserLoop::Tick, loop, 0, false);
    return 0;
}

void SdlBackend::Impl::WatchSaves() {
    SetAfterWriteHook([](const std::filesystem::path&) { RequestStorageSync(); });
}

#else

bool SdlBackend::InBrowser() {
    return false;
}

int SdlBackend::RunFrames(std::function<bool()> frame, std::function<int()> finish) {
    return Backend::RunFrames(std::move(frame), std::move(finish));
}

void SdlBackend::Impl::WatchSaves() {}

#endif

} // namespace sprinkles
