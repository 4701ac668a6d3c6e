// The shipped main menu scene, built from its content with a game of five levels, driven by presses,
// keys, touches and slider moves, with the records in a temporary data folder.
#include "shell/MainMenu.h"
#include "shell/GameManager.h"
#include "shell/LevelButton.h"
#include "shell/LoadingScreen.h"
#include "shell/PlayerMenu.h"
#include "shell/SettingsMenu.h"
#include "shell/ShellFolder.h"

#include "core/EventArgs.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using Orvane::GameManager;
using Orvane::GameSettings;
using Orvane::InputMethod;
using Orvane::LevelStatus;
using Orvane::MainMenu;
using Orvane::MainUIEvent;
using Orvane::SavedLevel;
using Orvane::SaveInfo;
using Orvane::SaveLoadManager;
using Orvane::SettingsMenu;

namespace {

// The trailing slash lets a button's name be appended directly. Callers wrap it in std::string
// first, because two character pointers cannot be joined with +.
constexpr const char* Levels = "Menu Canvas/Levels/Scroll/Content/";

// Runs each test against a menu built from files. A test first writes the records it needs with
// SaveProgress or SaveFile, then calls OpenMenu, then acts through Press, Click, Touch or Tap and
// checks what is shown, focused, announced or saved. World, input, content root and the menu event
// are shared by the whole process, so TearDown has to undo what a test did to them.
class MainMenuTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        // Follows SetRoot so that content cached under an earlier root is not used for this one.
        Engine::Content::ClearCaches();
        Engine::Graphics::SetScreenSize(540, 960);
        // The subscriber captures the fixture itself, which is why TearDown clears the event
        // before the fixture is destroyed. The cast is unchecked and holds only while this event
        // is raised with MainUIEventArgs.
        MainMenu::OnUIEvent.Subscribe(Orvane::CoreDelegate::Function([this](const Orvane::EventArgs* args) {
            events.push_back(static_cast<const Orvane::MainUIEventArgs*>(args)->UIEvent);
        }));
    }
    void TearDown() override {
        // The input object outlives the test, so a key or button left down would still be held
        // when the next test begins.
        Engine::Input::Instance().ReleaseAll();
        MainMenu::OnUIEvent.Clear();
        // Two tests install volume hooks that capture their own local vectors by reference. Those
        // vectors are gone once the test body returns, so the hooks must not live on into the next
        // test.
        Testing::WireHooks();
        // Pressing Yes in the quit dialog leaves a quit request behind, and other tests expect
        // none.
        Engine::Application::ResetQuit();
        Testing::ResetWorld();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        // The base class is set up first and torn down last, so its folder outlasts the world and
        // the menu that use it.
        ShellFolder::TearDown();
    }

    // The shipped menu scene with the game manager's level range widened to `levels` levels.
    void OpenMenu(int levels = 5) {
        // The content macro must be a string literal, since it is joined to the path at compile
        // time. If the file cannot be opened, parse throws on the empty input and the test fails
        // here.
        std::ifstream file(ORVANE_DEFAULT_CONTENT "/scenes/MainMenu.json");
        nlohmann::json scene = nlohmann::json::parse(file);
        // Looks at the top-level objects only. A GameManager moved under another object's children
        // would keep the level range written in the scene.
        for (auto& object : scene["objects"])
            if (object.contains("components"))
                for (auto& component : object["components"])
                    if (component.value("type", std::string()) == "GameManager")
                        component["maxLevelSceneIndex"] = levels;
        // Builds from the edited copy in memory, so the shipped scene file stays as it is. The
        // world is not reset here: a test that opens the menu more than once calls ResetWorld
        // before each opening.
        Testing::BuildScene(scene.dump());
        Frame();
        // Drops whatever was announced while the menu started, so a test counts from zero.
        events.clear();
    }
    // Writes the progress record that the next OpenMenu starts from. The lists run in parallel,
    // with level 1 at position 0, and scores must be at least as long as statuses because it is
    // read at the same index.
    static void SaveProgress(std::vector<LevelStatus> statuses, std::vector<int> scores, int ship = 0,
                             int coins = 0) {
        SaveInfo info;
        info.SelectedPlayerIndex = ship;
        info.AccumulatedCoins = coins;
        for (std::size_t i = 0; i < statuses.size(); ++i)
            info.SavedLevels.push_back(SavedLevel{statuses[i], scores[i], 0, 0});
        // A failed assertion returns from this helper only; the test that called it goes on,
        // marked as failed.
        ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, info));
    }
    // Reads the file again on each call, so it tells what was really written and not what the game
    // manager holds in memory.
    static std::optional<SaveInfo> ProgressOnDisk() {
        return SaveLoadManager::LoadFile<SaveInfo>(SaveLoadManager::SaveFileName);
    }
    static std::optional<GameSettings> SettingsOnDisk() {
        return SaveLoadManager::LoadFile<GameSettings>(SaveLoadManager::SettingsFileName);
    }

    static Engine::GameObject* Object(const std::string& path) {
        return Engine::SceneManager::GetActiveScene().Find(path);
    }
    // Gives null both when the path names no object and when the object has no such component.
    template <class T>
    static T* Get(const std::string& path) {
        Engine::GameObject* g = Object(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Presses the button component directly, without pointer, position or focus, then runs a frame
    // for the effects to settle. Use Click, Touch or Tap where the way through the event system
    // matters.
    static void Press(const std::string& path) {
        Engine::Button* button = Get<Engine::Button>(path);
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        Frame();
    }
    // An object counts as shown only if its parents are active too, so hiding a canvas hides what
    // is in it. A path that names nothing counts as not shown.
    static bool Shown(const std::string& path) {
        Engine::GameObject* g = Object(path);
        return g && g->activeInHierarchy();
    }
    // Gives the bare name without its parents, and an empty string when nothing has focus. Names
    // repeat in the settings, where the input and difficulty rows both have a Previous, so a test
    // that must tell them apart looks at the parent as well.
    static std::string Selected() {
        Engine::EventSystem* system = Engine::EventSystem::Current();
        Engine::GameObject* g = system ? system->currentSelectedGameObject() : nullptr;
        return g ? g->Name() : "";
    }

    // Plays one frame. Input changes belong between BeginFeed and EndFeed, and the frame runs
    // after that so it sees them. Both get the same sixtieth of a second, which keeps input time
    // and game time in step.
    static void Frame(const std::function<void(Engine::Input&)>& feed = {}) {
        Engine::Input& in = Engine::Input::Instance();
        in.BeginFeed();
        // Calling an empty std::function throws, and a frame without new input passes one.
        if (feed) feed(in);
        in.EndFeed(1 / 60.f);
        Engine::Application::RunFrame(1 / 60.f);
    }
    // Down and up go into separate frames. Within a single frame the key would end up released
    // before the menu ran, and leaving it down would keep the next Tap of the same key from being
    // a new press.
    static void Tap(Engine::Key key) {
        Frame([&](Engine::Input& in) { in.SetKey(key, true); });
        Frame([&](Engine::Input& in) { in.SetKey(key, false); });
    }
    // One mouse click (down, then up a frame later) at the middle of the element.
    static void Click(const std::string& path) {
        Engine::UIRect* rect = Get<Engine::UIRect>(path);
        ASSERT_NE(rect, nullptr) << path;
        // Taken from the current layout, so the same test works wherever the scene places the
        // element. The element has to be on screen for the click to reach it.
        Engine::Vector2 at = rect->ScreenRect().Center();
        Frame([&](Engine::Input& in) {
            in.SetMousePosition(at);
            in.SetMouseButton(Engine::MouseButton::Left, true);
        });
        Frame([&](Engine::Input& in) { in.SetMouseButton(Engine::MouseButton::Left, false); });
        Frame();
    }
    // Counts components of type T or of a type derived from it, as dynamic_cast gives null for the
    // others. Tests use it to tell one loading screen or event system from two, which finding the
    // first one could not show.
    template <class T>
    static int CountOf() {
        int n = 0;
        Engine::World::ForEachComponent(
            [&](Engine::Component* c) {
                n += dynamic_cast<T*>(c) != nullptr;
                return false;
            },
            true);
        return n;
    }
    // The finger keeps the same number and place from touch to release, so this is a tap and not a
    // drag.
    static void Touch(const std::string& path) {
        Engine::Vector2 at = Get<Engine::UIRect>(path)->ScreenRect().Center();
        Frame([&](Engine::Input& in) { in.TouchBegin(0, at); });
        Frame([&](Engine::Input& in) { in.TouchEnd(0, at); });
        Frame();
    }

    // What the menu announced, in order, since the last clear. Tests clear it just before the step
    // they measure, because opening a screen announces a press of its own.
    std::vector<MainUIEvent> events;
};

constexpr auto NA = LevelStatus::NotAvailable;
constexpr auto C = LevelStatus::Completed;
constexpr auto O = LevelStatus::Ongoing;

TEST_F(MainMenuTest, TheLevelMenuHasOneButtonPerLevelOpenUpToTheFirstUnfinished) {
    // Two completed levels and one ongoing make three open ones; the two after them stay locked.
    SaveProgress({C, C, O, NA, NA}, {1200, 850, 0, 0, 0});
    OpenMenu();
    const int expectedScores[] = {1200, 850, 0, 0, 0};
    Engine::UIRect* original = Get<Engine::UIRect>(std::string(Levels) + "Level Template");
    ASSERT_NE(original, nullptr);
    // The template only serves as the measure for the others and must stay hidden, or it would
    // show as an extra row.
    EXPECT_FALSE(original->gameObject().activeSelf());
    // Each row lies one template height plus a gap of 24 below the one before it. Level 1 sits
    // where the template is and level 3 two steps lower; y falls as the list goes down.
    const float step = 24 + original->height();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const std::string path = std::string(Levels) + "Level " + std::to_string(k);
        ASSERT_NE(Object(path), nullptr);
        EXPECT_EQ(Get<Engine::Button>(path)->interactable(), k <= 3);
        // Button names count from 1 while LevelIndex counts from 0, so "Level 3" carries index 2.
        EXPECT_EQ(Get<Orvane::LevelButton>(path)->LevelIndex, k - 1);
        EXPECT_EQ(Object(path)->GetComponentInChildren<Engine::Text>(true)->text(),
                  "Level " + std::to_string(k) + " Score :" + std::to_string(expectedScores[k - 1]));
        EXPECT_FLOAT_EQ(Get<Engine::UIRect>(path)->offsetMax.y, original->offsetMax.y - step * (k - 1));
    }
    // Five levels must give five buttons, with no extra one at the end of the range.
    EXPECT_EQ(Object(std::string(Levels) + "Level 6"), nullptr);
    // 164 per level and a margin of 60, as the scene sets them.
    EXPECT_FLOAT_EQ(Get<Engine::UIRect>("Menu Canvas/Levels/Scroll/Content")->height(), 5 * 164 + 60);

    // Opening the menu focuses the last open level, the one to play next.
    Press("Menu Canvas/Main/Levels");
    EXPECT_TRUE(Shown("Menu Canvas/Levels"));
    EXPECT_FALSE(Shown("Menu Canvas/Main"));
    EXPECT_EQ(Selected(), "Level 3");

    // A locked level cannot be entered; an open one is loaded behind the loading screen.
    Press(std::string(Levels) + "Level 4");
    EXPECT_EQ(Engine::World::FindObjectOfType<Orvane::LoadingScreen>(), nullptr);
    // The locked press moved no focus, so Return submits Level 3, the button focused when the
    // screen opened.
    Tap(Engine::Key::Return);
    EXPECT_NE(Engine::World::FindObjectOfType<Orvane::LoadingScreen>(), nullptr);
}

