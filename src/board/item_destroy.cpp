// A piece's way off the board: the shrink, what reacts when it starts, and what is left when it ends.

#include "audio/audio_manager.hpp"
#include "board/board.hpp"
#include "board/flash_tone.hpp"
#include "board/item.hpp"
#include "board/node.hpp"
#include "board/piece_templates.hpp"
#include "core/configure.hpp"
#include "core/saturating.hpp"
#include "platform/engine.hpp"

namespace sprinkles {

namespace {
AudioManager* Audio() {
    return AudioManager::instance.Get();
}

// The creation cue of a special piece left behind, or none for other types.
void PlayCreationCue(int type) {
    // Without an audio manager the piece is still left behind, only silently. Bomb and X breakers
    // share one cue, as do row and column breakers.
    AudioManager* audio = Audio();
    if (!audio)
        return;
    if (ItemKind::IsBombBreaker(type) || ItemKind::IsXBreaker(type))
        audio->BombBreakerAudio();
    else if (ItemKind::IsRowBreaker(type) || ItemKind::IsColumnBreaker(type))
        audio->ColRowBreakerAudio();
    else if (type == ITEM_TYPE::DONUT_RAINBOW)
        audio->RainbowAudio();
}

// Chocolate one layer thinner, or NONE when the hit removes it whole.
ITEM_TYPE ThinnerChocolate(int type) {
    // Every layer above the first steps down by one, five and six layers included.
    if (type > ITEM_TYPE::CHOCOLATE_1_LAYER && type <= ITEM_TYPE::CHOCOLATE_6_LAYER)
        return static_cast<ITEM_TYPE>(type - 1);
    // A single layer ends here along with all that is not chocolate, so the caller sees NONE for
    // both and leaves no thinner piece.
    return ITEM_TYPE::NONE;
}
} // namespace

// Only starts the removal. The shrink's callbacks do the rest: OnStartDestroy sets off the
// reactions and OnCompleteDestroy scores, fills or empties the cell and removes the object.
void Item::Destroy(bool forced) {
    // DestroyArea passes false, so a breaker's blast leaves collectibles standing; they go only
    // when forced.
    if (IsCollectible() && !forced)
        return;
    if (destroying)
        return;
    // Set before the shrink starts, because the explosion in OnStartDestroy may reach this piece
    // again through DestroyArea. That second call then returns at the check above instead of
    // scoring and exploding twice.
    destroying = true;
    if (Node* home = node.Get(); home && home->cage) {
        // The cage takes the hit; the piece stays where it is.
        home->CageExplode();
        return;
    }
    // Raised only past the cage check, since a caged piece starts no shrink here and
    // OnCompleteDestroy would not lower the count again.
    if (Board* owner = board.Get())
        owner->destroyingItems += 1;
    TweenArgs args;
    args.time = Configure::instance ? Configure::instance->destroyTime : 0;
    args.ease = Ease::LINEAR;
    // A weak handle: the piece may be gone before the tween calls back, so each callback tests it
    // first.
    Ref<Item> self = this;
    args.onStart = [self] {
        if (self)
            self->OnStartDestroy();
    };
    args.onComplete = [self] {
        if (self)
            self->OnCompleteDestroy();
    };
    Engine::Get().tweens.ScaleTo(&Object(), {0, 0, 0}, std::move(args));
}

// The waffle, the collecting and the neighbours react whatever the effect is. After that one
// explosion at most is chosen: a combined effect replaces the piece's own, which is why those
// cases return instead of breaking.
void Item::OnStartDestroy() {
    if (Node* home = node.Get())
        home->WaffleExplode();
    if (Board* owner = board.Get()) {
        owner->CollectItem(this);
        owner->DestroyNeighborItems(this);
    }
    using E = BREAKER_EFFECT;
    switch (effect) {
    case E::NORMAL:
        break;
    case E::BIG_ROW_BREAKER:
        BigRowBreakerExplosion();
        return;
    case E::BIG_COLUMN_BREAKER:
        BigColumnBreakerExplosion();
        return;
    case E::CROSS:
        CrossBreakerExplosion();
        return;
    case E::CROSS_X_BREAKER:
        CrossXBreakerExplosion();
        return;
    case E::BOMB_X_BREAKER:
        BombXBreakerExplosion();
        return;
    // With any other effect the piece shrinks without an explosion of its own.
    default:
        return;
    }
    ExplodeByType();
}

// The first test that holds decides, and a type that passes none of them shrinks without cue or
// effect.
void Item::ExplodeByType() {
    if (IsDonut())
        DonutExplosion();
    else if (IsGingerbread())
        GingerbreadExplosion();
    else if (IsMarshmallow())
        MarshmallowExplosion();
    else if (IsChocolate())
        ChocolateExplosion();
    else if (IsRockCandy())
        RockCandyExplosion();
    else if (IsCollectible())
        CollectibleExplosion();
    else if (ItemKind::IsBombBreaker(type))
        BombBreakerExplosion();
    else if (ItemKind::IsXBreaker(type))
        XBreakerExplosion();
    else if (type == ITEM_TYPE::DONUT_RAINBOW)
        RainbowExplosion();
    else if (ItemKind::IsColumnBreaker(type))
        ColumnBreakerExplosion();
    else if (ItemKind::IsRowBreaker(type))
        RowBreakerExplosion();
}

// Settles the score, then the cell, then the board's counts, and removes the object last, since
// the earlier steps still read this piece's fields.
void Item::OnCompleteDestroy() {
    Board* owner = board.Get();
    if (owner) {
        const Configure* settings = Configure::instance.Get();
        const int points = !settings                                          ? 0
                           : owner->state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? settings->finishedScoreItem
                                                                              : settings->scoreItem;
        // dropTime multiplies the points: 10 points at a dropTime of 3 add 30. Both steps
        // saturate, so a long cascade stops at the limit instead of overflowing.
        owner->score = SaturatingAdd(owner->score, SaturatingMultiply(points, owner->dropTime));
        owner->OnScoreChanged();
    }
    Node* home = node.Get();
    // A special piece set in next goes before thinner chocolate. The cell is emptied only if
    // neither applies and it still holds this piece, so a piece that has already taken the cell is
    // not lost.
    if (home && next != ITEM_TYPE::NONE) {
        if (nextSound)
            PlayCreationCue(next);
        home->GenerateItem(next);
    } else if (const ITEM_TYPE thinner = ThinnerChocolate(type); home && thinner != ITEM_TYPE::NONE) {
        home->GenerateItem(thinner);
        if (Item* replacement = home->item.Get(); replacement && owner)
            replacement->Object().localPosition = owner->NodeLocalPosition(home->i, home->j);
    } else if (home && home->item.Get() == this) {
        home->item.Reset();
    }
    // A piece whose flag was cleared meanwhile keeps its object and leaves both counts alone.
    if (!destroying)
        return;
    if (owner) {
        // A piece destroyed in mid-fall must give back its droppingItems share here, as its
        // OnCompleteDrop will not run once it is gone.
        owner->destroyingItems -= 1;
        if (dropping)
            owner->droppingItems -= 1;
    }
    Engine::Get().scene.Destroy(&Object());
}

// May return null, so callers must test the result before using it.
SceneObject* Item::SpawnEffect(const std::string& templatePath, float z) {
    // Effects only show: a run nobody watches makes none (EffectPool::Spawn), so no place is
    // worked out for one.
    if (templatePath.empty() || !Engine::Get().Watched())
        return nullptr;
    Vec3 at = Object().Position();
    SceneObject* effectObject = Engine::Get().effects.Spawn(templatePath, at);
    // A z of 0 means the piece's own depth is kept. Only the copied position changes, not the
    // piece.
    if (effectObject && z != 0) {
        at.z = z;
        effectObject->SetPosition(at);
    }
    return effectObject;
}

void Item::SpawnFlash(const std::string& templatePath, float z) {
    ToneFlash(SpawnEffect(templatePath, z));
}

void Item::DonutExplosion() {
    if (AudioManager* audio = Audio())
        audio->DonutCrushAudio();
    SpawnEffect(DonutExplosionEffect(color));
}

// Uses the donut effect of the piece's colour, as rock candy does; marshmallow and chocolate have
// one fixed effect whatever their colour.
void Item::GingerbreadExplosion() {
    if (AudioManager* audio = Audio())
        audio->GingerbreadExplodeAudio();
    SpawnEffect(DonutExplosionEffect(color));
}

void Item::MarshmallowExplosion() {
    if (AudioManager* audio = Audio())
        audio->MarshmallowExplodeAudio();
    SpawnEffect(Configure::MarshmallowExplosion());
}

void Item::ChocolateExplosion() {
    if (AudioManager* audio = Audio())
        audio->ChocolateExplodeAudio();
    SpawnEffect(Configure::ChocolateExplosion());
}

void Item::RockCandyExplosion() {
    if (AudioManager* audio = Audio())
        audio->RockCandyExplodeAudio();
    SpawnEffect(DonutExplosionEffect(color));
}

// Plays a cue only; no effect is spawned.
void Item::CollectibleExplosion() {
    if (AudioManager* audio = Audio())
        audio->CollectibleExplodeAudio();
}

} // namespace sprinkles
