// The player's control bindings: changed, refused when two controls used together would share a key,
// kept in "Controls File.json", read back into the input and used; a broken file is kept aside.
#include "shell/ControlsRecord.h"
#include "shell/ShellFolder.h"

#include "platform/input/Input.h"
#include "shell/GameManager.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Engine::Control;
using Engine::ControlBindings;
using Engine::GamepadButton;
using Engine::Key;

// Tests the bindings below the screen: no menu is built, and the input is fed directly.
class ControlsRecordTest : public Testing::ShellFolder {
protected:
    void SetUp() override { ShellFolder::SetUp(); }
    // The input outlives the world, so a key still held, such as L in the load test, and changed
    // bindings are cleared here.
    void TearDown() override {
        Testing::ResetWorld();
        Engine::Input::Instance().ReleaseAll();
        Engine::Input::Instance().SetBindings(ControlBindings::Defaults());
        ShellFolder::TearDown();
    }
    std::filesystem::path ControlsFile() const { return SaveFolder() / "Controls File.json"; }

    // What the named button reads while `key` alone is held.
    static bool Fires(Engine::Input& in, Key key, Engine::NamedButton button) {
        in.BeginFeed();
        in.SetKey(key, true);
        in.EndFeed(1 / 60.f);
        // The button is read between two feeds, while the key is down; the second feed releases it
        // so the next call starts with no key held. No frame runs, so only the input itself is
        // tested.
        bool held = in.GetButton(button);
        in.BeginFeed();
        in.SetKey(key, false);
        in.EndFeed(1 / 60.f);
        return held;
    }
};

TEST_F(ControlsRecordTest, AConflictIsRefusedOnlyBetweenControlsUsedTogether) {
    // One binding tried on fresh defaults; refusedFor is the control already holding the key, or
    // nullopt when it is accepted.
    struct Case {
        Control control;
        Key key;
        std::optional<Control> refusedFor;
    };
    const Case cases[] = {
        {Control::Fire1, Key::Left, Control::HorizontalNegative},
        {Control::VerticalPositive, Key::Space, Control::Fire1},
        {Control::Pause, Key::D, Control::HorizontalPositive},
        {Control::Submit, Key::Escape, Control::Cancel},
        {Control::Pause, Key::Return, std::nullopt}, // play and menus do not meet
        {Control::Fire1, Key::Space, std::nullopt},  // its own key
        {Control::Fire1, Key::F, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ControlBindings::Label(c.control)) + " " + ControlBindings::KeyName(c.key));
        ControlBindings b = ControlBindings::Defaults();
        // BindKey returns the control that stands in the way, so nullopt means the key was bound:
        // Submit with Escape gives Cancel, Fire1 with F gives nullopt.
        EXPECT_EQ(b.BindKey(c.control, c.key), c.refusedFor);
        if (c.refusedFor)
            EXPECT_EQ(b, ControlBindings::Defaults()) << "a refused binding changed something";
        else
            EXPECT_EQ(b[c.control].keys[0], c.key);
    }
    ControlBindings b = ControlBindings::Defaults();
    EXPECT_EQ(b.BindPad(Control::Fire1, GamepadButton::DpadUp), Control::VerticalPositive);
    EXPECT_EQ(b.BindPad(Control::Fire1, GamepadButton::West), std::nullopt);
    // The pad slots shift as the keys do: South, RightTrigger becomes West, South. They hold the
    // button as int8_t, with -1 for an empty slot.
    EXPECT_EQ(b[Control::Fire1].pad[0], static_cast<std::int8_t>(GamepadButton::West));
    EXPECT_EQ(b[Control::Fire1].pad[1], static_cast<std::int8_t>(GamepadButton::South));
}

