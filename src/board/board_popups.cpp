#include "board/board.hpp"

#include "audio/audio_manager.hpp"
#include "core/configure.hpp"
#include "platform/engine.hpp"
#include "ui/help.hpp"
#include "ui/popup.hpp"
#include "ui/popup_opener.hpp"

namespace sprinkles {

namespace {
void Open(const Ref<PopupOpener>& opener) {
    if (opener)
        opener->OpenPopup();
}
} // namespace

void Board::ClosePopup(const std::string& name) {
    if (SceneObject* object = Engine::Get().scene.Find(name))
        if (Popup* popup = object->GetComponent<Popup>())
            popup->Close();
}

void Board::TargetPopup() {
    Engine::Get().routines.Start(this, StartTargetPopup(), "StartTargetPopup");
}

Routine Board::StartTargetPopup() {
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitSeconds{0.5f};
    if (AudioManager::instance)
        AudioManager::instance->PopupTargetAudio();
    Open(targetPopup);
    co_await WaitSeconds{1.0f};
    ClosePopup("TargetPopup(Clone)");
    co_await WaitSeconds{0.5f};
    state = GAME_STATE::WAITING_USER_SWAP;
    if (Help::instance && Help::instance->help)
        Help::instance->Show();
    else
        Engine::Get().routines.Start(this, CheckHint(), "CheckHint");
    if (Configure::instance && Configure::instance->beginFiveMoves)
        Engine::Get().routines.Start(this, Plus5MovesPopup(), "Plus5MovesPopup");
}

Routine Board::Plus5MovesPopup() {
    // The moves themselves were added by the start boosters; this only announces them.
    if (Configure::instance)
        Configure::instance->beginFiveMoves = false;
    Open(plus5MovesPopup);
    co_await WaitSeconds{1.0f};
    ClosePopup("Plus5MovesPopup(Clone)");
}

void Board::ShowInspiringPopup() {
    AudioManager* audio = AudioManager::instance.Get();
    switch (Engine::Get().random.Range(0, 3)) {
    case 0:
        Engine::Get().routines.Start(this, InspiringPopup(amazingPopup, 0), "InspiringPopup");
        if (audio)
            audio->PlaySingleSound(audio->amazing);
        break;
    case 1:
        Engine::Get().routines.Start(this, InspiringPopup(excellentPopup, 1), "InspiringPopup");
        if (audio)
            audio->PlaySingleSound(audio->exellent);
        break;
    default:
        Engine::Get().routines.Start(this, InspiringPopup(greatPopup, 2), "InspiringPopup");
        if (audio)
            audio->PlaySingleSound(audio->great);
        break;
    }
}

Routine Board::InspiringPopup(Ref<PopupOpener> popupOpener, int encouraging) {
    if (showingInspiringPopup)
        co_await NextFrame{};
    else
        showingInspiringPopup = true;
    Open(popupOpener);
    co_await WaitSeconds{1.0f};
    static const char* const names[] = {"AmazingPopup(Clone)", "ExcellentPopup(Clone)", "GreatPopup(Clone)"};
    if (encouraging >= 0 && encouraging <= 2)
        ClosePopup(names[encouraging]);
    co_await WaitSeconds{1.0f};
    showingInspiringPopup = false;
}

} // namespace sprinkles
