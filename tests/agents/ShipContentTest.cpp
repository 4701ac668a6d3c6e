// The ships the main menu offers, from the game's own content: each one whole in both scrolling
// directions, each one different to fly, and each one able to clear enemies in a real level.
#include "agents/Player.h"
#include "input/Autopilot.h"
#include "level/Level.h"
#include "movement/PlayerMover.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "shell/GameManager.h"
#include "spawning/SpawnerBase.h"
#include "support/TestWorld.h"
#include "weapons/Munition.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponMunitionPlayer.h"

#include "../platform/io/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Orvane;

namespace {

// What one stage of a weapon puts out per second, counted in damage.
float StageDamagePerSecond(const WeaponMunitionStage& stage) {
    if (!stage.MunitionTemplate) return 0;
    Engine::GameObject* shot = Engine::Instantiate(*stage.MunitionTemplate.Get());
    Munition* munition = shot->GetComponent<Munition>();
    float damage = munition ? munition->Damage() : 0;
    return stage.Rate * static_cast<float>(std::max(stage.BulletsNumber, 1)) * damage;
}

float ShipFirepower(Player& ship, int stage) {
    float sum = 0;
    for (const auto& slot : ship.MunitionWeapons())
        if (auto* weapon = dynamic_cast<WeaponMunitionPlayer*>(slot.Get()))
            if (stage < static_cast<int>(weapon->Stages().size()))
                sum += StageDamagePerSecond(weapon->Stages()[static_cast<std::size_t>(stage)]);
    return sum;
}

// The main menu's game manager, made from the menu scene as the game makes it, with its saves in a
// temporary folder.
class ShipContentTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::DataFolder::SetOverride(data.Path());
        OpenMenu();
    }
    void TearDown() override {
        Engine::Application::SetHooks({});
        ReleaseControls();
        WorldTest::TearDown();
        Engine::Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
        Engine::SceneManager::LoadBuildList();
        Engine::DataFolder::ClearOverride();
    }
    // The pilot's last stick and fire stay in the input until let go.
    static void ReleaseControls() {
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        input.SetScriptedAxis(Engine::NamedAxis::Horizontal, 0);
        input.SetScriptedAxis(Engine::NamedAxis::Vertical, 0);
        input.SetScriptedButton(Engine::NamedButton::Fire1, false);
        input.EndFeed(1.0f / 60);
    }
    // A fresh collision world too, so a run does not depend on what an earlier test left in it.
    void OpenMenu() {
        Testing::ResetWorld();
        Engine::Physics2D::World() = Engine::CollisionWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
        Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene("MainMenu"));
        ASSERT_TRUE(GameManager::IsInitialized());
        manager = GameManager::Instance();
    }

    Testing::TempFolder data;
    GameManager* manager = nullptr;
};