TEST_F(ControlsRecordTest, AChangedBindingIsSavedLoadedAndUsed) {
    Engine::Input& in = Engine::Input::Instance();
    Orvane::GameManager* manager = Orvane::GameManager::Instance(); // reads the (absent) file first
    ControlBindings changed = ControlBindings::Defaults();
    ASSERT_EQ(changed.BindKey(Control::Fire1, Key::F), std::nullopt);
    ASSERT_EQ(changed.BindKey(Control::HorizontalPositive, Key::L), std::nullopt);
    ASSERT_EQ(changed.BindPad(Control::Pause, GamepadButton::North), std::nullopt);
    // This changes only the input; SaveControls takes no argument and writes what the input holds.
    in.SetBindings(changed);
    manager->SaveControls();
    ASSERT_TRUE(std::filesystem::exists(ControlsFile()));
    const auto json = nlohmann::json::parse(Testing::ReadBytes(ControlsFile()));
    EXPECT_EQ(json["Fire1"]["keys"], nlohmann::json({"F", "Space"}));
    // Pause had East, Start: North goes in front and Start drops out.
    EXPECT_EQ(json["Pause"]["pad"], nlohmann::json({"North", "East"}));

    // A new run reads it when its manager is made.
    Testing::ResetWorld();
    // The bindings survive the world reset, so without this the comparison below would pass even
    // if the file were never read.
    in.SetBindings(ControlBindings::Defaults());
    Orvane::GameManager::Instance();
    EXPECT_EQ(in.Bindings(), changed);
    EXPECT_TRUE(Fires(in, Key::F, Engine::NamedButton::Fire1));
    EXPECT_TRUE(Fires(in, Key::Space, Engine::NamedButton::Fire1));
    EXPECT_FALSE(Fires(in, Key::Z, Engine::NamedButton::Fire1)) << "the key it replaced still fires";
    in.BeginFeed();
    in.SetKey(Key::L, true);
    in.EndFeed(1 / 60.f);
    // The rebound key drives the axis too, at its full value after one feed.
    EXPECT_EQ(in.GetAxis(Engine::NamedAxis::Horizontal), 1.0f);
}

TEST_F(ControlsRecordTest, ABrokenControlsFileIsKeptAsideAndTheDefaultsAreUsed) {
    // The first text is not JSON; the others parse but name something unknown, clash or list three
    // keys. One bad entry turns down the whole file.
    const char* broken[] = {
        "{not json",
        R"({"Fire1": {"keys": ["NoSuchKey"]}})",
        R"({"Jump": {"keys": ["J"]}})",
        R"({"Fire1": {"keys": ["Left"]}})", // shares Left with Horizontal -
        R"({"Fire1": {"keys": ["A", "B", "C"]}})",
        R"({"Fire1": {"pad": ["Trigger"]}})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // The folder is emptied so a file kept aside by an earlier case is not counted in this
        // one.
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        Testing::WriteBytes(ControlsFile(), text);
        Engine::Log::Clear();
        Testing::ResetWorld();
        Engine::Input::Instance().SetBindings({}); // nothing bound: the defaults must come from the manager
        Orvane::GameManager::Instance();
        EXPECT_EQ(Engine::Input::Instance().Bindings(), ControlBindings::Defaults());
        EXPECT_FALSE(std::filesystem::exists(ControlsFile()));
        // Exactly one file may be set aside, with the original bytes unchanged; rfind with
        // position 0 matches only at the start of the name.
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(SaveFolder()))
            if (entry.path().filename().string().rfind("Controls File.broken-", 0) == 0) {
                ++aside;
                EXPECT_EQ(Testing::ReadBytes(entry.path()), text);
            }
        EXPECT_EQ(aside, 1);
        int lines = 0;
        for (const std::string& line : Engine::Log::Lines())
            if (line.find("Controls File") != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(ControlsRecordTest, AFileWithSomeControlsKeepsTheOthersDefaults) {
    std::filesystem::create_directories(SaveFolder());
    Testing::WriteBytes(ControlsFile(), R"({"Fire1": {"keys": ["X"], "pad": []}})");
    Orvane::GameManager::Instance();
    const ControlBindings& b = Engine::Input::Instance().Bindings();
    EXPECT_EQ(b[Control::Fire1].keys[0], Key::X);
    // A listed array replaces the control's whole set: X alone leaves the second slot empty, not
    // the default Z, and an empty pad list leaves no button. Cancel is not in the file and keeps
    // its defaults.
    EXPECT_EQ(b[Control::Fire1].keys[1], Key::Unknown);
    EXPECT_EQ(b[Control::Fire1].pad[0], -1);
    EXPECT_EQ(b[Control::Cancel], ControlBindings::Defaults()[Control::Cancel]);
}

} // namespace
