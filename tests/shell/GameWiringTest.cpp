/*
 * Checks that WireGameHooks fills four groups of hooks and that the fixture restores them between
 * tests. The hooks are shared static state, and TakeAll reads them by swapping in empty ones, so
 * each look also clears them.
 */
#include "shell/GameWiring.h"
#include "input/InputHandler.h"
#include "shell/GameManager.h"
#include "shell/SettingsMenu.h"
#include "support/Hooks.h"
#include "weapons/Weapon.h"

namespace {

using Orvane::GameManager;
using Orvane::InputHandler;
using Orvane::SettingsMenu;
using Orvane::Weapon;

// Empties every game hook and returns whether each one was set before.
struct Installed {
    bool volumes, firingSound, eventSystem, levelUI;
};
Installed TakeAll() {
    auto volumes = SettingsMenu::SetVolumeHooks({});
    auto firing = Weapon::SetFiringSoundPlayer(nullptr);
    auto events = GameManager::SetEventSystemHooks({});
    auto ui = InputHandler::SetLevelUIHooks({});
    // A group counts as set only when all its listed hooks are: find without select gives
    // eventSystem false.
    return {volumes.master && volumes.music && volumes.soundFX, firing != nullptr,
            events.find && events.select,
            ui.find && ui.virtualJoyStick && ui.virtualFire1Button && ui.setActiveVirtualControls};
}

class GameWiringTest : public Testing::HooksTest {};

TEST_F(GameWiringTest, WiringInstallsEveryHookThatNothingElseInstalls) {
    // The first call drops what the fixture installed; the second proves the hooks are now empty,
    // so whatever is found after wiring came from WireGameHooks.
    TakeAll();
    Installed none = TakeAll();
    EXPECT_FALSE(none.volumes || none.firingSound || none.eventSystem || none.levelUI);

    Orvane::WireGameHooks();
    Installed wired = TakeAll();
    EXPECT_TRUE(wired.volumes);
    EXPECT_TRUE(wired.firingSound);
    EXPECT_TRUE(wired.eventSystem);
    EXPECT_TRUE(wired.levelUI);
}

// Every test starts wired, whatever the test before it swapped; the next one finds them again.
TEST_F(GameWiringTest, TheFixtureStartsEachTestWiredAndPutsSwappedHooksBack) {
    Installed atStart = TakeAll();
    EXPECT_TRUE(atStart.volumes && atStart.firingSound && atStart.eventSystem && atStart.levelUI);

    // TakeAll has just emptied the hooks, so only TearDown can have refilled them. The framework
    // calls it again after the body, so it must bear running twice.
    TearDown();
    Installed restored = TakeAll();
    EXPECT_TRUE(restored.volumes && restored.firingSound && restored.eventSystem && restored.levelUI);
}

} // namespace
