// The Controls screen as a player uses it: a row pressed, then a key, binds it and saves the file; a key of
// another control in play is refused with a message and changes nothing; the reset brings the defaults back.
#include "shell/ControlsMenu.h"
#include "shell/ShellFolder.h"

#include "platform/app/Application.h"
#include "platform/content/Assets.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/LayoutCheck.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <utility>

namespace {

using Engine::Control;
using Engine::ControlBindings;
using Engine::Key;

// Builds the main menu from the default content and presses its way to the Controls screen, so
// each test starts where a player would, on a portrait 540 by 960 screen.
class ControlsMenuTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Graphics::SetScreenSize(540, 960);
        std::ifstream file(ORVANE_DEFAULT_CONTENT "/scenes/MainMenu.json");
        Testing::BuildScene(std::string(std::istreambuf_iterator<char>(file), {}));
        Frame();
        Press("Menu Canvas/Main/Settings");
        Press("Menu Canvas/Settings/Controls");
    }
    // The input, its bindings and the screen size outlive the world, so they are put back here;
    // otherwise a key rebound in one test would change the next.
    void TearDown() override {
        Engine::Input::Instance().ReleaseAll();
        Frame();
        Testing::ResetWorld();
        Engine::Input::Instance().SetBindings(ControlBindings::Defaults());
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        ShellFolder::TearDown();
    }

    static Engine::GameObject* Object(const std::string& path) {
        return Engine::SceneManager::GetActiveScene().Find(path);
    }
    // Feeds at most one key and runs the frame. With a key it runs two frames, one with the key
    // held and one with it released; without a key it runs one.
    static void Frame(Key down = Key::Unknown) {
        Engine::Input& in = Engine::Input::Instance();
        in.BeginFeed();
        if (down != Key::Unknown) in.SetKey(down, true);
        in.EndFeed(1 / 60.f);
        Engine::Application::RunFrame(1 / 60.f);
        // The release gets a feed and a frame of its own, so the same key given to the next call
        // reads as a new press.
        if (down != Key::Unknown) {
            in.BeginFeed();
            in.SetKey(down, false);
            in.EndFeed(1 / 60.f);
            Engine::Application::RunFrame(1 / 60.f);
        }
    }
    static void Press(const std::string& path) {
        Engine::GameObject* g = Object(path);
        ASSERT_NE(g, nullptr) << path;
        // Presses the button directly, with no key or pointer fed in, so no key is down when a row
        // starts waiting for one.
        g->GetComponent<Engine::Button>()->Press();
        Frame();
    }
    // The row's two lines, name and bindings, read as one.
    static std::string Row(const char* id) {
        const std::string row = std::string("Menu Canvas/Controls/Scroll/Content/") + id;
        Engine::GameObject* name = Object(row + "/Label");
        Engine::GameObject* keys = Object(row + "/Bindings");
        // A row that is not there gives a string that matches no expected row, so the comparison
        // fails instead of reading a null object.
        if (!name || !keys) return "(none)";
        return name->GetComponent<Engine::Text>()->text() + " \u00b7 " +
               keys->GetComponent<Engine::Text>()->text();
    }
    static Orvane::ControlsMenu* Menu() { return Object("Main Menu")->GetComponent<Orvane::ControlsMenu>(); }
    std::filesystem::path ControlsFile() const { return SaveFolder() / "Controls File.json"; }
};

TEST_F(ControlsMenuTest, ARowThenAKeyBindsItAndSavesTheFile) {
    ASSERT_TRUE(Object("Menu Canvas/Controls")->activeInHierarchy());
    EXPECT_FALSE(Object("Menu Canvas/Settings")->activeInHierarchy());
    EXPECT_EQ(Row("Fire1"), "Fire1 \u00b7 Space, Z \u00b7 South, RightTrigger");
    Press("Menu Canvas/Controls/Scroll/Content/Fire1");
    ASSERT_EQ(Menu()->Capturing(), Control::Fire1);
    Frame(Key::F);
    EXPECT_EQ(Menu()->Capturing(), std::nullopt);
    // A new key takes the first slot, the old first moves to the second and the old second drops
    // out: Space, Z becomes F, Space. The pad buttons are kept.
    EXPECT_EQ(Row("Fire1"), "Fire1 \u00b7 F, Space \u00b7 South, RightTrigger");
    EXPECT_EQ(Engine::Input::Instance().Bindings()[Control::Fire1].keys[0], Key::F);
    ASSERT_TRUE(std::filesystem::exists(ControlsFile()));
    EXPECT_EQ(nlohmann::json::parse(Testing::ReadBytes(ControlsFile()))["Fire1"]["keys"],
              nlohmann::json({"F", "Space"}));

    // Escape while a key is awaited is the key, not a way out of the screen.
    Press("Menu Canvas/Controls/Scroll/Content/Cancel");
    // Q takes the first slot, so finding Escape there afterwards can only come from the second
    // capture.
    Frame(Key::Q);
    EXPECT_EQ(Engine::Input::Instance().Bindings()[Control::Cancel].keys[0], Key::Q);
    Press("Menu Canvas/Controls/Scroll/Content/Cancel");
    Frame(Key::Escape);
    EXPECT_TRUE(Object("Menu Canvas/Controls")->activeInHierarchy());
    EXPECT_EQ(Engine::Input::Instance().Bindings()[Control::Cancel].keys[0], Key::Escape);
}

