/*
 * Presents the result of a won level: level number, score, bonus, stars and then an interstitial
 * ad. Start fills the texts at once, gives back a life and launches ShowStars, which reveals the
 * earned stars one after another through RevealStar. The score and stars come from the Board found
 * in the scene, so that object must still exist while the popup runs. MapAutoPopup leaves the next
 * level's number in Configure.
 */
#include "ui/ui_win_popup.hpp"

#include "ads/ad_manager.hpp"
#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/effect_pool.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"

#include <algorithm>
#include <string>

namespace sprinkles {

namespace {
// Waits in seconds. With three stars they appear at about 1.0, 1.5 and 2.0, the ad is requested at
// 3.0 and the routine ends at 4.0; with one star the ad comes at 2.0.
constexpr float FIRST_STAR_DELAY = 1.0f;
constexpr float BETWEEN_STARS = 0.5f;
constexpr float AFTER_STARS = 1.0f;
constexpr float AFTER_AD = 1.0f;
// A revealed star pops from this scale back to its size.
constexpr float STAR_POP_SCALE = 1.5f;
constexpr float STAR_POP_SECONDS = 0.25f;
constexpr float CANVAS_PIXELS_PER_UNIT = 100;

// Looks the board up by object name on each call, so renaming that object would make stars and
// score read as 0.
Board* PlayBoard() {
    SceneObject* object = Engine::Get().scene.Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
}

int BoardStars() {
    const Board* board = PlayBoard();
    return board ? board->star : 0;
}

int CurrentLevel() {
    return LevelLoader::instance ? LevelLoader::instance->level : 0;
}

// Switches the whole scene object, including any children, and ignores an unset reference.
void SetShown(const Ref<UIImage>& image, bool shown) {
    if (UIImage* picture = image.Get())
        picture->Object().SetActive(shown);
}

void SetText(const Ref<TextLabel>& label, const std::string& text) {
    if (TextLabel* l = label.Get())
        l->text = text;
}
} // namespace

// Missing objects are tolerated: without a board the score and stars are 0, and without Configure
// the bonus stays 0 and no life is returned.
void UIWinPopup::Start() {
    const Board* board = PlayBoard();
    const int stars = board ? board->star : 0;
    const int score = board ? board->score : 0;
    const Configure* configure = Configure::instance.Get();
    SetText(levelText, "Level " + std::to_string(CurrentLevel()));
    // All stars start hidden, as ShowStars turns on only the earned ones after its first wait.
    SetShown(star1, false);
    SetShown(star2, false);
    SetShown(star3, false);
    if (SceneObject* main = button.Get())
        main->SetActive(false);
    Engine::Get().routines.Start(this, ShowStars(), "ShowStars");
    int bonus = 0;
    // A star count outside 1 to 3 shows a bonus of 0. The value is only written to the label here.
    if (configure && stars >= 1 && stars <= 3)
        bonus = stars == 3   ? configure->bonus3Star
                : stars == 2 ? configure->bonus2Star
                             : configure->bonus1Star;
    SetText(bonusText, std::to_string(bonus));
    SetText(scoreText, std::to_string(score));
    // On the last level there is no next one to go to, so the button reads "Close".
    if (configure && CurrentLevel() == configure->maxLevel)
        SetText(buttonText, "Close");
    // Starting the level took a life; a win gives it back (the life bar stores lives).
    if (Configure* settings = Configure::instance.Get())
        settings->life = std::min(settings->life + 1, settings->maxLife);
    if (SceneObject* main = button.Get())
        main->SetActive(true);
}

Routine UIWinPopup::ShowStars() {
    co_await WaitSeconds{FIRST_STAR_DELAY};
    // The count is read again after the wait, independently of the one Start used for the bonus.
    const int stars = BoardStars();
    if (stars >= 1 && stars <= 3) {
        RevealStar(star1, 1);
        if (stars >= 2) {
            co_await WaitSeconds{BETWEEN_STARS};
            RevealStar(star2, 2);
            if (stars == 3) {
                co_await WaitSeconds{BETWEEN_STARS};
                RevealStar(star3, 3);
            } else {
                SetShown(star3, false);
            }
        } else {
            SetShown(star2, false);
            SetShown(star3, false);
        }
    } else {
        SetShown(star1, false);
        SetShown(star2, false);
        SetShown(star3, false);
    }
    co_await WaitSeconds{AFTER_STARS};
    // Without an ad manager this step is skipped, but the waits around it still run.
    if (AdManager* ads = AdManager::admanagerInstance.Get())
        ads->ShowInterstitial();
    co_await WaitSeconds{AFTER_AD};
}

// Shows one star with its sound, a particle burst and a short pop. The number picks only the
// sound; an unset picture skips all of it.
void UIWinPopup::RevealStar(const Ref<UIImage>& star, int number) {
    UIImage* picture = star.Get();
    if (!picture)
        return;
    SceneObject& object = picture->Object();
    object.SetActive(true);
    if (AudioManager* audio = AudioManager::instance.Get()) {
        if (number == 1)
            audio->Star1Audio();
        else if (number == 2)
            audio->Star2Audio();
        else
            audio->Star3Audio();
    }
    auto& engine = Engine::Get();
    // The burst is made at the popup's place and then hung under the star with those values as
    // local coordinates, which puts it on the star.
    SceneObject* burst = engine.scene.Instantiate(Configure::StarExplode(), Object().Position());
    burst->localRotation = {};
    // Passing false keeps the local values as they are instead of preserving the world position,
    // which the star placement relies on.
    burst->SetParent(&object, false);
    // The effect is authored in world units; on the canvas a unit is this many design pixels.
    burst->localScale = {CANVAS_PIXELS_PER_UNIT, CANVAS_PIXELS_PER_UNIT, 1};
    // Made outside the effect pool, the burst has to be started by hand.
    for (ParticleEffect* effect : burst->GetComponentsInChildren<ParticleEffect>(true))
        effect->Play();
    // The size is saved before enlarging, as it is the tween's goal: a star at scale 1 jumps to
    // 1.5 and returns to 1 in 0.25 seconds.
    const Vec3 size = object.localScale;
    object.localScale = {size.x * STAR_POP_SCALE, size.y * STAR_POP_SCALE, size.z};
    TweenArgs pop;
    pop.time = STAR_POP_SECONDS;
    pop.ease = Ease::EASE_OUT_BACK;
    engine.tweens.ScaleTo(&object, size, pop);
}

// Winning level 7 stores 8; with no level loaded it stores 1.
void UIWinPopup::MapAutoPopup() {
    if (Configure* configure = Configure::instance.Get())
        configure->autoPopup = CurrentLevel() + 1;
}

// Only writes a log line; nothing is shared.
void UIWinPopup::ShareOnFacebook() {
    Log("ShareOnFacebookClicked");
}

} // namespace sprinkles
