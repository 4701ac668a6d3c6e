/*
 * Checks how the player's ship takes damage and dies: hits by enemy munitions, immunity after each
 * enabling, vitals worked out when it is built, and the life lost on destruction. The damage of a
 * munition is found by its name in the enemy pool, so ship, munition and pool have to stand in one
 * world. The ship starts out invincible, so a hit counts only after at least one frame has run.
 * The table tests reset the world for each row.
 */
#include "AgentTestSupport.h"

#include "agents/Player.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "pools/MunitionPoolEnemy.h"

using namespace Orvane;
using AgentTests::EventRecorder;
using Lines = std::vector<std::string>;

namespace {

class PlayerTest : public AgentTests::AgentTest {
protected:
    // The type entry is added here, so callers list only the fields they care about.
    Player* Ship(nlohmann::json fields) {
        fields["type"] = "Player";
        auto* object =
            Build({{{"name", "Ship"}, {"layer", ProjectLayers::Player}, {"components", {fields}}}});
        return object->GetComponent<Player>();
    }
};

TEST_F(PlayerTest, EnemyMunitionsHitByNameThroughTheEnemyMunitionPool) {
    const std::string noPool =
        "Player: The player is trying to despawn munition but is unable to because it can't "
        "find the munitionPoolEnemy. Munition was simply deactivated without being able to "
        "access it's damage value.";
    const std::string noEntry =
        "Player: Can't find the enemy munition data that just hit the player. Did you assign "
        "a munition layer to a non munition object? Or perhaps your munition was not pooled "
        "correctly.";
    // The ship starts at 10 health, so the 3 recorded for EnemyBullet leaves 7 and the 6 for
    // EnemyMissile leaves 4. A munition with no recorded damage, or with no pool to ask, hurts
    // nothing but is still taken out of play. The ship's own munition is ignored, and while the
    // ship is invincible the passthrough flag decides whether an enemy munition is absorbed or
    // flies on.
    struct Case {
        const char* what;
        bool pool;
        const char* name;
        int layer;
        bool invincible, passthrough;
        float healthAfter;
        bool munitionActive;
        std::string line;
    } cases[] = {
        {"known munition", true, "EnemyBullet", ProjectLayers::EnemyMunition, false, false, 7, false, ""},
        {"second kind", true, "EnemyMissile", ProjectLayers::EnemyMunition, false, false, 4, false, ""},
        {"unrecorded name", true, "Stray", ProjectLayers::EnemyMunition, false, false, 10, false, noEntry},
        {"no pool", false, "EnemyBullet", ProjectLayers::EnemyMunition, false, false, 10, false, noPool},
        {"own munition", true, "EnemyBullet", ProjectLayers::PlayerMunition, false, false, 10, true, ""},
        {"absorbed while invincible", true, "EnemyBullet", ProjectLayers::EnemyMunition, true, false, 10,
         false, ""},
        {"flies through while invincible", true, "EnemyBullet", ProjectLayers::EnemyMunition, true, true, 10,
         true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application::ResetWorld();
        Player* ship = Ship({{"health", 10}, {"isPassthroughWhenInvincible", c.passthrough}});
        nlohmann::json objects = {{{"name", c.name},
                                   {"layer", c.layer},
                                   {"components", {{{"type", "CircleCollider2D"}, {"isTrigger", true}}}}}};
        if (c.pool)
            objects.push_back(
                {{"name", "Enemy Munition Pool"}, {"components", {{{"type", "MunitionPoolEnemy"}}}}});
        Build(objects);
        if (c.pool) {
            // The damage the pool would have read from the munitions' templates as it filled.
            MunitionPoolEnemy::Instance()->IndexDamage("EnemyBullet", 3);
            MunitionPoolEnemy::Instance()->IndexDamage("EnemyMissile", 6);
        }
        Engine::Application::RunFrame(1 / 60.f); // the ship's spawn immunity ends
        // Set after that frame, so the row alone decides whether the ship is invincible when it is
        // hit.
        ship->SetIsInvincibleTrigger2(c.invincible);
        Engine::Log::Clear();

        Engine::GameObject* munition = Find(c.name);
        // The handler is called directly, without a physics step, so exactly one hit is measured.
        ship->OnTriggerEnter2D(*munition->GetComponent<Engine::Collider2D>());
        EXPECT_FLOAT_EQ(ship->CurrentVitals().Health(), c.healthAfter);
        EXPECT_EQ(munition->activeSelf(), c.munitionActive);
        // The ship's own lines; a munition the pool never made draws the pool's line about its queue too.
        Lines playerLines;
        for (const auto& line : Engine::Log::Lines())
            if (line.rfind("Player: ", 0) == 0) playerLines.push_back(line);
        EXPECT_EQ(playerLines, c.line.empty() ? Lines{} : Lines{c.line});
    }
}

TEST_F(PlayerTest, SpawnImmunityLastsItsTimeFromEveryEnabling) {
    struct Case {
        float immunity;
        float vulnerableAfter; // seconds of frames after which the ship can be hurt
    } cases[] = {{0, 1 / 60.f}, {0.5f, 0.55f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("immunity " + std::to_string(c.immunity));
        Engine::Application::ResetWorld();
        Player* ship = Ship({{"health", 10}, {"invincibilityTimeAfterSpawn", c.immunity}});
        EventRecorder recorder;
        recorder.Listen(*ship, {AgentEvent::Activation, AgentEvent::InvincibilityStart,
                                AgentEvent::InvincibilityEnd, AgentEvent::TakeHit});
        // Each row plays through two lives, since the immunity must start again with a later
        // enabling and not just with the first.
        for (int life = 0; life < 2; ++life) {
            SCOPED_TRACE("life " + std::to_string(life));
            // Enabling made it invincible (the first one before anyone listened).
            EXPECT_TRUE(ship->IsInvincible());
            // This hit falls within the immunity and must leave no trace; otherwise a TakeHit line
            // would come before InvincibilityEnd.
            ship->TakeHit(1);
            if (c.immunity > 0) {
                RunSeconds(c.immunity - 0.1f);
                EXPECT_TRUE(ship->IsInvincible());
                // With 0.5 s of immunity the first run stops at 0.4 s, still invincible, and this
                // one adds 0.15 s to reach 0.55 s.
                RunSeconds(c.vulnerableAfter - c.immunity + 0.1f);
            } else {
                Engine::Application::RunFrame(1 / 60.f);
            }
            EXPECT_FALSE(ship->IsInvincible());
            ship->TakeHit(1);
            // Activation is raised some time after the ship is built, so the recorder catches it
            // in the first life as well. Its h10 in the second life shows that the point lost in
            // the first was restored.
            Lines expected = {"Activation h10 s0", "InvincibilityEnd", "TakeHit"};
            if (life == 1) expected.insert(expected.begin(), "InvincibilityStart");
            EXPECT_EQ(recorder.TakeLines(), expected);
            ship->gameObject().SetActive(false);
            ship->gameObject().SetActive(true);
        }
    }
}

TEST_F(PlayerTest, VitalsComeFromTheCeilingsAndThePlayerFactor) {
    // The factor scales base values and ceilings alike: 80 of 100 at factor 2 gives 160 of 200. In
    // the last row the ceilings of 50 and 0 are raised to 100 and 20.
    struct Case {
        float health, maxHealth, shield, maxShield, factor;
        float max, full, maxShieldAfter, fullShield;
    } cases[] = {
        {100, 150, 20, 40, 1, 150, 100, 40, 20},
        {80, 100, 10, 10, 2, 200, 160, 20, 20},
        // A ceiling below the base value is raised to it.
        {100, 50, 20, 0, 1, 100, 100, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health) + " factor " + std::to_string(c.factor));
        Engine::Application::ResetWorld();
        MultiplierData factors;
        factors.PlayerVitalsMultiplier = c.factor;
        factors.EnemiesVitalsMultiplier = 7; // the other side's factor plays no part
        // The factors have to be in place before the ship is built: its vitals are read right
        // after building, with no frame in between.
        CurrentMultiplier::SetData(&factors);
        Player* ship = Ship({{"health", c.health},
                             {"maxHealth", c.maxHealth},
                             {"shield", c.shield},
                             {"maxShield", c.maxShield}});
        Vitals v = ship->CurrentVitals();
        EXPECT_FLOAT_EQ(v.MaxHealth(), c.max);
        EXPECT_FLOAT_EQ(v.FullHealth(), c.full);
        EXPECT_FLOAT_EQ(v.Health(), c.full);
        EXPECT_FLOAT_EQ(v.MaxShield(), c.maxShieldAfter);
        EXPECT_FLOAT_EQ(v.FullShield(), c.fullShield);
        EXPECT_FLOAT_EQ(v.Shield(), c.fullShield);
    }
}

TEST_F(PlayerTest, DestructionTakesALifeBeforeAnnouncingAndLeavingPlay) {
    Build({{{"name", "Level"},
            {"components", {{{"type", "Level"}, {"playerLives", 3}, {"playerMaxLives", 5}}}}}});
    Player* ship = Ship({{"health", 2}});
    // Ends the spawn immunity, without which the hit below would be ignored.
    Engine::Application::RunFrame(1 / 60.f);
    Lines seen;
    // The subscriber notes the state at the moment of the event, which pins the order: the life is
    // already gone while the ship is still active.
    ship->Subscribe(CoreDelegate::Function([&](const EventArgs*) {
                        seen.push_back("lives " + std::to_string(Level::Instance()->PlayerLives()) +
                                       " active " + std::to_string(ship->gameObject().activeSelf()));
                    }),
                    AgentEvent::Elimination);
    ship->TakeHit(5);
    EXPECT_EQ(seen, Lines{"lives 2 active 1"});
    EXPECT_FALSE(ship->gameObject().activeSelf());
    // Eliminating the ship again, now that it is inactive, must not cost another life.
    ship->Eliminate();
    EXPECT_EQ(Level::Instance()->PlayerLives(), 2);
}

} // namespace