TEST_F(MainMenuTest, StartUpChoosesTheRememberedShipShowsItAndTheCoins) {
    // Ship index 2 is the third ship, Hornet. It must come out the same in the two versions given
    // to the levels, in the menu's own index and in the avatar shown.
    SaveProgress({O, NA, NA, NA, NA}, {0, 0, 0, 0, 0}, 2, 42);
    OpenMenu();
    GameManager* manager = GameManager::Instance();
    EXPECT_EQ(manager->PlayerSelectionVertical()->path, "ships/Hornet");
    EXPECT_EQ(manager->PlayerSelectionHorizontal()->path, "ships/HornetHorizontal");
    EXPECT_EQ(Get<Engine::Text>("Menu Canvas/Main/Coins")->text(), "Coins: 42");
    EXPECT_EQ(Object("Main Menu")->GetComponent<Orvane::PlayerMenu>()->AvatarIndex(), 2);
    Press("Menu Canvas/Main/Ships");
    EXPECT_TRUE(Shown("Menu Canvas/Ships/Avatars/Hornet"));
    EXPECT_FALSE(Shown("Menu Canvas/Ships/Avatars/Arrow"));
    EXPECT_FALSE(Shown("Menu Canvas/Ships/Avatars/Falcon"));
}

// The ships run Arrow 0, Falcon 1, Hornet 2. From 0, Previous changes nothing, two Nexts reach 2
// and a third changes nothing. An event comes with each real step, so the count stays at 2.
TEST_F(MainMenuTest, BrowsingShipsStopsAtTheEndsAndOnlyAcceptChoosesAndSaves) {
    SaveProgress({O, NA, NA, NA, NA}, {0, 0, 0, 0, 0}, 0);
    OpenMenu();
    Press("Menu Canvas/Main/Ships");
    // Opening the ships screen announced a press, which must not count as a step.
    events.clear();
    Press("Menu Canvas/Ships/Previous"); // at the first ship
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Shown("Menu Canvas/Ships/Avatars/Arrow"));
    Press("Menu Canvas/Ships/Next");
    Press("Menu Canvas/Ships/Next");
    EXPECT_EQ(events.size(), 2u);
    Press("Menu Canvas/Ships/Next"); // at the last ship
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(Shown("Menu Canvas/Ships/Avatars/Hornet"));
    EXPECT_FALSE(Shown("Menu Canvas/Ships/Avatars/Falcon"));

    // Back keeps the chosen ship and the file, and the browsed ship for the next visit.
    Press("Menu Canvas/Ships/Back");
    EXPECT_TRUE(Shown("Menu Canvas/Main"));
    EXPECT_EQ(GameManager::Instance()->SelectedPlayerIndex(), 0);
    EXPECT_EQ(ProgressOnDisk()->SelectedPlayerIndex, 0);
    Press("Menu Canvas/Main/Ships");
    EXPECT_TRUE(Shown("Menu Canvas/Ships/Avatars/Hornet"));

    // The screen still browses Hornet at 2, so one step back gives Falcon at 1, and Accept makes
    // that the chosen ship in memory and on disk.
    Press("Menu Canvas/Ships/Previous");
    Press("Menu Canvas/Ships/Accept");
    EXPECT_EQ(GameManager::Instance()->SelectedPlayerIndex(), 1);
    EXPECT_EQ(GameManager::Instance()->PlayerSelectionVertical()->path, "ships/Falcon");
    EXPECT_EQ(ProgressOnDisk()->SelectedPlayerIndex, 1);
    EXPECT_TRUE(Shown("Menu Canvas/Main"));
    EXPECT_FALSE(Shown("Menu Canvas/Ships"));
}

