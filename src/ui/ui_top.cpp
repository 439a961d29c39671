#include "ui/ui_top.hpp"

#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/ui_widgets.hpp"
#include "ui/ui_world_anchor.hpp"

#include <string>

namespace sprinkles {

void UITop::Start() {
    const LevelLoader* level = LevelLoader::instance.Get();
    const Configure* configure = Configure::instance.Get();
    if (TextLabel* label = levelText.Get())
        label->text = "Level " + std::to_string(level ? level->level : 0);
    if (TextLabel* label = scoreText.Get())
        label->text = "0";
    moves = level ? level->moves : 0;
    if (configure && configure->beginFiveMoves)
        moves += configure->plusMoves;
    ShowMoves();
    if (level) {
        star1 = level->score1Star;
        star2 = level->score2Star;
        star3 = level->score3Star;
    }
    if (UIImage* bar = progess.Get())
        bar->fillAmount = 0;
    PlaceStarMarks();
}

void UITop::UpdateScoreAmount(int score) {
    Engine::Get().routines.Start(this, StartUpdateScore(score), "StartUpdateScore");
}

Routine UITop::StartUpdateScore(int target) {
    // Only the label counts up, so a run nobody watches (the lab's) shows the score at once.
    float elapsed = Engine::Get().Watched() ? 0 : duration;
    while (elapsed < duration) {
        // start is read anew each frame: a routine that finishes meanwhile moves it.
        if (TextLabel* label = scoreText.Get())
            label->text = std::to_string(static_cast<int>(start + (target - start) * elapsed / duration));
        // Skipped frames may step it alone.
        co_await AnimationFrame{};
        elapsed += Engine::Get().time.deltaTime;
    }
    start = target;
    if (TextLabel* label = scoreText.Get())
        label->text = std::to_string(target);
}

void UITop::UpdateProgressBar(int score) {
    const float s = static_cast<float>(score);
    if (score < star1) {
        progress = s / star1 * progress1;
    } else if (score < star2) {
        progress = progress1 + (s - star1) / (star2 - star1) * (progress2 - progress1);
        if (!greeting1) {
            greeting1 = true;
            Engine::Get().routines.Start(this, Star2Gold(progressStar1), "Star2Gold");
        }
    } else if (score < star3) {
        progress = progress2 + (s - star2) / (star3 - star2) * (progress3 - progress2);
        if (!greeting2) {
            greeting2 = true;
            Engine::Get().routines.Start(this, Star2Gold(progressStar2), "Star2Gold");
        }
    } else {
        progress = progress3;
        if (!greeting3) {
            greeting3 = true;
            Engine::Get().routines.Start(this, Star2Gold(progressStar3), "Star2Gold");
        }
    }
    Engine::Get().routines.Start(this, StartUpdateProgress(progress), "StartUpdateProgress");
}

Routine UITop::StartUpdateProgress(float p) {
    const UIImage* bar = progess.Get();
    const float from = bar ? bar->fillAmount : 0;
    if (!Engine::Get().Watched()) {
        // Nobody sees the bar fill: it stands where it will stay.
        if (UIImage* image = progess.Get())
            image->fillAmount = p;
        co_return;
    }
    float elapsed = 0;
    while (elapsed < duration) {
        if (UIImage* image = progess.Get())
            image->fillAmount = from + (p - from) * elapsed / duration;
        co_await AnimationFrame{};
        elapsed += Engine::Get().time.deltaTime;
    }
}

Routine UITop::Star2Gold(Ref<UIImage> progressStar) {
    // The wait only lets the bar reach the mark on screen.
    if (Engine::Get().Watched())
        co_await WaitSeconds{duration};
    UIImage* mark = progressStar.Get();
    // A missing gold star template leaves the plain mark rather than an empty one.
    if (SpriteRef gold = mark ? SpriteOfTemplate(Configure::ProgressGoldStar()) : nullptr)
        mark->sprite = gold;
}

void UITop::DecreaseMoves(bool effect) {
    if (effect)
        PlayRingEffect();
    if (moves >= 1) {
        --moves;
        ShowMoves();
    }
}

void UITop::Set5Moves() {
    PlayRingEffect();
    moves = 5;
    ShowMoves();
}

Vec3 UITop::MovesLabelWorldPosition() const {
    const TextLabel* label = movesText.Get();
    return label ? WorldPositionOf(label->Object()) : Vec3{};
}

void UITop::PlaceStarMarks() {
    const UIImage* bar = progess.Get();
    if (!bar)
        return;
    const SceneObject& barObject = bar->Object();
    const float left = barObject.localPosition.x - barObject.rectSize.x * barObject.localScale.x / 2;
    const float width = barObject.rectSize.x * barObject.localScale.x;
    const std::pair<Ref<UIImage>, float> marks[] = {
        {progressStar1, progress1}, {progressStar2, progress2}, {progressStar3, progress3}};
    for (const auto& [mark, at] : marks)
        if (UIImage* image = mark.Get(); image && image->Object().Parent() == barObject.Parent())
            image->Object().localPosition.x = left + at * width;
}

void UITop::PlayRingEffect() {
    if (movesText)
        Engine::Get().effects.Spawn(Configure::RingExplosion(), MovesLabelWorldPosition());
}

void UITop::ShowMoves() {
    if (TextLabel* label = movesText.Get())
        label->text = std::to_string(moves);
}

} // namespace sprinkles
