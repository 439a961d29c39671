/*
 * Keeps the level number, moves, score and star progress of the play screen on display. Start
 * reads the loaded level and booster settings, after which score changes arrive through
 * UpdateScoreAmount and UpdateProgressBar, and move changes through DecreaseMoves and Set5Moves.
 * When the game is watched, score and bar changes run as routines over the shared duration;
 * otherwise the values are set at once. The star scores must be in place before the first bar
 * update, since they choose its band.
 */
#include "ui/ui_top.hpp"

#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/components.hpp"
#include "platform/engine.hpp"
#include "ui/ui_widgets.hpp"
#include "ui/ui_world_anchor.hpp"

#include <string>

namespace sprinkles {

// Without a loaded level, the level number and base moves show as 0 and the star scores keep their
// current values.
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
    // Only the label counts up, so a run nobody watches (the lab's) shows the score at once.
    if (Engine::Get().Watched())
        Engine::Get().routines.Start(this, StartUpdateScore(score), "StartUpdateScore");
    else
        ShowScore(score);
}

// Interpolates by elapsed time, not by frame count: from 100 to 300 with a duration of 0.5, the
// label reads 200 after 0.25 seconds. The closing ShowScore writes the exact total, which the loop
// itself may not reach.
Routine UITop::StartUpdateScore(int target) {
    float elapsed = 0;
    while (elapsed < duration) {
        // start is read anew each frame: a routine that finishes meanwhile moves it.
        if (TextLabel* label = scoreText.Get())
            label->text = std::to_string(static_cast<int>(start + (target - start) * elapsed / duration));
        // Only the label counts up: skipped frames may step it alone.
        co_await AnimationFrame{};
        elapsed += Engine::Get().time.deltaTime;
    }
    ShowScore(target);
}

void UITop::ShowScore(int score) {
    start = score;
    if (TextLabel* label = scoreText.Get())
        label->text = std::to_string(score);
}

// Each band between two star scores maps linearly onto the stretch between two marks. With star
// scores 1000 and 2000, a score of 1500 gives 0.33 + 0.5 * 0.33 = 0.495. A score equal to a star
// score falls into the next band and lands exactly on the mark. The comparisons also keep the
// divisors above zero for scores of 0 or more.
void UITop::UpdateProgressBar(int score) {
    const float s = static_cast<float>(score);
    if (score < star1) {
        progress = s / star1 * progress1;
    } else if (score < star2) {
        progress = progress1 + (s - star1) / (star2 - star1) * (progress2 - progress1);
        // The flag is set before the greeting starts, so later scores in the same band do not
        // start it again.
        if (!greeting1) {
            greeting1 = true;
            GreetStar(progressStar1);
        }
    } else if (score < star3) {
        progress = progress2 + (s - star2) / (star3 - star2) * (progress3 - progress2);
        if (!greeting2) {
            greeting2 = true;
            GreetStar(progressStar2);
        }
    } else {
        progress = progress3;
        if (!greeting3) {
            greeting3 = true;
            GreetStar(progressStar3);
        }
    }
    if (Engine::Get().Watched())
        Engine::Get().routines.Start(this, StartUpdateProgress(progress), "StartUpdateProgress");
    else if (UIImage* image = progess.Get())
        // Nobody sees the bar fill: it stands where it will stay.
        image->fillAmount = progress;
}

Routine UITop::StartUpdateProgress(float p) {
    const UIImage* bar = progess.Get();
    // The starting fill is read once, so the slide begins from wherever the bar stands now.
    const float from = bar ? bar->fillAmount : 0;
    float elapsed = 0;
    while (elapsed < duration) {
        if (UIImage* image = progess.Get())
            image->fillAmount = from + (p - from) * elapsed / duration;
        co_await AnimationFrame{};
        elapsed += Engine::Get().time.deltaTime;
    }
}

void UITop::GreetStar(Ref<UIImage> progressStar) {
    // The wait only lets the bar reach the mark on screen.
    if (Engine::Get().Watched())
        Engine::Get().routines.Start(this, Star2Gold(progressStar), "Star2Gold");
    else
        MakeGold(progressStar.Get());
}

// The Ref is passed by value so the routine owns its copy across the wait; the mark is looked up
// only afterwards, and MakeGold accepts null.
Routine UITop::Star2Gold(Ref<UIImage> progressStar) {
    co_await WaitSeconds{duration};
    MakeGold(progressStar.Get());
}

void UITop::MakeGold(UIImage* mark) {
    // A missing gold star template leaves the plain mark rather than an empty one.
    if (SpriteRef gold = mark ? SpriteOfTemplate(Configure::ProgressGoldStar()) : nullptr)
        mark->sprite = gold;
}

void UITop::DecreaseMoves(bool effect) {
    if (effect)
        PlayRingEffect();
    // At 0 the counter stays put, though the ring above has still played if asked for.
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

// Reads the bar's rectangle as centred on its position. A bar at x = 0 with a scaled width of 400
// starts at -200, so the mark at 0.33 goes to -68.
void UITop::PlaceStarMarks() {
    const UIImage* bar = progess.Get();
    if (!bar)
        return;
    const SceneObject& barObject = bar->Object();
    const float left = barObject.localPosition.x - barObject.rectSize.x * barObject.localScale.x / 2;
    const float width = barObject.rectSize.x * barObject.localScale.x;
    const std::pair<Ref<UIImage>, float> marks[] = {
        {progressStar1, progress1}, {progressStar2, progress2}, {progressStar3, progress3}};
    // A mark under another parent is left alone, because its local x would be measured in a
    // different space.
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