// One press on a stepping button: the record stored before the menu opens, the texts expected
// after the press and the number of events it raises. The stored difficulty may lie outside the
// list of 0 to 2.
struct StepCase {
    const char* button;
    InputMethod storedMethod;
    int storedDifficulty;
    const char* inputText;
    const char* difficultyText;
    int eventsRaised;
};

TEST_F(MainMenuTest, InputAndDifficultyStepWithoutWrappingAndAnnounceOnlyRealSteps) {
    // Steps stop at the ends: Next from Hard stays Hard with no event, and from Normal it reaches
    // Hard with one. A stored 7 is taken as 2, so Previous gives 1, Normal. A stored -3 is taken
    // as 0, so Next also gives Normal.
    const StepCase cases[] = {
        {"Input/Next", InputMethod::Pointer, 0, "Pointer", "Easy", 0},
        {"Input/Previous", InputMethod::Controls, 0, "Controls", "Easy", 0},
        {"Input/Previous", InputMethod::Pointer, 0, "Controls", "Easy", 1},
        {"Difficulty/Previous", InputMethod::Controls, 0, "Controls", "Easy", 0},
        {"Difficulty/Next", InputMethod::Controls, 2, "Controls", "Hard", 0},
        {"Difficulty/Next", InputMethod::Controls, 1, "Controls", "Hard", 1},
        // A hand-edited record beyond the list shows, keeps and steps from the nearest difficulty.
        {"Difficulty/Previous", InputMethod::Controls, 7, "Controls", "Normal", 1},
        {"Difficulty/Next", InputMethod::Controls, -3, "Controls", "Normal", 1},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from difficulty " + std::to_string(c.storedDifficulty));
        // Removes the menu of the case before. Otherwise two menus would exist at once and lookups
        // by path could find the old one.
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        GameSettings stored;
        stored.CurrentInputMehtod = c.storedMethod;
        stored.DifficultyLevel = c.storedDifficulty;
        // Has to be on disk before OpenMenu, because the controls are filled from it.
        ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SettingsFileName, stored));
        OpenMenu();
        Press("Menu Canvas/Main/Settings");
        // Drops the press that opened the settings, leaving only what the step itself raises.
        events.clear();
        Press(std::string("Menu Canvas/Settings/") + c.button);
        EXPECT_EQ(static_cast<int>(events.size()), c.eventsRaised);
        EXPECT_EQ(Get<Engine::Text>("Menu Canvas/Settings/Input/Value")->text(), c.inputText);
        EXPECT_EQ(Get<Engine::Text>("Menu Canvas/Settings/Difficulty/Value")->text(), c.difficultyText);
        Press("Menu Canvas/Settings/Back");
        std::optional<GameSettings> saved = SettingsOnDisk();
        ASSERT_TRUE(saved);
        // Compares the saved record with the text that was on screen, so what the player saw and
        // what Back wrote cannot differ.
        EXPECT_EQ(saved->CurrentInputMehtod == InputMethod::Pointer ? "Pointer" : "Controls",
                  std::string(c.inputText));
        // Turns the difficulty text back into its index: Easy 0, Normal 1, Hard 2. The
        // out-of-range records must therefore be saved as a value inside the list.
        EXPECT_EQ(saved->DifficultyLevel, std::string(c.difficultyText) == "Easy"     ? 0
                                          : std::string(c.difficultyText) == "Normal" ? 1
                                                                                      : 2);
    }
}

