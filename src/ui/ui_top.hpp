#pragma once

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/ref.hpp"
#include "platform/scheduler.hpp"

namespace sprinkles {

class TextLabel;
class UIImage;

// The play screen's top bar: level number, move counter, a score counter that counts up smoothly
// and the progress bar whose three star marks turn gold as the score passes the star scores.
class UITop : public Component {
public:
    // Shows "Level " and the level number.
    Ref<TextLabel> levelText;
    // The score counter.
    Ref<TextLabel> scoreText;
    // The move counter.
    Ref<TextLabel> movesText;
    // The progress bar, filled from 0 to 1.
    Ref<UIImage> progess;
    // A decoration of the bar.
    Ref<UIImage> cake;
    // The star marks on the bar.
    Ref<UIImage> progressStar1, progressStar2, progressStar3;
    // Bar position computed by the last UpdateProgressBar.
    float progress = 0;
    // Bar positions of the three star marks.
    float progress1 = 0.33f, progress2 = 0.66f, progress3 = 1.0f;
    // The level's one-, two- and three-star scores.
    int star1 = 0, star2 = 0, star3 = 0;
    // The matching star mark has turned gold already.
    bool greeting1 = false, greeting2 = false, greeting3 = false;
    // Seconds of every counting and bar animation.
    float duration = 0.5f;
    // Score value the counter animates from.
    int start = 0;
    // Moves shown.
    int moves = 0;

    // Shows the level, zero score, the level's moves (plus the five-moves booster) and an empty bar.
    void Start() override;

    // Counts the score label up to a new total.
    void UpdateScoreAmount(int score);
    // Moves the bar to a new total, turning the mark of the band the score lies in gold.
    void UpdateProgressBar(int score);
    // Shows one move fewer (never below 0); with effect, a ring plays at the move counter.
    void DecreaseMoves(bool effect);
    // Shows 5 moves with the ring effect (after buying more moves).
    void Set5Moves();

    // Counts the label from start to target over duration.
    Routine StartUpdateScore(int target);
    // Slides the bar's fill to p over duration.
    Routine StartUpdateProgress(float p);
    // Gives a star mark the gold star after duration.
    Routine Star2Gold(Ref<UIImage> progressStar);

    // The world point under the move counter (where the ring plays and pre-win stars start).
    Vec3 MovesLabelWorldPosition() const;
    // Puts the star marks on the bar at progress1, progress2 and progress3 of its width.
    void PlaceStarMarks();

private:
    void PlayRingEffect();
    void ShowMoves();
    // Shows a score total as it stands; later count-ups start from it.
    void ShowScore(int score);
    // Turns a star mark gold: on screen once the bar has had the time to reach it.
    void GreetStar(Ref<UIImage> progressStar);
    // Gives a star mark the gold star now.
    void MakeGold(UIImage* mark);
};

} // namespace sprinkles
