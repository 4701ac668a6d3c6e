/*
 * Loads the shipped enemy templates from the default content folder and checks that each one is
 * complete enough to play. Each template is instantiated, and its components, rewards and drops
 * are read from the copy. The content root is global, so the fixture saves it before the test and
 * restores it afterwards.
 */
#include "agents/EnemyDetonator.h"
#include "agents/Pickup.h"
#include "audio/SfxEnemy.h"
#include "core/ProjectConstants.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "weapons/EnemyShooter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvane;

namespace {

class EnemyContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetWorld();
        // Must be read before SetRoot replaces it, or TearDown would have nothing to go back to.
        previousRoot = Engine::Content::Root();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Log::Clear();
    }
    void TearDown() override {
        // The shipped copies go first, while the root they were loaded under is still set.
        Engine::Application::ResetWorld();
        Engine::Content::SetRoot(previousRoot);
    }
    std::string previousRoot;
};

// Every shipped opponent is an enemy worth destroying, on the enemies' layer, with sounds, and with drops
// the pickup pool can hold.
TEST_F(EnemyContentTest, ShippedEnemiesCarryRewardsDropsAndSounds) {
    struct Case {
        const char* path;
        bool shoots;
    } cases[] = {{"enemies/Drone", true},
                 {"enemies/Fighter", true},
                 {"enemies/Gunship", true},
                 {"enemies/Turret", true},
                 {"enemies/Detonator", false}};
    for (const Case& c : cases) {
        Engine::GameObject* copy = Engine::Instantiate(*Engine::Content::LoadTemplate(c.path));
        Enemy* enemy = copy->GetComponent<Enemy>();
        ASSERT_NE(enemy, nullptr) << c.path;
        EXPECT_EQ(copy->Layer(), ProjectLayers::Enemies) << c.path;
        EXPECT_GT(enemy->Score(), 0) << c.path;
        EXPECT_GT(enemy->Coins(), 0) << c.path;
        EXPECT_GT(enemy->DropRadius(), 0) << c.path;
        ASSERT_FALSE(enemy->Drops().empty()) << c.path;
        for (const Drop& drop : enemy->Drops()) {
            // Stops the test here, because the next line dereferences the template.
            ASSERT_TRUE(drop.PickupTemplate) << c.path;
            Engine::GameObject* pickup = Engine::Instantiate(*drop.PickupTemplate.Get());
            EXPECT_NE(pickup->GetComponent<Pickup>(), nullptr) << drop.PickupTemplate.Name();
        }
        EXPECT_NE(copy->GetComponent<SfxEnemy>(), nullptr) << c.path;
        // Checked in both directions: a shooter needs the component and at least one munition
        // weapon, and the Detonator must have neither.
        EXPECT_EQ(copy->GetComponent<EnemyShooter>() != nullptr, c.shoots) << c.path;
        EXPECT_EQ(c.shoots, !enemy->MunitionWeapons().empty()) << c.path;
    }
    EXPECT_NE(Engine::Instantiate(*Engine::Content::LoadTemplate("enemies/Detonator"))
                  ->GetComponent<EnemyDetonator>(),
              nullptr);
    // Covers all the loading above, so a template that loads with a complaint fails even if its
    // fields look right.
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

} // namespace