TEST_F(MainMenuTest, TheMusicSliderIsHeardAtOnceAndSavedOnlyOnBack) {
    GameSettings stored;
    stored.MusicVolume = -5;
    stored.SfxVolume = -8;
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SettingsFileName, stored));
    std::vector<float> music, effects;
    // Installed before the menu opens, so that a call made while the controls are loading would be
    // recorded too and fail the check below. The first hook stays empty; music is the second and
    // effects the third.
    SettingsMenu::SetVolumeHooks(
        {{}, [&](float v) { music.push_back(v); }, [&](float v) { effects.push_back(v); }});
    OpenMenu();
    Engine::Slider* slider = Get<Engine::Slider>("Menu Canvas/Settings/Music");
    // Loading the controls is not a change.
    EXPECT_FLOAT_EQ(slider->value(), -5);
    EXPECT_FLOAT_EQ(Get<Engine::Slider>("Menu Canvas/Settings/Effects")->value(), -8);
    EXPECT_TRUE(music.empty());

    Press("Menu Canvas/Main/Settings");
    EXPECT_EQ(Selected(), "Music");
    Tap(Engine::Key::Left); // a tenth of the range down
    ASSERT_EQ(music.size(), 1u);
    // One key press lowers the value by 2.1, from -5 to -7.1, so the slider's range is 21 wide.
    EXPECT_NEAR(music.back(), -7.1f, 1e-4);
    Get<Engine::Toggle>("Menu Canvas/Settings/Auto Fire")->SetIsOn(true);
    EXPECT_EQ(events.back(), MainUIEvent::ToggleChange);
    // The slider and the toggle have both changed by now, yet the file must still hold the old
    // values until Back is pressed.
    EXPECT_FLOAT_EQ(SettingsOnDisk()->MusicVolume, -5);
    EXPECT_FALSE(SettingsOnDisk()->IsAutoFiring);
    // Moving the music must not reach the effects hook.
    EXPECT_TRUE(effects.empty());

    Press("Menu Canvas/Settings/Back");
    std::optional<GameSettings> saved = SettingsOnDisk();
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->MusicVolume, -7.1f, 1e-4);
    // Saving writes the whole record, so values the player did not touch have to come through
    // unchanged.
    EXPECT_FLOAT_EQ(saved->SfxVolume, -8);
    EXPECT_TRUE(saved->IsAutoFiring);
    EXPECT_FLOAT_EQ(saved->MasterVolume, stored.MasterVolume);
    EXPECT_TRUE(Shown("Menu Canvas/Main"));
}

