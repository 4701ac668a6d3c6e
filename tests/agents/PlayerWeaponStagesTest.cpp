// The ship's weapon upgrades reach its weapons: the shipped ship, cloned into a bare level.
#include "agents/Player.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"
#include "weapons/WeaponMunitionPlayer.h"

#include <vector>

using namespace Orvane;

using PlayerWeaponStages = Testing::WorldTest;

// Builds a level with nothing but a Level component that names the ship's template, runs frames
// until the ship is in the world, then moves its upgrade stage up, past the end and back down,
// reading the stage from each weapon after every step.
TEST_F(PlayerWeaponStages, UpgradesAndDowngradesSetEveryMunitionWeaponsStage) {
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Testing::BuildScene(R"({"objects": [
        {"name": "Level", "components": [{"type": "Level", "playerLives": 1, "playerMaxLives": 1,
            "playerComp": {"template": "ships/Arrow"}}]}]})");
    Testing::RunFrames(2);
    Player* ship = Engine::World::FindObjectOfType<Player>();
    ASSERT_NE(ship, nullptr);
    std::vector<WeaponMunitionPlayer*> weapons;
    ship->gameObject().GetComponentsInChildren(weapons);
    // Two empty lists would compare equal below, so weapons must have been found first.
    ASSERT_GE(weapons.size(), 2u);
    auto stages = [&] {
        std::vector<int> out;
        for (auto* w : weapons)
            out.push_back(w->StageIndex());
        return out;
    };
    EXPECT_EQ(stages(), std::vector<int>(weapons.size(), 0));
    ship->UpgradeWeapons(1);
    EXPECT_EQ(stages(), std::vector<int>(weapons.size(), 1));
    ship->UpgradeWeapons(5); // past the ship's last stage: held at it
    EXPECT_EQ(stages(), std::vector<int>(weapons.size(), ship->MaxWeaponsUpgradeStage()));
    // Surplus upgrades are dropped, not saved up: a stored 1 + 5 = 6 would still sit at the last
    // stage after one downgrade.
    ship->UpgradeWeapons(-1);
    EXPECT_EQ(stages(), std::vector<int>(weapons.size(), ship->MaxWeaponsUpgradeStage() - 1));
}
