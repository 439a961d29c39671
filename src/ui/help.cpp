/*
 * Drives the tutorials as small scripts: tables pair a level and the number of the last step shown
 * with the template of the next one. Show and ShowOnMap look up the row that fits, and CreateStep
 * builds the step and moves `step` on. Hide takes a step away and, on some levels, ends the
 * tutorial, which resets `step` and switches the whole controller object off.
 */
#include "ui/help.hpp"

#include "board/board.hpp"
#include "core/configure.hpp"
#include "level/level_loader.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "progress/game_data.hpp"

#include <algorithm>
#include <initializer_list>

namespace sprinkles {

Ref<Help> Help::instance;

namespace {
// A step the play screen's Show creates: on `level`, when `step` is `before`.
struct ShowRow {
    int level;
    int before;
    std::string (*templatePath)();
    const char* name;
};

// Level 1 has no row for step 1, and level 13 none beyond its first: HelpPopup creates their
// second steps when the next control is released. The levels here have to match
// IsPlayTutorialLevel, or Start switches the controller off before a step can show.
const ShowRow SHOW_ROWS[] = {
    {1, 0, Configure::Level1Step1, "Level 1 Step 1"},    {1, 2, Configure::Level1Step3, "Level 1 Step 3"},
    {2, 0, Configure::Level2Step1, "Level 2 Step 1"},    {2, 1, Configure::Level2Step2, "Level 2 Step 2"},
    {2, 2, Configure::Level2Step3, "Level 2 Step 3"},    {3, 0, Configure::Level3Step1, "Level 3 Step 1"},
    {3, 1, Configure::Level3Step2, "Level 3 Step 2"},    {3, 2, Configure::Level3Step3, "Level 3 Step 3"},
    {3, 3, Configure::Level3Step4, "Level 3 Step 4"},    {3, 4, Configure::Level3Step5, "Level 3 Step 5"},
    {4, 0, Configure::Level4Step1, "Level 4 Step 1"},    {4, 1, Configure::Level4Step2, "Level 4 Step 2"},
    {4, 2, Configure::Level4Step3, "Level 4 Step 3"},    {5, 0, Configure::Level5Step1, "Level 5 Step 1"},
    {5, 1, Configure::Level5Step2, "Level 5 Step 2"},    {6, 0, Configure::Level6Step1, "Level 6 Step 1"},
    {7, 0, Configure::Level7Step1, "Level 7 Step 1"},    {9, 0, Configure::Level9Step1, "Level 9 Step 1"},
    {12, 0, Configure::Level12Step1, "Level 12 Step 1"}, {13, 0, Configure::Level13Step1, "Level 13 Step 1"},
    {15, 0, Configure::Level15Step1, "Level 15 Step 1"}, {16, 0, Configure::Level16Step1, "Level 16 Step 1"},
    {18, 0, Configure::Level18Step1, "Level 18 Step 1"}, {25, 0, Configure::Level25Step1, "Level 25 Step 1"},
    {31, 0, Configure::Level31Step1, "Level 31 Step 1"}, {61, 0, Configure::Level61Step1, "Level 61 Step 1"},
    {76, 0, Configure::Level76Step1, "Level 76 Step 1"},
};

const ShowRow MAP_ROWS[] = {
    {10, 0, Configure::Level10BeginStep1, "Level 10 Begin Step 1"},
    {20, 0, Configure::Level20BeginStep1, "Level 20 Begin Step 1"},
    {23, 0, Configure::Level23BeginStep1, "Level 23 Begin Step 1"},
};

bool OneOf(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// A level already passed is being replayed: it gets no tutorial.
bool IsReplay(int level) {
    const GameData* progress = GameData::instance.Get();
    // With level 7 as the furthest opened, 6 is a replay and 7 is not. Without saved progress
    // nothing counts as a replay.
    return progress && level < progress->GetOpendedLevel();
}
} // namespace

void Help::Awake() {
    if (instance && instance.Get() != this) {
        Engine::Get().scene.Destroy(&Object());
        return;
    }
    instance = this;
    BoardTutorial::current = this;
}

// Each slot is cleared only if it still holds this object, so removing a surplus copy in Awake
// leaves the live controller in place.
void Help::OnDestroy() {
    if (instance.Get() == this)
        instance.Reset();
    if (BoardTutorial::current.Get() == this)
        BoardTutorial::current.Reset();
}

void Help::Start() {
    if (onMap)
        return;
    if (IsPlayTutorialLevel(CurrentLevel()))
        help = true;
    else
        SelfDisactive();
}

void Help::Show() {
    const int level = CurrentLevel();
    if (IsReplay(level)) {
        SelfDisactive();
        return;
    }
    for (const ShowRow& row : SHOW_ROWS)
        if (row.level == level && row.before == step) {
            // The return matters: CreateStep has raised `step`, so on level 2 the row for step 1
            // would fit next and a second step would appear at once.
            CreateStep(row.templatePath(), row.name, step + 1);
            return;
        }
}

void Help::ShowOnMap() {
    const int level = CurrentLevel();
    // Unlike Show, this leaves the controller active, so a level chosen later can still get its
    // step.
    if (IsReplay(level))
        return;
    for (const ShowRow& row : MAP_ROWS)
        if (row.level == level && row.before == step) {
            // The step points into the level popup, so it is drawn over it.
            Object().SetAsLastSibling();
            CreateStep(row.templatePath(), row.name, step + 1);
            return;
        }
}

// The two lists work apart: the first only hides the step, so that Show can go on later, and the
// second ends the tutorial. On level 7 step 1 is just hidden, while step 2 is hidden and ends it;
// level 16 goes straight to the end, and level 13 is in neither list, so nothing happens.
void Help::Hide() {
    const int level = CurrentLevel();
    if (OneOf(level, {1, 2, 3, 4, 5, 6, 7, 9, 12, 15, 18, 25}))
        if (SceneObject* shown = current.Get())
            shown->SetActive(false);
    if (OneOf(level, {6, 9, 16, 31, 61, 76}) || (OneOf(level, {7, 12, 15, 18, 25}) && step == 2))
        EndTutorial();
}

void Help::HideOnSwapBack() {
    if (OneOf(CurrentLevel(), {2, 3}))
        EndTutorial();
}

void Help::SelfDisactive() {
    if (SceneObject* boardObject = Engine::Get().scene.Find("Board"))
        if (Board* board = boardObject->GetComponent<Board>())
            board->Hint();
    help = false;
    Object().SetActive(false);
}

void Help::EndTutorial() {
    step = 0;
    SelfDisactive();
}

SceneObject* Help::CreateStep(const std::string& templatePath, const std::string& stepName, int stepAfter,
                              SceneObject* parent) {
    SceneService& scene = Engine::Get().scene;
    if (!scene.HasTemplate(templatePath)) {
        // A player must never wait on a step that cannot be drawn.
        Log("Tutorial step \"" + stepName + "\" has no template " + templatePath + "; the tutorial ends");
        EndTutorial();
        return nullptr;
    }
    SceneObject* created = scene.Instantiate(templatePath);
    created->name = stepName;
    created->SetParent(parent ? parent : &Object(), true);
    created->localScale = {1, 1, 1};
    // The step shown before is not hidden here, and from now on Hide no longer reaches it; the
    // caller has to put it away.
    current = created;
    step = stepAfter;
    return created;
}

bool Help::IsPlayTutorialLevel(int level) {
    return OneOf(level, {1, 2, 3, 4, 5, 6, 7, 9, 12, 13, 15, 16, 18, 25, 31, 61, 76});
}

bool Help::IsMapTutorialLevel(int level) {
    return OneOf(level, {10, 20, 23});
}

int Help::CurrentLevel() {
    // 0 is in none of the level lists, so without a loader no step is shown.
    const LevelLoader* loader = LevelLoader::instance.Get();
    return loader ? loader->level : 0;
}

} // namespace sprinkles