TEST_F(MainMenuTest, KeysAndTouchesMoveBetweenScreensAndEachOpensWithItsFocus) {
    OpenMenu();
    EXPECT_TRUE(Shown("Menu Canvas/Main"));
    for (const char* screen : {"Levels", "Ships", "Settings", "Quit"})
        EXPECT_FALSE(Shown(std::string("Menu Canvas/") + screen)) << screen;
    // The first focus is Levels, although Start stands above it on the same canvas.
    EXPECT_EQ(Selected(), "Levels");

    Tap(Engine::Key::Down);
    EXPECT_EQ(Selected(), "Ships");
    Tap(Engine::Key::Return);
    EXPECT_TRUE(Shown("Menu Canvas/Ships"));
    EXPECT_FALSE(Shown("Menu Canvas/Main"));
    EXPECT_EQ(Selected(), "Accept");
    // Moving the focus announces nothing, so the one event comes from Return opening the screen.
    ASSERT_EQ(events.size(), 1u);

    // Back raises the press twice: once for leaving, once as the main canvas opens.
    events.clear();
    Touch("Menu Canvas/Ships/Back");
    EXPECT_TRUE(Shown("Menu Canvas/Main"));
    EXPECT_EQ(events, (std::vector<MainUIEvent>{MainUIEvent::ButtonPressed, MainUIEvent::ButtonPressed}));
    EXPECT_EQ(Selected(), "Levels");

    Touch("Menu Canvas/Main/Quit");
    EXPECT_TRUE(Shown("Menu Canvas/Quit"));
    // No has the focus when the dialog opens, so a Return pressed too quickly goes back to the
    // menu instead of quitting.
    EXPECT_EQ(Selected(), "No");
    Tap(Engine::Key::Return);
    EXPECT_TRUE(Shown("Menu Canvas/Main"));
    EXPECT_FALSE(Engine::Application::QuitRequested());
    Press("Menu Canvas/Main/Quit");
    Press("Menu Canvas/Quit/Dialog/Yes");
    EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST_F(MainMenuTest, MissingPiecesAreLoggedAndTheRestWorks) {
    // A small scene with two gaps: the canvas entry First has no activating button, and a QuitMenu
    // sits on an object without a MainMenu. Each gap must be logged once, and Second, listed after
    // the faulty entry, must still open from its button.
    Testing::BuildScene(R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Main", "components": [ { "type": "UIRect" } ], "children": [
              { "name": "Open", "components": [ { "type": "UIRect" }, { "type": "Image" }, { "type": "Button" } ] } ] },
          { "name": "First", "components": [ { "type": "UIRect" } ] },
          { "name": "Second", "components": [ { "type": "UIRect" } ] } ] },
      { "name": "Menu", "components": [ { "type": "MainMenu",
          "mainMenuCanvas": { "object": "Canvas/Main", "component": "UIRect" },
          "canvases": [ { "CanvasName": "First", "Canvas": { "object": "Canvas/First", "component": "UIRect" } },
                        { "CanvasName": "Second", "Canvas": { "object": "Canvas/Second", "component": "UIRect" },
                          "ActivatingButton": { "object": "Canvas/Main/Open", "component": "Button" } } ] } ] },
      { "name": "Stray", "components": [ { "type": "QuitMenu" } ] } ] })");
    Frame();
    // Canvas entries are numbered from 0, so index 0 is First.
    EXPECT_EQ(Testing::CountLogLines("MainMenu: You forgot to assign an activating button to canvas index "
                                     "number: 0 in the main menu."),
              1);
    EXPECT_EQ(
        Testing::CountLogLines("MainMenuSubMenu: was unable to find the main menu, please only apply sub "
                               "menu classes to an object which contains the main menu."),
        1);
    Press("Canvas/Main/Open");
    EXPECT_TRUE(Shown("Canvas/Second"));
    EXPECT_FALSE(Shown("Canvas/First"));
    EXPECT_FALSE(Shown("Canvas/Main"));
}

