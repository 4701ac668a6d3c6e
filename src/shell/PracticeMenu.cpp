/*
 * Builds the Practice screen at run time from a copy of the Settings screen and starts practice
 * runs from it. Build renames and moves the copied rows, wires the steppers, collects the reached
 * levels with their wave counts, and appends an entry to the main menu's canvas list;
 * MainMenu::Start must call it before wiring that list. The Step methods change levelChoice, wave
 * or speedChoice and then call Refresh, which rewrites the texts. StartPractice turns the same
 * state into options and loads the level.
 */
#include "shell/PracticeMenu.h"

#include "level/Practice.h"
#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/MainMenu.h"
#include "shell/MenuScreens.h"

#include <algorithm>
#include <cstdlib>

namespace Orvane {

using namespace MenuScreens;

ENGINE_REGISTER_COMPONENT(PracticeMenu);

namespace {

// Speeds and SpeedNames are both indexed by speedChoice, so they need the same length and order,
// and the upper limit of 2 in StepSpeed has to follow them.
constexpr float Speeds[] = {0.5f, 0.75f, 1.0f};
// An infinite level offers its first sub-levels to start at (the count is negative to tell them apart).
constexpr int InfiniteSubLevels = 30;
constexpr const char* SpeedNames[] = {"50%", "75%", "100%"};

// Changes the height on the screen and keeps x. A missing object is ignored, so Child results can
// be passed in directly.
void MoveTo(Engine::GameObject* object, float y) {
    if (!object) return;
    if (auto* rect = object->GetComponent<Engine::UIRect>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

} // namespace

// Reads the level's scene file without loading the scene. The first matching spawner decides: a
// finite one with five waves gives 5, with an empty list 1, and an infinite one gives -30. The
// sign is what later tells sub-levels from waves.
int PracticeMenu::WaveCount(int buildIndex) {
    try {
        nlohmann::json scene =
            Engine::Content::ReadJson(Engine::SceneManager::ScenePath(buildIndex) + ".json");
        for (const auto& object : scene.value("objects", nlohmann::json::array()))
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                const std::string type = component.value("type", std::string());
                // The contains test must come before the indexing: looking up a missing key in a
                // const json object is undefined behaviour.
                if (type == "FiniteSpawner" && component.contains("waves") && component["waves"].is_array())
                    return std::max<int>(1, static_cast<int>(component["waves"].size()));
                if (type == "InfiniteSpawner") return -InfiniteSubLevels;
            }
    } catch (const std::exception&) {
    }
    // Reached when no spawner matches, and also when the file cannot be read or has an unexpected
    // shape, so the level is still offered with a single wave.
    return 1;
}

bool PracticeMenu::Build(MainMenu& menu) {
    // Both pointers lead into the menu's canvas vector and are valid only until the push_back near
    // the end of Build, which may move the entries.
    const CanvasByButton* settings = EntryNamed(menu, "Settings");
    const CanvasByButton* levels = EntryNamed(menu, "Levels");
    if (!settings || !settings->Canvas || !levels || !levels->Canvas) return false;
    Engine::GameObject& levelsScreen = levels->Canvas->gameObject();
    Engine::GameObject* levelsBack = Child(levelsScreen, "Back");
    Engine::GameObject* stepper = Child(settings->Canvas->gameObject(), "Input");
    // Every early exit comes before the first copy is made, so a false result leaves the scene
    // unchanged.
    if (!levelsBack || !stepper) return false;
    // OpenMainMenu does nothing while this is null, so the back button depends on it.
    mainMenu = &menu;

    Engine::GameObject* screen = Clone(settings->Canvas->gameObject(), "Practice");
    SetLabel(Child(*screen, "Heading"), "Practice");
    // Three steppers where the settings have their sliders and input method; the toggle under them.
    SetLabel(Child(*screen, "Music Label"), "Level");
    SetLabel(Child(*screen, "Effects Label"), "Start at");
    SetLabel(Child(*screen, "Input Label"), "Game speed");
    // Spaced as the settings space their two steppers (a label, its row, the next label), from where the
    // first label stands; the toggle under the last row as the settings' toggle is under theirs.
    auto rowY = [screen](const char* name) {
        Engine::GameObject* g = Child(*screen, name);
        return g ? g->GetComponent<Engine::UIRect>()->anchoredPosition().y : 0.0f;
    };
    // Measured before anything is moved or destroyed, because rowY answers 0 for a row that is not
    // there.
    const float top = rowY("Music Label");
    const float labelToRow = rowY("Input Label") - rowY("Input");
    const float block = rowY("Input Label") - rowY("Difficulty Label");
    const float rowToToggle = rowY("Difficulty") - rowY("Auto Fire");
    // The settings' own rows, and any button another screen added to them (Controls), are not practice's.
    for (const char* unused : {"Music", "Effects", "Difficulty Label", "Difficulty", "Controls"})
        if (Engine::GameObject* g = Child(*screen, unused)) Engine::GameObject::Destroy(g);
    // Present because the copied screen was checked for an Input row above. This row becomes the
    // speed stepper, and the level and wave steppers are copies of it.
    Engine::GameObject* speedRow = Child(*screen, "Input");
    speedRow->SetName("Speed");
    Engine::GameObject* levelRow = Clone(*speedRow, "Level");
    Engine::GameObject* waveRow = Clone(*speedRow, "Wave");
    const char* labels[] = {"Music Label", "Effects Label", "Input Label"};
    Engine::GameObject* rows[] = {levelRow, waveRow, speedRow};
    // With top 300, block 140 and labelToRow 60, the labels land at 300, 160 and 20 and their rows
    // at 240, 100 and -40.
    for (int i = 0; i < 3; ++i) {
        const float y = top - block * static_cast<float>(i);
        MoveTo(Child(*screen, labels[i]), y);
        MoveTo(rows[i], y - labelToRow);
    }
    Engine::GameObject* toggleRow = Child(*screen, "Auto Fire");
    toggleRow->SetName("Invulnerable");
    SetLabel(toggleRow, "Invulnerable");
    // Continues from the third row: with the same numbers and a rowToToggle of 90, this is 300 -
    // 280 - 60 - 90 = -130.
    MoveTo(toggleRow, top - block * 2 - labelToRow - rowToToggle);
    invulnerableToggle = toggleRow->GetComponent<Engine::Toggle>();
    // The toggle came with the Settings screen's auto-fire state; a practice screen starts with
    // invulnerability off.
    if (Engine::Toggle* t = invulnerableToggle.Get()) t->SetIsOnWithoutNotify(false);
    // Build relies on the Settings stepper having children named Value, Previous and Next.
    levelText = Child(*levelRow, "Value")->GetComponent<Engine::Text>();
    waveText = Child(*waveRow, "Value")->GetComponent<Engine::Text>();
    speedText = Child(*speedRow, "Value")->GetComponent<Engine::Text>();

    Engine::Ref<PracticeMenu> self(this);
    // Makes a listener from a Step method and a direction, so the six arrow buttons share one
    // piece of code. The Ref makes a press do nothing once this menu is gone.
    auto step = [self](void (PracticeMenu::*action)(int), int by) {
        return [self, action, by] {
            if (PracticeMenu* m = self.Get()) (m->*action)(by);
        };
    };
    struct Row {
        Engine::GameObject* row;
        void (PracticeMenu::*action)(int);
    };
    for (Row r : {Row{levelRow, &PracticeMenu::StepLevel}, Row{waveRow, &PracticeMenu::StepWave},
                  Row{speedRow, &PracticeMenu::StepSpeed}}) {
        if (auto* b = Child(*r.row, "Previous")->GetComponent<Engine::Button>())
            b->AddListener(step(r.action, -1));
        if (auto* b = Child(*r.row, "Next")->GetComponent<Engine::Button>())
            b->AddListener(step(r.action, 1));
    }

    Engine::GameObject* back = Child(*screen, "Back");
    backButton = back ? back->GetComponent<Engine::Button>() : nullptr;
    if (Engine::Button* b = backButton.Get())
        b->AddListener([self] {
            if (PracticeMenu* m = self.Get()) m->OpenMainMenu();
        });
    Engine::GameObject* start = back ? Clone(*back, "Start") : nullptr;
    if (start) {
        SetLabel(start, "Start");
        auto* rect = start->GetComponent<Engine::UIRect>();
        // Raised by its own height plus 30: a button 60 high moves up 90, which leaves a gap of 30
        // above Back.
        rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2{0, rect->sizeDelta().y + 30});
        start->GetComponent<Engine::Button>()->AddListener([self] {
            if (PracticeMenu* m = self.Get()) m->StartPractice();
        });
    }

