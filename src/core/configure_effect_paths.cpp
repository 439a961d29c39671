// Resource paths of effects, stripe flights, interface pieces and tutorial steps.

#include "core/configure.hpp"

#include <array>

namespace sprinkles {

namespace {

// Colour words in colour-number order (1 blue ... 6 yellow), capitalised as effects use them.
constexpr std::array<const char*, 6> EFFECT_COLOURS{"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};

// Maps a 1-based colour number onto the zero-based word table, so colour must be 1 to 6;
// operator[] does no range check, and 0 or 7 would read outside the array. The word goes in
// brackets after a space: "Striped" with 3 gives "Effects/Striped (Orange)". Starting from a
// std::string lets the + chain join what would otherwise be plain character pointers.
std::string Effect(const char* name, int colour) {
    return std::string("Effects/") + name + " (" + EFFECT_COLOURS[colour - 1] + ")";
}

// Appends the colour as a digit rather than a word, so the table above plays no part and no range
// is enforced here. The folder is fixed and only the stem varies: "StripeAnim" with 2 gives
// "StripeAnim/StripeAnim2".
std::string Stripe(const char* stem, int colour) {
    return std::string("StripeAnim/") + stem + std::to_string(colour);
}

} // namespace

// The six operations from here carry the colour in their name, while the later families carry its
// number. Both follow the same order, so the number passed must agree with the word in the name: 1
// here yields "Effects/Donut Explosion (Blue)".
std::string Configure::BlueDonutExplosion() {
    return Effect("Donut Explosion", 1);
}
std::string Configure::GreenDonutExplosion() {
    return Effect("Donut Explosion", 2);
}
std::string Configure::OrangeDonutExplosion() {
    return Effect("Donut Explosion", 3);
}
std::string Configure::PurpleDonutExplosion() {
    return Effect("Donut Explosion", 4);
}
std::string Configure::RedDonutExplosion() {
    return Effect("Donut Explosion", 5);
}
std::string Configure::YellowDonutExplosion() {
    return Effect("Donut Explosion", 6);
}
// Differs from the donut family only in the effect name: colour 1 gives "Effects/Explosion
// (Blue)", without the word "Donut".
std::string Configure::BreakerExplosion1() {
    return Effect("Explosion", 1);
}
std::string Configure::BreakerExplosion2() {
    return Effect("Explosion", 2);
}
std::string Configure::BreakerExplosion3() {
    return Effect("Explosion", 3);
}
std::string Configure::BreakerExplosion4() {
    return Effect("Explosion", 4);
}
std::string Configure::BreakerExplosion5() {
    return Effect("Explosion", 5);
}
std::string Configure::BreakerExplosion6() {
    return Effect("Explosion", 6);
}
// One striped effect per colour; the path says nothing about row or column, so a caller has to get
// the direction across by other means.
std::string Configure::ColRowBreaker1() {
    return Effect("Striped", 1);
}
std::string Configure::ColRowBreaker2() {
    return Effect("Striped", 2);
}
std::string Configure::ColRowBreaker3() {
    return Effect("Striped", 3);
}
std::string Configure::ColRowBreaker4() {
    return Effect("Striped", 4);
}
std::string Configure::ColRowBreaker5() {
    return Effect("Striped", 5);
}
std::string Configure::ColRowBreaker6() {
    return Effect("Striped", 6);
}
// From here to StarExplode the effects have no colour variant, so their paths are written whole
// instead of going through Effect, which always adds a bracketed colour.
std::string Configure::RainbowExplosion() {
    return "Effects/Rainbow";
}
std::string Configure::RingExplosion() {
    return "Effects/Moves Ring";
}
std::string Configure::MarshmallowExplosion() {
    return "Effects/Marshmallow Explosion";
}
std::string Configure::ChocolateExplosion() {
    return "Effects/Chocolate Explosion";
}
std::string Configure::BoosterActive() {
    return "Effects/Booster Active";
}
// Spelled as one word, unlike the spaced names above; the string is a lookup key, so spacing and
// capitals count.
std::string Configure::StarExplode() {
    return "Effects/StarExplode";
}
std::string Configure::ColumnBreakerAnimation1() {
    return Stripe("StripeAnim", 1);
}
std::string Configure::ColumnBreakerAnimation2() {
    return Stripe("StripeAnim", 2);
}
std::string Configure::ColumnBreakerAnimation3() {
    return Stripe("StripeAnim", 3);
}
std::string Configure::ColumnBreakerAnimation4() {
    return Stripe("StripeAnim", 4);
}
std::string Configure::ColumnBreakerAnimation5() {
    return Stripe("StripeAnim", 5);
}
std::string Configure::ColumnBreakerAnimation6() {
    return Stripe("StripeAnim", 6);
}
// The big variants share the "StripeAnim/" folder with the ordinary ones and differ only in the
// stem: colour 1 gives "StripeAnim/BigStripeAnim1".
std::string Configure::BigColumnBreakerAnimation1() {
    return Stripe("BigStripeAnim", 1);
}
std::string Configure::BigColumnBreakerAnimation2() {
    return Stripe("BigStripeAnim", 2);
}
std::string Configure::BigColumnBreakerAnimation3() {
    return Stripe("BigStripeAnim", 3);
}
std::string Configure::BigColumnBreakerAnimation4() {
    return Stripe("BigStripeAnim", 4);
}
std::string Configure::BigColumnBreakerAnimation5() {
    return Stripe("BigStripeAnim", 5);
}
std::string Configure::BigColumnBreakerAnimation6() {
    return Stripe("BigStripeAnim", 6);
}
std::string Configure::StarGold() {
    return "Prefabs/PlayScene/UI/StarGold";
}
// Delegates to StarGold so that both operations keep yielding the same template; a new path there
// changes this one too.
std::string Configure::ProgressGoldStar() {
    return StarGold();
}
std::string Configure::Mask() {
    return "Prefabs/PlayScene/Mask";
}
std::string Configure::LoadingImage() {
    return "Prefabs/MapScene/Loading Image";
}

// A tutorial step's template is named after its operation, so the name is written once.
#define HELP_STEP(name)                                                                                      \
    std::string Configure::name() {                                                                          \
        return "Prefabs/PlayScene/Help/" #name;                                                              \
    }
// #name turns the operation's name into text, which the compiler joins to the folder literal, so
// this line defines Level1Step1() returning "Prefabs/PlayScene/Help/Level1Step1". Renaming a step
// therefore changes its path as well, and the template has to be renamed with it. Each entry also
// needs its declaration in Configure. The level numbers have gaps, so a caller can't build a step
// name for an arbitrary level.
HELP_STEP(Level1Step1)
HELP_STEP(Level1Step2)
HELP_STEP(Level1Step3)
HELP_STEP(Level2Step1)
HELP_STEP(Level2Step2)
HELP_STEP(Level2Step3)
HELP_STEP(Level3Step1)
HELP_STEP(Level3Step2)
HELP_STEP(Level3Step3)
HELP_STEP(Level3Step4)
HELP_STEP(Level3Step5)
HELP_STEP(Level4Step1)
HELP_STEP(Level4Step2)
HELP_STEP(Level4Step3)
HELP_STEP(Level5Step1)
HELP_STEP(Level5Step2)
HELP_STEP(Level6Step1)
HELP_STEP(Level7Step1)
HELP_STEP(Level7Step2)
HELP_STEP(Level9Step1)
HELP_STEP(Level10BeginStep1)
HELP_STEP(Level12Step1)
HELP_STEP(Level12Step2)
HELP_STEP(Level13Step1)
HELP_STEP(Level13Step2)
HELP_STEP(Level15Step1)
HELP_STEP(Level15Step2)
HELP_STEP(Level16Step1)
HELP_STEP(Level18Step1)
HELP_STEP(Level18Step2)
HELP_STEP(Level20BeginStep1)
HELP_STEP(Level23BeginStep1)
HELP_STEP(Level25Step1)
HELP_STEP(Level25Step2)
HELP_STEP(Level31Step1)
HELP_STEP(Level61Step1)
HELP_STEP(Level76Step1)
#undef HELP_STEP

} // namespace sprinkles