// One click on each kind of control does one thing: a button, an arrow, a toggle and a slider. The game
// manager wakes while the menu is still being built; it must find the menu's event system rather than add
// a second one that handles every press again.
TEST_F(MainMenuTest, OnePressOnEachKindOfControlActsOnce) {
    // Declared before the cases because the slider's check and the music hook both hold a
    // reference to it.
    std::vector<float> music;
    SettingsMenu::SetVolumeHooks({{}, [&](float v) { music.push_back(v); }, {}});
    // The way the control is used: a mouse click, a finger, or Return on the focused control.
    enum class By { Click, Tap, Submit };
    struct Case {
        const char* name;
        By by;
        const char* screen; // the main-canvas button that opens the control's screen, or null
        const char* control;
        std::size_t announced; // presses on the menu's event: one per step or change, none for the rest
        std::function<void()> check;
    };
    // A press handled twice would show in each check: two loading screens, Hornet instead of
    // Falcon, Hard instead of Normal, a toggle switched on and off again, or two calls to the
    // music hook. The start button and the slider raise nothing on the menu's event, hence their
    // 0.
    const Case cases[] = {
        {"start button", By::Click, nullptr, "Menu Canvas/Main/Start", 0,
         [] { EXPECT_EQ(CountOf<Orvane::LoadingScreen>(), 1); }},
        {"start button tapped", By::Tap, nullptr, "Menu Canvas/Main/Start", 0,
         [] { EXPECT_EQ(CountOf<Orvane::LoadingScreen>(), 1); }},
        {"start button submitted", By::Submit, nullptr, "Menu Canvas/Main/Start", 0,
         [] { EXPECT_EQ(CountOf<Orvane::LoadingScreen>(), 1); }},
        {"ship arrow tapped", By::Tap, "Menu Canvas/Main/Ships", "Menu Canvas/Ships/Next", 1,
         [] {
             EXPECT_TRUE(Shown("Menu Canvas/Ships/Avatars/Falcon"));
             EXPECT_FALSE(Shown("Menu Canvas/Ships/Avatars/Hornet"));
         }},
        {"ship arrow", By::Click, "Menu Canvas/Main/Ships", "Menu Canvas/Ships/Next", 1,
         [] {
             EXPECT_TRUE(Shown("Menu Canvas/Ships/Avatars/Falcon"));
             EXPECT_FALSE(Shown("Menu Canvas/Ships/Avatars/Hornet"));
         }},
        {"difficulty arrow", By::Click, "Menu Canvas/Main/Settings", "Menu Canvas/Settings/Difficulty/Next",
         1, [] { EXPECT_EQ(Get<Engine::Text>("Menu Canvas/Settings/Difficulty/Value")->text(), "Normal"); }},
        {"automatic fire toggle submitted", By::Submit, "Menu Canvas/Main/Settings",
         "Menu Canvas/Settings/Auto Fire", 1,
         [] { EXPECT_TRUE(Get<Engine::Toggle>("Menu Canvas/Settings/Auto Fire")->isOn()); }},
        {"automatic fire toggle", By::Click, "Menu Canvas/Main/Settings", "Menu Canvas/Settings/Auto Fire", 1,
         [] { EXPECT_TRUE(Get<Engine::Toggle>("Menu Canvas/Settings/Auto Fire")->isOn()); }},
        {"music slider", By::Click, "Menu Canvas/Main/Settings", "Menu Canvas/Settings/Music", 0,
         [&] {
             Engine::Slider* slider = Get<Engine::Slider>("Menu Canvas/Settings/Music");
             ASSERT_EQ(music.size(), 1u);
             EXPECT_FLOAT_EQ(music[0], slider->value());
             EXPECT_NEAR(slider->normalizedValue(), 0.5f, 0.01f); // clicked in its middle
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        GameSettings stored;
        // The click on the middle must really change the value; a slider already standing there
        // might report nothing.
        stored.MusicVolume = -40; // away from the middle of the slider
        ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SettingsFileName, stored));
        OpenMenu();
        EXPECT_EQ(CountOf<Engine::EventSystem>(), 1);
        if (c.screen) {
            // Opens the screen with a real click, so a second event system would already act on
            // this step too.
            Click(c.screen);
            ASSERT_FALSE(Shown("Menu Canvas/Main"));
        }
        // Both are cleared after the screen has opened, so only the use of the control itself is
        // counted.
        music.clear();
        events.clear();
        switch (c.by) {
        case By::Click:
            Click(c.control);
            break;
        case By::Tap:
            // This case is a finger on the screen. The helper named Tap is for keys.
            Touch(c.control);
            break;
        case By::Submit:
            // Puts the focus straight on the control, so the case does not depend on the order in
            // which the arrow keys move.
            Engine::EventSystem::Current()->SetSelectedGameObject(Object(c.control));
            Tap(Engine::Key::Return);
            break;
        }
        c.check();
        EXPECT_EQ(events.size(), c.announced);
    }
}