    // The levels reached so far, with their wave counts.
    GameManager* manager = GameManager::Instance();
    const auto& saved = manager->CurrentSaveInfo().SavedLevels;
    for (int k = 1; k <= manager->LevelsNumber(); ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        if (i < saved.size() && saved[i].Status != LevelStatus::NotAvailable) {
            // The two lists grow together, so levelChoice indexes both. reached holds level
            // numbers counted from 1 and may have gaps where a level is locked. If the first level
            // is scene 2, level 3 is scene 2 + 3 - 1 = 4.
            reached.push_back(k);
            waveCounts.push_back(WaveCount(manager->MinLevelSceneIndex() + k - 1));
        }
    }

    // The Levels screen's "Practice" button, over its back button.
    Engine::GameObject* open = Clone(*levelsBack, "Practice");
    SetLabel(open, "Practice");
    if (auto* rect = open->GetComponent<Engine::UIRect>())
        rect->SetAnchoredPosition(rect->anchoredPosition() + Engine::Vector2{0, rect->sizeDelta().y + 24});
    Engine::Button* openButton = open->GetComponent<Engine::Button>();
    if (openButton) {
        // With no level reached the button cannot be pressed, and the screen stays closed.
        openButton->SetInteractable(!reached.empty());
        // It opens from a sub-menu, which the menu does not hide by itself.
        Engine::Ref<Engine::GameObject> levelsRef(&levelsScreen);
        openButton->AddListener([levelsRef] {
            if (Engine::GameObject* g = levelsRef.Get()) g->SetActive(false);
        });
    }

