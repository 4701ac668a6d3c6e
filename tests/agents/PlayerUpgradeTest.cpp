/*
 * Exercises the ship's own upgrade methods directly, without pickups: healing, higher full values,
 * weapon and visual stages, added immunity and speed. A test builds its ship through the fixture's
 * Ship(), which also attaches the recorder, then calls a method and compares the resulting values
 * and the event lines. Where a request is clamped to a range, the tests also pin down whether it
 * is still announced, which differs between the methods. The last test checks that switching the
 * ship off and on brings back its starting values.
 */
#include "AgentTestSupport.h"

#include "agents/Player.h"
#include "level/CurrentMultiplier.h"
#include "movement/PlayerMover.h"
#include "platform/app/Application.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/input/Input.h"

#include <sstream>

using namespace Orvane;
using AgentTests::EventRecorder;
using Lines = std::vector<std::string>;

namespace {

// A ship whose current health and shield a test can set directly: damage always eats the shield first,
// so it cannot reach every starting point.
class WoundedPlayer : public Player {
    ENGINE_COMPONENT(WoundedPlayer)
public:
    // Changes only the current values; the full ones stay as the ship's fields set them.
    void SetCurrent(float currentHealth, float currentShield) {
        currentVitals.SetHealth(currentHealth);
        currentVitals.SetShield(currentShield);
    }
};
// Ship() asks for the component by this name in its JSON, so the type has to be registered.
ENGINE_REGISTER_COMPONENT(WoundedPlayer);

const std::initializer_list<AgentEvent> pickupEvents = {
    AgentEvent::Heal,           AgentEvent::HealHealth,
    AgentEvent::HealShield,     AgentEvent::HealthUpgrade,
    AgentEvent::ShieldUpgrade,  AgentEvent::InvincibilityPickup,
    AgentEvent::WeaponsUpgrade, AgentEvent::WeaponsDowngrade,
    AgentEvent::VisualUpgrade,  AgentEvent::VisualDowngrade,
    AgentEvent::SpeedChange};

std::string VitalsText(const Vitals& v) {
    std::ostringstream text;
    text << "h" << v.Health() << "/" << v.FullHealth() << " s" << v.Shield() << "/" << v.FullShield();
    return text.str();
}

class PlayerUpgradeTest : public AgentTests::AgentTest {
protected:
    // With `mover`, the ship also has a player mover of speed 4 up to 8.
    WoundedPlayer* Ship(nlohmann::json fields, bool mover = false) {
        fields["type"] = "WoundedPlayer";
        nlohmann::json components = {fields};
        if (mover) components.push_back({{"type", "PlayerMover"}, {"speed", 4}, {"maxSpeed", 8}});
        auto* object =
            Build({{{"name", "Ship"}, {"layer", ProjectLayers::Player}, {"components", components}}});
        auto* ship = object->GetComponent<WoundedPlayer>();
        // The recorder is attached after the object is built, so nothing raised during building
        // appears in its lines.
        recorder.Listen(*ship, pickupEvents);
        return ship;
    }
    EventRecorder recorder;
};

TEST_F(PlayerUpgradeTest, HealingFillsHealthThenSpillsIntoTheShield) {
    enum Op { Heal, FillHealth, FillShield };
    // From 60 of 100 health, a heal of 50 uses 40 to fill health and puts the other 10 into the
    // shield, which goes from 10 to 20. From 90 health and 45 shield it has 40 left over, but the
    // shield takes only 5 and the rest is lost. An event is expected only if a value changed.
    struct Case {
        const char* what;
        float health, fullShield; // full health is 100
        float h, s;               // before the call
        Op op;
        float amount;
        std::string after;
        Lines events;
    } cases[] = {
        {"overflow into the shield", 100, 50, 60, 10, Heal, 50, "h100/100 s20/50", {"Heal"}},
        {"overflow clamped to the full shield", 100, 50, 90, 45, Heal, 50, "h100/100 s50/50", {"Heal"}},
        {"fits into health", 100, 50, 60, 10, Heal, 20, "h80/100 s10/50", {"Heal"}},
        {"all full: nothing", 100, 50, 100, 50, Heal, 10, "h100/100 s50/50", {}},
        {"health full: all to the shield", 100, 50, 100, 40, Heal, 30, "h100/100 s50/50", {"Heal"}},
        {"no shield to spill into", 100, 0, 60, 0, Heal, 50, "h100/100 s0/0", {"Heal"}},
        {"fill health when full", 100, 50, 100, 10, FillHealth, 30, "h100/100 s10/50", {}},
        {"fill health does not spill", 100, 50, 90, 10, FillHealth, 30, "h100/100 s10/50", {"HealHealth"}},
        {"fill shield", 100, 50, 60, 40, FillShield, 30, "h60/100 s50/50", {"HealShield"}},
        {"fill shield when full", 100, 50, 60, 50, FillShield, 30, "h60/100 s50/50", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application::ResetWorld();
        recorder.lines.clear();
        WoundedPlayer* ship = Ship({{"health", c.health}, {"shield", c.fullShield}});
        // No frame has run, so the ship is still in its spawn immunity; healing works regardless.
        ship->SetCurrent(c.h, c.s);
        switch (c.op) {
        case Heal:
            ship->Heal(c.amount);
            break;
        case FillHealth:
            ship->FillHealth(c.amount);
            break;
        case FillShield:
            ship->FillShield(c.amount);
            break;
        }
        EXPECT_EQ(VitalsText(ship->CurrentVitals()), c.after);
        EXPECT_EQ(recorder.TakeLines(), c.events);
    }
}

TEST_F(PlayerUpgradeTest, UpgradesRaiseTheFullValuesUpToTheScaledCeiling) {
    // An upgrade lifts the full value and leaves the current one alone: 100 of 100 plus 30 reads
    // h100/130, and the next 30 stops at the ceiling of 150. From 140 the first 20 already reaches
    // 150, so the second raises no event. The full shield goes from 20 to 35 and then to 40 rather
    // than 50.
    struct Case {
        const char* what;
        float factor, health, maxHealth, shield, maxShield;
        bool shieldUpgrade;
        float amount;
        std::string afterFirst, afterSecond; // two upgrades in a row
        Lines events;
        // The ceiling the ship should report afterwards, which is the configured maximum times the
        // factor; upgrades do not move it.
        float scaledCeiling;
    } cases[] = {
        {"health to its ceiling, then no more",
         1,
         140,
         150,
         0,
         0,
         false,
         20,
         "h140/150 s0/0",
         "h140/150 s0/0",
         {"HealthUpgrade"},
         150},
        {"health in two steps",
         1,
         100,
         150,
         0,
         0,
         false,
         30,
         "h100/130 s0/0",
         "h100/150 s0/0",
         {"HealthUpgrade", "HealthUpgrade"},
         150},
        // The factor lifts full health past the unscaled ceiling, so no upgrade ever applies.
        {"factor 2 above the editor ceiling",
         2,
         80,
         100,
         0,
         0,
         false,
         20,
         "h160/160 s0/0",
         "h160/160 s0/0",
         {},
         200},
        {"shield",
         1,
         100,
         100,
         20,
         40,
         true,
         15,
         "h100/100 s20/35",
         "h100/100 s20/40",
         {"ShieldUpgrade", "ShieldUpgrade"},
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application::ResetWorld();
        recorder.lines.clear();
        MultiplierData factors;
        factors.PlayerVitalsMultiplier = c.factor;
        // Must come before Ship(), since the vitals are worked out when the ship is built.
        CurrentMultiplier::SetData(&factors);
        WoundedPlayer* ship = Ship({{"health", c.health},
                                    {"maxHealth", c.maxHealth},
                                    {"shield", c.shield},
                                    {"maxShield", c.maxShield}});
        auto upgrade = [&] {
            if (c.shieldUpgrade)
                ship->UpgradeShield(c.amount);
            else
                ship->UpgradeHealth(c.amount);
        };
        upgrade();
        EXPECT_EQ(VitalsText(ship->CurrentVitals()), c.afterFirst);
        upgrade();
        EXPECT_EQ(VitalsText(ship->CurrentVitals()), c.afterSecond);
        EXPECT_EQ(recorder.TakeLines(), c.events);
        const Vitals v = ship->CurrentVitals();
        EXPECT_FLOAT_EQ(c.shieldUpgrade ? v.MaxShield() : v.MaxHealth(), c.scaledCeiling);
    }
}

TEST_F(PlayerUpgradeTest, StageChangesStayInRangeAndAnnounceTheRequestedDirection) {
    // The steps build on each other, starting from stage 2: 2 + 5 is capped to 3, 3 - 10 is
    // floored to 0, and the last step ends at 1. The event follows the sign of the request,
    // whether or not the stage moved; only a request of 0 is silent.
    struct Step {
        int amount;
        int stageAfter;
        Lines weaponEvents;
    } steps[] = {
        {5, 3, {"WeaponsUpgrade"}},     // capped at the maximum
        {5, 3, {"WeaponsUpgrade"}},     // already at the maximum: the event follows the request
        {-10, 0, {"WeaponsDowngrade"}}, // floored at 0
        {0, 0, {}},
        {-1, 0, {"WeaponsDowngrade"}},
        {1, 1, {"WeaponsUpgrade"}},
    };
    WoundedPlayer* ship = Ship({{"health", 10},
                                {"weaponsUpgradeStage", 2},
                                {"maxWeaponsUpgradeStage", 3},
                                {"visualUpgradeStage", 2},
                                {"maxVisualUpgradeStage", 3}});
    ASSERT_EQ(ship->CurrentWeaponsUpgradeStage(), 2);
    ASSERT_EQ(ship->CurrentVisualUpgradeStage(), 2);
    for (const Step& s : steps) {
        SCOPED_TRACE("amount " + std::to_string(s.amount));
        ship->UpgradeWeapons(s.amount);
        EXPECT_EQ(ship->CurrentWeaponsUpgradeStage(), s.stageAfter);
        EXPECT_EQ(recorder.TakeLines(), s.weaponEvents);
        // Both kinds of stage start at 2 with a maximum of 3, so one expected stage serves for
        // both.
        ship->UpgradeVisual(s.amount);
        EXPECT_EQ(ship->CurrentVisualUpgradeStage(), s.stageAfter);
        Lines visualEvents;
        for (const std::string& e : s.weaponEvents)
            visualEvents.push_back(e == "WeaponsUpgrade" ? "VisualUpgrade" : "VisualDowngrade");
        EXPECT_EQ(recorder.TakeLines(), visualEvents);
    }
    // The setters clamp to the same range: 9 becomes 3 and -4 becomes 0.
    ship->SetCurrentWeaponsUpgradeStage(9);
    ship->SetCurrentVisualUpgradeStage(-4);
    EXPECT_EQ(ship->CurrentWeaponsUpgradeStage(), 3);
    EXPECT_EQ(ship->CurrentVisualUpgradeStage(), 0);
}

TEST_F(PlayerUpgradeTest, EditorStagesAreKeptInRange) {
    // A stage below 0 is raised to 0. A stage above the maximum is kept and lifts the maximum
    // instead: stage 4 with maximum 1 gives 4 and 4.
    struct Case {
        int stage, max;
        int stageAfter, maxAfter;
    } cases[] = {{-2, 3, 0, 3}, {4, 1, 4, 4}, {1, 3, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " max " + std::to_string(c.max));
        Engine::Application::ResetWorld();
        WoundedPlayer* ship = Ship({{"health", 10},
                                    {"weaponsUpgradeStage", c.stage},
                                    {"maxWeaponsUpgradeStage", c.max},
                                    {"visualUpgradeStage", c.stage},
                                    {"maxVisualUpgradeStage", c.max}});
        EXPECT_EQ(ship->CurrentWeaponsUpgradeStage(), c.stageAfter);
        EXPECT_EQ(ship->MaxWeaponsUpgradeStage(), c.maxAfter);
        EXPECT_EQ(ship->CurrentVisualUpgradeStage(), c.stageAfter);
        EXPECT_EQ(ship->MaxVisualUpgradeStage(), c.maxAfter);
    }
}

TEST_F(PlayerUpgradeTest, AddedImmunityStartsAtTheNextFrameAndRunsItsTime) {
    WoundedPlayer* ship = Ship({{"health", 10}});
    Engine::Application::RunFrame(1 / 60.f); // spawn immunity (0 s) ends
    ASSERT_FALSE(ship->IsInvincible());
    ASSERT_LT(ship->InvincibilityTimeCounter(), 0);
    // The counter rests just below 0 after running out; more time starts from there.
    const float before = ship->InvincibilityTimeCounter();
    ship->AddImmunityTime(3);
    // The time is added to the counter, not put in its place, so the small negative rest counts
    // against it.
    EXPECT_FLOAT_EQ(ship->InvincibilityTimeCounter(), before + 3);
    EXPECT_EQ(recorder.TakeLines(), Lines{"InvincibilityPickup"});
    // The counter already holds the time, but the ship turns invincible only once the next frame
    // has run.
    EXPECT_FALSE(ship->IsInvincible());
    Engine::Application::RunFrame(1 / 60.f);
    EXPECT_TRUE(ship->IsInvincible());
    ship->TakeHit(5);
    EXPECT_FLOAT_EQ(ship->CurrentVitals().Health(), 10);
    // Slightly less than 3 s were granted and one frame is already used, so after 2.9 s more under
    // 0.1 s is left; the 0.15 s that follow run it out.
    RunSeconds(2.9f);
    EXPECT_TRUE(ship->IsInvincible());
    RunSeconds(0.15f);
    EXPECT_FALSE(ship->IsInvincible());
}

// Speed changes act on the ship's mover, which keeps them within its own bounds (4 to 8 here).
TEST_F(PlayerUpgradeTest, SpeedChangesMoveTheMoversSpeedWithinItsBounds) {
    // From the base speed of 4, changes of 1.5 and -0.5 give 5; 3 and 3 would give 10 and stop at
    // 8; 2 and then -5 would give 1 and stop at 4. Clamped changes are still announced, a change
    // of 0 is not.
    struct Case {
        const char* what;
        std::vector<float> changes;
        float speedAfter;
        Lines events;
    } cases[] = {
        {"nothing to change", {0}, 4, {}},
        {"changes add up", {1.5f, -0.5f}, 5, {"SpeedChange", "SpeedChange"}},
        {"not past the top speed", {3, 3}, 8, {"SpeedChange", "SpeedChange"}},
        {"not below the base speed", {2, -5}, 4, {"SpeedChange", "SpeedChange"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application::ResetWorld();
        recorder.lines.clear();
        WoundedPlayer* ship = Ship({{"health", 10}}, true);
        PlayerMover* mover = ship->PlayerMoverComp();
        ASSERT_EQ(mover, ship->gameObject().GetComponent<PlayerMover>());
        for (float change : c.changes)
            ship->AdjustSpeed(change);
        EXPECT_FLOAT_EQ(mover->CurrentSpeed(), c.speedAfter);
        EXPECT_EQ(recorder.TakeLines(), c.events);
    }
    // Without a mover there is nothing to speed up, and nothing is announced.
    Engine::Application::ResetWorld();
    recorder.lines.clear();
    WoundedPlayer* ship = Ship({{"health", 10}});
    ASSERT_EQ(ship->PlayerMoverComp(), nullptr);
    ship->AdjustSpeed(2);
    EXPECT_EQ(recorder.TakeLines(), Lines{});
}

// The faster mover really covers more ground in the same time.
TEST_F(PlayerUpgradeTest, ASpeedChangeMakesTheShipFlyFaster) {
    WoundedPlayer* ship = Ship({{"health", 10}}, true);
    // Holds the vertical axis at full for 60 frames of 1/60 s and measures the climb. Input is fed
    // before each frame runs, so that the frame sees it.
    auto distanceInOneSecond = [ship] {
        const float start = ship->transform().position().y;
        Engine::Input& input = Engine::Input::Instance();
        for (int frame = 0; frame < 60; ++frame) {
            input.BeginFeed();
            input.SetScriptedAxis(Engine::NamedAxis::Vertical, 1);
            input.EndFeed(1 / 60.f);
            Engine::Application::RunFrame(1 / 60.f);
        }
        // The input instance is shared, so the axis is let go again rather than left at full.
        input.BeginFeed();
        input.SetScriptedAxis(Engine::NamedAxis::Vertical, 0);
        input.EndFeed(1 / 60.f);
        return ship->transform().position().y - start;
    };
    const float before = distanceInOneSecond();
    ship->AdjustSpeed(2);
    const float after = distanceInOneSecond();
    // The distance is speed times 1 s: 4 units at the base speed and 6 after the change of 2. The
    // tolerance allows for about one frame of flight, which is 0.07 units at speed 4 and 0.1 at
    // speed 6.
    EXPECT_NEAR(before, 4, 0.1f);
    EXPECT_NEAR(after, 6, 0.1f);
}

TEST_F(PlayerUpgradeTest, ARespawnLosesWhatThePreviousLifeCollected) {
    WoundedPlayer* ship = Ship({{"health", 100},
                                {"maxHealth", 150},
                                {"shield", 20},
                                {"maxShield", 40},
                                {"invincibilityTimeAfterSpawn", 0.5},
                                {"weaponsUpgradeStage", 1},
                                {"maxWeaponsUpgradeStage", 4},
                                {"maxVisualUpgradeStage", 2}},
                               true);
    // Outlasts the 0.5 s of spawn immunity, so the hit below counts.
    RunSeconds(1);
    ship->UpgradeHealth(30);
    ship->UpgradeShield(10);
    ship->UpgradeWeapons(2);
    ship->UpgradeVisual(1);
    ship->AdjustSpeed(2);
    ship->TakeHit(50);
    // The full values are now 100 + 30 and 20 + 10. The hit of 50 takes the 20 shield points and
    // then 30 from health, which drops from 100 to 70.
    ASSERT_EQ(VitalsText(ship->CurrentVitals()), "h70/130 s0/30");
    // Switching the object off and on stands for the respawn. The checks below follow without a
    // frame, so enabling alone has to restore the starting values.
    ship->gameObject().SetActive(false);
    ship->gameObject().SetActive(true);
    EXPECT_EQ(VitalsText(ship->CurrentVitals()), "h100/100 s20/20");
    EXPECT_EQ(ship->CurrentWeaponsUpgradeStage(), 1);
    EXPECT_EQ(ship->CurrentVisualUpgradeStage(), 0);
    EXPECT_FLOAT_EQ(ship->PlayerMoverComp()->CurrentSpeed(), 4);
    // The whole 0.5 s is back, as no frame has counted any of it down yet.
    EXPECT_FLOAT_EQ(ship->InvincibilityTimeCounter(), 0.5f);
    EXPECT_TRUE(ship->IsInvincible());
}

} // namespace