TEST_F(MainMenuTest, DownThenEnterFromTheFirstFocusOpensTheSubMenuUnderIt) {
    // The number is how many times Down is pressed from Levels: none stays on Levels, and four
    // reach Quit.
    const std::pair<int, const char*> cases[] = {
        {0, "Levels"}, {1, "Ships"}, {2, "Settings"}, {3, "Replays"}, {4, "Quit"}};
    for (auto [downs, screen] : cases) {
        SCOPED_TRACE(screen);
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        OpenMenu();
        // The counts below start from Levels, so another first focus would make them all point at
        // the wrong screen.
        ASSERT_EQ(Selected(), "Levels");
        for (int i = 0; i < downs; ++i)
            Tap(Engine::Key::Down);
        Tap(Engine::Key::Return);
        EXPECT_TRUE(Shown(std::string("Menu Canvas/") + screen));
        EXPECT_FALSE(Shown("Menu Canvas/Main"));
        EXPECT_EQ(CountOf<Orvane::LoadingScreen>(), 0); // the first level was not started
        // Exactly one event: the Downs are silent and Return acts once.
        EXPECT_EQ(events, std::vector<MainUIEvent>{MainUIEvent::ButtonPressed});
    }
}

// Down from the top of each screen visits every row in order, and Up comes back the same way.
TEST_F(MainMenuTest, FocusVisitsEveryRowOfEveryScreenInOrder) {
    // Leaves levels 1 and 2 open and three locked, so the Levels screen has both kinds to walk
    // through.
    SaveProgress({C, O, NA, NA, NA}, {300, 0, 0, 0, 0});
    struct Case {
        const char* opener; // the main-canvas button, or null for the main canvas itself
        std::vector<std::string> rows;
    };
    // In the settings the two rows called Previous are the input row and the difficulty row, in
    // that order. Both appear because Selected gives bare names.
    const Case cases[] = {
        {nullptr, {"Start", "Levels", "Ships", "Settings", "Replays", "Quit"}},
        {"Levels", {"Level 1", "Level 2", "Practice", "Back"}}, // locked levels are passed over
        {"Ships", {"Previous", "Accept", "Back"}},
        {"Settings", {"Music", "Effects", "Previous", "Previous", "Auto Fire", "Controls", "Back"}},
        {"Replays", {"Back"}}, // none saved: the one row says so and cannot be pressed
    };
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener ? c.opener : "Main");
        if (c.opener) Press(std::string("Menu Canvas/Main/") + c.opener);
        ASSERT_TRUE(Shown(std::string("Menu Canvas/") + (c.opener ? c.opener : "Main")));
        // Start from the top row.
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            Tap(Engine::Key::Up);
        // As many Ups as there are rows is one more than the longest way to the top, so this holds
        // from whichever row had the focus, and also shows that Up stays on the first row.
        ASSERT_EQ(Selected(), c.rows.front());
        std::vector<std::string> down{Selected()}, up;
        // Starts at 1 because the top row is already in the list: six rows take five Downs.
        for (std::size_t i = 1; i < c.rows.size(); ++i) {
            Tap(Engine::Key::Down);
            down.push_back(Selected());
        }
        Tap(Engine::Key::Down); // past the last row focus stays
        EXPECT_EQ(Selected(), c.rows.back());
        // The way up begins on the last row, which the extra Down must not have left.
        up.push_back(Selected());
        for (std::size_t i = 1; i < c.rows.size(); ++i) {
            Tap(Engine::Key::Up);
            up.push_back(Selected());
        }
        EXPECT_EQ(down, c.rows);
        EXPECT_EQ(up, std::vector<std::string>(c.rows.rbegin(), c.rows.rend()));
        // The cases share one menu, so each sub-menu has to be left before the next opener can be
        // used.
        if (c.opener) Tap(Engine::Key::Escape);
        ASSERT_TRUE(Shown("Menu Canvas/Main"));
    }
}