    CanvasByButton entry;
    entry.CanvasName = "Practice";
    entry.Canvas = screen->GetComponent<Engine::UIRect>();
    // MainMenu::Start adds the listener that shows the canvas to this button; the one added above
    // only hides the Levels screen.
    entry.ActivatingButton = openButton;
    if (Engine::GameObject* first = Child(*levelRow, "Next"))
        entry.FirstSelectedButton = first->GetComponent<Engine::Button>();
    menu.Canvases().push_back(std::move(entry));
    // Needs the reached levels and the text references, so it comes after both are set.
    Refresh();
    return true;
}

// A level number counted from 1; 0 means that no level has been reached.
int PracticeMenu::ChosenLevel() const {
    return reached.empty() ? 0 : reached[static_cast<std::size_t>(levelChoice)];
}

float PracticeMenu::ChosenSpeed() const {
    return Speeds[speedChoice];
}

void PracticeMenu::StepLevel(int by) {
    if (reached.empty()) return;
    const int n = static_cast<int>(reached.size());
    // Wraps both ways. The % of a negative number is not positive in C++, so n is added before the
    // second %: from choice 0 of 3, a step of -1 gives -1, then 2.
    levelChoice = ((levelChoice + by) % n + n) % n;
    // The new level may have fewer waves than the old one, so the wave goes back to the first.
    wave = 1;
    Refresh();
}

void PracticeMenu::StepWave(int by) {
    const int n = reached.empty() ? 1 : std::abs(waveCounts[static_cast<std::size_t>(levelChoice)]);
    // The same wrap for a number that starts at 1: it is lowered by one, wrapped and raised again.
    // Of five waves, 5 steps forward to 1 and 1 steps back to 5. The abs above makes an infinite
    // level wrap at 30.
    wave = ((wave - 1 + by) % n + n) % n + 1;
    Refresh();
}

void PracticeMenu::StepSpeed(int by) {
    // Stops at both ends instead of wrapping as the level and wave do.
    speedChoice = std::clamp(speedChoice + by, 0, 2);
    Refresh();
}

void PracticeMenu::Refresh() {
    const int count = reached.empty() ? 1 : waveCounts[static_cast<std::size_t>(levelChoice)];
    const int n = std::abs(count);
    if (Engine::Text* t = levelText.Get())
        t->SetText(reached.empty() ? "None reached" : "Level " + std::to_string(ChosenLevel()));
    // A negative count marks an infinite level, which shows no total. Otherwise the last of
    // several waves reads as the end: with five waves, wave 5 shows "The end (wave 5)", while a
    // level with one wave shows "Wave 1 of 1".
    if (Engine::Text* t = waveText.Get(); t && count < 0)
        t->SetText("Sub-level " + std::to_string(wave));
    else if (t)
        t->SetText(n > 1 && wave == n ? "The end (wave " + std::to_string(n) + ")"
                                      : "Wave " + std::to_string(wave) + " of " + std::to_string(n));
    if (Engine::Text* t = speedText.Get()) t->SetText(SpeedNames[speedChoice]);
}

void PracticeMenu::StartPractice() {
    if (reached.empty()) return;
    Practice::Options options;
    options.wave = wave;
    options.invulnerable = invulnerableToggle && invulnerableToggle->isOn();
    options.gameSpeed = ChosenSpeed();
    // MainMenu::Start reports to Practice when the main menu opens again, which is where such a
    // run is over.
    options.untilMainMenu = true;
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    GameManager* manager = GameManager::Instance();
    // The options are handed over before the level load is requested, so they are already in place
    // when the level starts.
    Practice::Begin(options);
    manager->ToLevel(manager->MinLevelSceneIndex() + ChosenLevel() - 1);
}

// Null when the copied screen has no Back button; MainMenu::Update then passes over this menu.
Engine::Button* PracticeMenu::CancelButton() const {
    return backButton.Get();
}

} // namespace Orvane