TEST_F(ShipContentTest, EveryShipOfferedFliesAndFiresStagedWeaponsInBothDirections) {
    const std::vector<PlayerSelection> selections = manager->PlayerSelections();
    ASSERT_EQ(selections.size(), 3u);
    struct Ship {
        std::string name;
        float speed, vitals;
        std::set<std::string> munitions;
    };
    std::vector<Ship> ships;
    for (const PlayerSelection& selection : selections) {
        for (bool horizontal : {false, true}) {
            const Engine::PrefabRef& shipTemplate = horizontal ? selection.Horizontal : selection.Vertical;
            ASSERT_TRUE(shipTemplate)
                << "a ship without a template for " << (horizontal ? "horizontal" : "vertical");
            SCOPED_TRACE(shipTemplate.Name());
            Engine::GameObject* object = Engine::Instantiate(*shipTemplate.Get());
            Player* player = object->GetComponent<Player>();
            ASSERT_NE(player, nullptr);
            PlayerMover* mover = object->GetComponent<PlayerMover>();
            ASSERT_NE(mover, nullptr);
            EXPECT_GT(mover->Speed(), 0);
            EXPECT_GT(mover->MaxSpeed(), mover->Speed()); // room for speed pickups
            EXPECT_NE(object->GetComponent<PlayerShooter>(), nullptr);

            // Something to see: a sprite on the ship or its body, with a size.
            Engine::SpriteRenderer* look = object->GetComponentInChildren<Engine::SpriteRenderer>();
            ASSERT_NE(look, nullptr);
            EXPECT_GT(look->Bounds().width, 0.5f);

            // Every weapon is a player weapon with stages that grow, placed at or ahead of the ship's
            // centre in the direction it flies.
            ASSERT_FALSE(player->MunitionWeapons().empty());
            std::set<std::string> munitions;
            for (const auto& slot : player->MunitionWeapons()) {
                auto* weapon = dynamic_cast<WeaponMunitionPlayer*>(slot.Get());
                ASSERT_NE(weapon, nullptr);
                EXPECT_EQ(static_cast<int>(weapon->Stages().size()), player->MaxWeaponsUpgradeStage() + 1)
                    << weapon->gameObject().Name();
                Engine::Vector3 at = weapon->transform().localPosition;
                EXPECT_GE(horizontal ? at.x : at.y, 0) << weapon->gameObject().Name();
                for (const WeaponMunitionStage& stage : weapon->Stages()) {
                    ASSERT_TRUE(stage.MunitionTemplate) << weapon->gameObject().Name();
                    munitions.insert(stage.MunitionTemplate.Name());
                }
            }
            ASSERT_GE(player->MaxWeaponsUpgradeStage(), 2);
            float previous = 0;
            for (int stage = 0; stage <= player->MaxWeaponsUpgradeStage(); ++stage) {
                float firepower = ShipFirepower(*player, stage);
                EXPECT_GT(firepower, previous) << "stage " << stage;
                previous = firepower;
            }

            const Vitals& v = player->CurrentVitals();
            if (!horizontal)
                ships.push_back(
                    {shipTemplate.Name(), mover->Speed(), v.FullHealth() + v.FullShield(), munitions});
            else {
                // The horizontal ship is the same ship turned: same handling, vitals and weapons.
                const Ship& vertical = ships.back();
                EXPECT_EQ(mover->Speed(), vertical.speed);
                EXPECT_EQ(v.FullHealth() + v.FullShield(), vertical.vitals);
                EXPECT_EQ(munitions, vertical.munitions);
            }
        }
    }
    // Three ships that fly differently, carry their own weapons, and stay in one range of toughness.
    std::set<float> speeds;
    float toughest = 0, frailest = 1e9f;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        speeds.insert(ships[i].speed);
        toughest = std::max(toughest, ships[i].vitals);
        frailest = std::min(frailest, ships[i].vitals);
        for (std::size_t j = i + 1; j < ships.size(); ++j)
            EXPECT_NE(ships[i].munitions, ships[j].munitions) << ships[i].name << " and " << ships[j].name;
    }
    EXPECT_EQ(speeds.size(), ships.size());
    EXPECT_LE(toughest, frailest * 1.5f);
    EXPECT_EQ(Engine::Log::Count(), 0u) << Engine::Log::Lines().front();
}

// The pilot flies each ship through the first level and the horizontal infinite level.
TEST_F(ShipContentTest, EachShipDestroysEnemiesInAVerticalAndAHorizontalLevel) {
    const std::size_t shipCount = manager->PlayerSelections().size();
    ASSERT_EQ(shipCount, 3u);
    for (const char* scene : {"Level1", "Infinite"}) {
        for (std::size_t i = 0; i < shipCount; ++i) {
            OpenMenu();
            manager->AssignSelectedPlayer(static_cast<int>(i));
            const PlayerSelection& chosen = manager->PlayerSelections()[i];
            // The chosen ship is told apart from the level's own by its handling.
            auto speedOf = [](const Engine::PrefabRef& ship) {
                Engine::GameObject* copy = Engine::Instantiate(*ship.Get());
                float speed = copy->GetComponent<PlayerMover>()->Speed();
                Engine::GameObject::Destroy(copy);
                return speed;
            };
            const float verticalSpeed = speedOf(chosen.Vertical),
                        horizontalSpeed = speedOf(chosen.Horizontal);
            Engine::Random::Seed(5);
            Autopilot pilot;
            Engine::Application::SetHooks({[&pilot] {
                                               Engine::Input& input = Engine::Input::Instance();
                                               input.BeginFeed();
                                               pilot.Feed(input);
                                               input.EndFeed(1.0f / 60);
                                           },
                                           {}});
            Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene(scene));
            Testing::RunSeconds(60);
            Engine::Application::SetHooks({});
            ReleaseControls();

            const Engine::PrefabRef& expected = Level::IsVertical() ? chosen.Vertical : chosen.Horizontal;
            SCOPED_TRACE(std::string(scene) + " with " + expected.Name());
            Player* ship = Level::Instance()->PlayerComp();
            ASSERT_NE(ship, nullptr);
            EXPECT_EQ(ship->gameObject().GetComponent<PlayerMover>()->Speed(),
                      Level::IsVertical() ? verticalSpeed : horizontalSpeed);
            const int kills = SpawnerBase::EnemiesDestroyed();
            RecordProperty(std::string(scene) + "_" + expected.Name(), kills);
            EXPECT_GE(kills, 5);
            EXPECT_EQ(Testing::CountLogLines("player mover"), 0);
        }
    }
}

} // namespace