TEST_F(MainMenuTest, SidewaysFocusStaysInItsRow) {
    OpenMenu();
    Press("Menu Canvas/Main/Settings");
    // Each step starts from the focus the one before it left, beginning on Music. Down from
    // Input/Next must land on Difficulty/Next, in the same column, while Left and Right only move
    // between the two arrows of a row.
    const std::pair<Engine::Key, const char*> steps[] = {{Engine::Key::Down, "Effects"},
                                                         {Engine::Key::Down, "Input/Previous"},
                                                         {Engine::Key::Right, "Input/Next"},
                                                         {Engine::Key::Down, "Difficulty/Next"},
                                                         {Engine::Key::Left, "Difficulty/Previous"},
                                                         {Engine::Key::Up, "Input/Previous"}};
    for (auto [key, expected] : steps) {
        Tap(key);
        Engine::GameObject* g = Engine::EventSystem::Current()->currentSelectedGameObject();
        ASSERT_NE(g, nullptr);
        // Rows placed directly under Settings go by their own name; arrows get their row's name in
        // front, which tells the two Previous buttons apart.
        std::string name =
            g->Parent()->Name() == "Settings" ? g->Name() : g->Parent()->Name() + "/" + g->Name();
        EXPECT_EQ(name, expected);
    }
    Press("Menu Canvas/Settings/Back");
    Press("Menu Canvas/Main/Quit");
    EXPECT_EQ(Selected(), "No");
    // Yes stands to the left of No, and the sideways keys go there and back.
    Tap(Engine::Key::Left);
    EXPECT_EQ(Selected(), "Yes");
    Tap(Engine::Key::Right);
    EXPECT_EQ(Selected(), "No");
}

// Cancel (Escape, Backspace, the pad's east button) leaves any sub-menu as its back button does, settings
// saved; on the main canvas it does nothing.
TEST_F(MainMenuTest, CancelInASubMenuGoesBackToTheMainMenu) {
    // A const integer with a constant value can be read in a lambda without a capture. Without the
    // const, the pad's lambdas below would not compile.
    const std::int32_t pad = 3;
    struct Case {
        const char* screen;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"Levels", [] { Tap(Engine::Key::Escape); }},
        {"Ships", [] { Tap(Engine::Key::Backspace); }},
        {"Settings",
         [] {
             Frame([](Engine::Input& in) { in.SetGamepadButton(pad, Engine::GamepadButton::East, true); });
             Frame([](Engine::Input& in) { in.SetGamepadButton(pad, Engine::GamepadButton::East, false); });
         }},
        {"Quit", [] { Tap(Engine::Key::Escape); }},
    };
    // The input object is shared, so the pad is also disconnected again at the end of the test.
    Engine::Input::Instance().ConnectGamepad(pad);
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Press(std::string("Menu Canvas/Main/") + c.screen);
        ASSERT_TRUE(Shown(std::string("Menu Canvas/") + c.screen));
        Tap(Engine::Key::Down); // focus somewhere inside: Cancel does not depend on it
        // Cleared after the screen has opened, so the two presses expected below both come from
        // leaving it.
        events.clear();
        c.cancel();
        EXPECT_TRUE(Shown("Menu Canvas/Main"));
        EXPECT_FALSE(Shown(std::string("Menu Canvas/") + c.screen));
        EXPECT_EQ(Selected(), "Levels");
        EXPECT_EQ(events, (std::vector<MainUIEvent>{MainUIEvent::ButtonPressed, MainUIEvent::ButtonPressed}));
    }
    // This test stored no settings beforehand, so the file can only come from the menu.
    EXPECT_TRUE(SettingsOnDisk().has_value()); // leaving the settings wrote them, as back does
    EXPECT_FALSE(Engine::Application::QuitRequested());

    // On the main canvas there is nothing to go back to: Escape must neither announce a press nor
    // hide the canvas.
    events.clear();
    Tap(Engine::Key::Escape);
    EXPECT_TRUE(Shown("Menu Canvas/Main"));
    EXPECT_TRUE(events.empty());
    Engine::Input::Instance().DisconnectGamepad(pad);
}

} // namespace
