#include "agents/EnemyDetonator.h"
#include "agents/Pickup.h"
#include "audio/SfxEnemy.h"
#include "core/ProjectConstants.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Instantiate.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "pools/EnemyPool.h"
#include "pools/PickupPool.h"
#include "support/TestWorld.h"
#include "weapons/EnemyShooter.h"

#include "../platform/io/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include <string>

using namespace Orvane;

namespace {

class EnemyContentTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    }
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

// The chance that one destroyed enemy drops each entry of its list: a list is a chain, so an entry can
// only fall when every entry before it fell.
std::vector<float> ChainedDropChances(const Enemy& enemy) {
    std::vector<float> chances;
    float previous = 1;
    for (const Drop& drop : enemy.Drops()) {
        // A roll from 0 to 99 drops when it is at most the chance.
        float own = std::clamp((std::floor(drop.DropChance) + 1) / 100.0f, 0.0f, 1.0f);
        previous *= own;
        chances.push_back(previous);
    }
    return chances;
}

// Every kind of pickup can be won in play: each level's enemies drop lives, speed and armour (and every
// other shipped pickup falls somewhere), and a life is a rare reward from a big enemy.
TEST_F(EnemyContentTest, EveryLevelDropsLivesSpeedAndArmourAndLivesAreRare) {
    Testing::TempFolder data;
    Engine::DataFolder::SetOverride(data.Path());
    std::set<std::string> droppedAnywhere;
    for (const char* scene : {"Level1", "Level2", "Infinite"}) {
        SCOPED_TRACE(scene);
        Testing::ResetWorld();
        Engine::Physics2D::World() = Engine::CollisionWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
        Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene(scene));
        Testing::RunFrames(1); // start-up fills the pools
        EnemyPool* enemies = EnemyPool::Instance();
        PickupPool* pickups = PickupPool::Instance();
        ASSERT_NE(enemies, nullptr);
        ASSERT_NE(pickups, nullptr);

        std::map<PickupType, float> bestChance; // of any one enemy of the level
        for (const auto& [name, agent] : enemies->EnemyByName()) {
            auto* enemy = dynamic_cast<Enemy*>(agent.Get());
            if (!enemy) continue;
            const std::vector<float> chances = ChainedDropChances(*enemy);
            for (std::size_t i = 0; i < chances.size(); ++i) {
                const Drop& drop = enemy->Drops()[i];
                ASSERT_TRUE(drop.PickupTemplate) << name;
                const std::string pickupName = drop.PickupTemplate.Name();
                droppedAnywhere.insert(pickupName.substr(pickupName.rfind('/') + 1));
                Engine::GameObject* master =
                    pickups->FindGoClone(pickupName.substr(pickupName.rfind('/') + 1));
                ASSERT_NE(master, nullptr) << pickupName << " is not in the pickup pool";
                for (const PickupEffect& effect : master->GetComponent<Pickup>()->PickupEffects()) {
                    bestChance[effect.Type()] = std::max(bestChance[effect.Type()], chances[i]);
                    if (effect.Type() != PickupType::Lives || chances[i] <= 0) continue;
                    // Lives come from the big enemies only, and seldom.
                    Engine::GameObject* copy = enemies->Spawn(name);
                    ASSERT_NE(copy, nullptr) << name;
                    const Vitals v = copy->GetComponent<Enemy>()->CurrentVitals();
                    EXPECT_GE(v.FullHealth() + v.FullShield(), 10) << name << " drops a life";
                    EXPECT_LE(chances[i], 0.1f) << name << " drops a life";
                    copy->GetComponent<Enemy>()->Despawn();
                }
            }
        }
        for (PickupType kind : {PickupType::Lives, PickupType::SpeedChange, PickupType::HealthUpgrade,
                                PickupType::ShieldUpgrade})
            EXPECT_GT(bestChance[kind], 0.02f) << "pickup type " << static_cast<int>(kind);
    }
    for (const auto& file : std::filesystem::directory_iterator(ORVANE_DEFAULT_CONTENT "/templates/pickups"))
        EXPECT_TRUE(droppedAnywhere.count(file.path().stem().string()))
            << file.path().stem() << " is dropped by no enemy of any level";
    Engine::DataFolder::ClearOverride();
    Testing::ResetWorld();
    Engine::SceneManager::LoadBuildList(); // the fixtures' list again, for the tests that follow
}

} // namespace