TEST_F(ControlsMenuTest, AKeyThatAlsoMovesOrPressesTheFocusOnlyBecomesTheBinding) {
    // A row pressed from the keyboard: the next key is the binding and nothing else, even one that moves
    // the focus or presses the focused row.
    Engine::EventSystem* system = Engine::EventSystem::Current();
    ASSERT_NE(system, nullptr);
    Engine::GameObject* fire = Object("Menu Canvas/Controls/Scroll/Content/Fire1");
    system->SetSelectedGameObject(fire);
    Frame(Key::Return);
    ASSERT_EQ(Menu()->Capturing(), Control::Fire1);
    // If this Return also pressed the focused row, a new capture would begin and Capturing would
    // not be empty.
    Frame(Key::Return);
    EXPECT_EQ(Menu()->Capturing(), std::nullopt) << "the key pressed the row again";
    EXPECT_EQ(Engine::Input::Instance().Bindings()[Control::Fire1].keys[0], Key::Return);

    // Return is now Fire1's own key and still presses the focused row, so it opens the next
    // capture.
    Frame(Key::Return);
    ASSERT_EQ(Menu()->Capturing(), Control::Fire1);
    Frame(Key::Down); // Vertical -'s own key: refused, and the focus stays
    EXPECT_EQ(Menu()->Capturing(), std::nullopt);
    EXPECT_NE(Menu()->Message().find("Down is already Vertical -"), std::string::npos) << Menu()->Message();
    EXPECT_EQ(system->currentSelectedGameObject(), fire);
    // Once the key is taken the keys move the focus again.
    Frame(Key::Down);
    // The same key that was refused now moves the focus, so only the key given during a capture is
    // held back from it.
    EXPECT_NE(system->currentSelectedGameObject(), fire);
    EXPECT_EQ(Menu()->Capturing(), std::nullopt);
}

TEST_F(ControlsMenuTest, TheLongestRowsAndMessageStayOnTheScreen) {
    // The longest names there are: a pad's shoulder buttons on the controls with the longest labels.
    ASSERT_TRUE(Menu()->Bind(Control::HorizontalPositive, Key::Unknown,
                             static_cast<int>(Engine::GamepadButton::RightShoulder)));
    // Each call sets one kind of binding: -1 stands for no pad button, as Key::Unknown above
    // stands for no key.
    ASSERT_TRUE(Menu()->Bind(Control::HorizontalPositive, Key::KeypadEnter, -1));
    // RightShoulder was given to Horizontal + just above, so this is refused and leaves the long
    // message on the screen for the layout check.
    ASSERT_FALSE(Menu()->Bind(Control::VerticalNegative, Key::Unknown,
                              static_cast<int>(Engine::GamepadButton::RightShoulder)));
    EXPECT_EQ(Menu()->Message(), "RightShoulder is already Horizontal +; nothing changed");
    for (auto [width, height] : {std::pair{540, 960}, {400, 900}, {1280, 720}}) {
        Engine::Graphics::SetScreenSize(width, height);
        // The frame lets the layout follow the new size before it is measured.
        Frame();
        // Each fault is added as a failure without stopping, so one run reports all three sizes.
        for (const std::string& fault :
             Testing::LayoutFaults(*Object("Menu Canvas/Controls"), {Testing::ScreenBounds()}))
            ADD_FAILURE() << width << "x" << height << ": " << fault;
    }
}

TEST_F(ControlsMenuTest, AConflictIsRefusedOnScreenAndResetBringsTheDefaultsBack) {
    Press("Menu Canvas/Controls/Scroll/Content/Fire1");
    Frame(Key::Left);
    EXPECT_NE(Menu()->Message().find("Left is already Horizontal -"), std::string::npos) << Menu()->Message();
    EXPECT_EQ(Engine::Input::Instance().Bindings(), ControlBindings::Defaults());
    EXPECT_FALSE(std::filesystem::exists(ControlsFile())) << "a refused key was saved";

    Press("Menu Canvas/Controls/Scroll/Content/Pause");
    Frame(Key::P);
    // Without a real change here the reset below would pass even if it did nothing.
    ASSERT_NE(Engine::Input::Instance().Bindings(), ControlBindings::Defaults());
    Press("Menu Canvas/Controls/Reset");
    EXPECT_EQ(Engine::Input::Instance().Bindings(), ControlBindings::Defaults());
    EXPECT_EQ(Row("Pause"), "Pause \u00b7 Escape, Backspace \u00b7 East, Start");
    Orvane::ControlsRecord saved;
    std::string error;
    // The reset leaves a file holding the defaults, not a missing one, and the record's own reader
    // must accept it.
    ASSERT_TRUE(saved.ReadJson(nlohmann::ordered_json::parse(Testing::ReadBytes(ControlsFile())), error))
        << error;
    EXPECT_EQ(saved.bindings, ControlBindings::Defaults());
}

} // namespace
