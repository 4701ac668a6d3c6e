/*
 * Checks how an agent takes damage and leaves play: shield and health, invincibility, refilled
 * vitals, munition contacts, subscriptions and the handing over of particle weapons. The tests
 * build a drone from content data, drive it through its public calls and compare its vitals, its
 * log lines or the events a recorder collected in the order they were raised. Tests that build a
 * drone per row reset the world first, so a row starts from untouched state; the invincibility
 * steps share one drone instead, because a step depends on those before it.
 */
#include "AgentTestSupport.h"

#include "agents/Player.h"
#include "level/CurrentMultiplier.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "weapons/WeaponParticle.h"

using namespace Orvane;
using AgentTests::EventRecorder;
using AgentTests::TestEnemy;
using Lines = std::vector<std::string>;

namespace {

class AgentDamageTest : public AgentTests::AgentTest {
protected:
    TestEnemy* Drone(float health, float shield) {
        auto* object =
            Build({{{"name", "Drone"},
                    {"layer", ProjectLayers::Enemies},
                    {"components", {{{"type", "TestEnemy"}, {"health", health}, {"shield", shield}}}}}});
        return object->GetComponent<TestEnemy>();
    }
    // Static, so the list's backing array lives as long as the program and can be handed to Listen
    // by any test here.
    static constexpr std::initializer_list<AgentEvent> damageEvents = {
        AgentEvent::ShieldDamage, AgentEvent::HealthDamage,       AgentEvent::TakeHit,
        AgentEvent::Elimination,  AgentEvent::InvincibilityStart, AgentEvent::InvincibilityEnd};
};

// A hit of 8 on shield 5 and health 10 spends 5 on the shield and the other 3 on health, leaving 0
// and 7. The lines show the vitals at the moment of the raise: ShieldDamage still sees health 10,
// HealthDamage then sees 7. A hit of exactly 5 raises no HealthDamage, and 3 against health 2
// stops at 0, not -1.
TEST_F(AgentDamageTest, DamageEatsShieldThenHealthAndEliminatesAtZero) {
    struct Case {
        float shield, health, hit;
        bool invincible;
        float shieldAfter, healthAfter;
        Lines events;
    } cases[] = {
        {5, 10, 8, false, 0, 7, {"ShieldDamage h10 s0", "HealthDamage h7 s0", "TakeHit"}},
        {5, 10, 5, false, 0, 10, {"ShieldDamage h10 s0", "TakeHit"}},
        {5, 10, 3, false, 2, 10, {"ShieldDamage h10 s2", "TakeHit"}},
        {0, 2, 3, false, 0, 0, {"HealthDamage h0 s0", "TakeHit", "Elimination"}},
        {5, 10, 8, true, 5, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shield " + std::to_string(c.shield) + " health " + std::to_string(c.health) + " hit " +
                     std::to_string(c.hit) + (c.invincible ? " invincible" : ""));
        Engine::Application::ResetWorld();
        TestEnemy* drone = Drone(c.health, c.shield);
        // Done before the recorder listens, so InvincibilityStart does not appear and the
        // invincible row can expect an empty list.
        drone->SetIsInvincibleTrigger2(c.invincible);
        EventRecorder recorder;
        recorder.Listen(*drone, damageEvents);
        drone->TakeHit(c.hit);
        EXPECT_EQ(recorder.lines, c.events);
        EXPECT_FLOAT_EQ(drone->CurrentVitals().Shield(), c.shieldAfter);
        EXPECT_FLOAT_EQ(drone->CurrentVitals().Health(), c.healthAfter);
        EXPECT_EQ(drone->gameObject().activeSelf(), c.healthAfter > 0);
    }
}

TEST_F(AgentDamageTest, AHitOnAnEliminatedAgentEliminatesItOnlyOnce) {
    TestEnemy* drone = Drone(2, 0);
    EventRecorder recorder;
    recorder.Listen(*drone, {AgentEvent::Elimination});
    drone->TakeHit(5);
    // The hit has already eliminated the drone (5 against 2), so this direct call must not raise
    // the event again.
    drone->Eliminate();
    EXPECT_EQ(recorder.lines, Lines{"Elimination"});
}

TEST_F(AgentDamageTest, InvincibilityIsEitherTriggerAndAnnouncesOnlyRealChanges) {
    // The steps run in order on one drone. After the second step both triggers are on, so clearing
    // trigger 2 changes nothing; InvincibilityEnd comes only when trigger 1, the last one held, is
    // cleared. Setting a trigger to the value it already has raises nothing.
    struct Step {
        int trigger;
        bool value;
        bool invincible;
        Lines events;
    } steps[] = {
        {2, true, true, {"InvincibilityStart"}},
        {1, true, true, {}},
        {2, false, true, {}},
        {1, true, true, {}},
        {1, false, false, {"InvincibilityEnd"}},
        {1, false, false, {}},
        {1, true, true, {"InvincibilityStart"}},
    };
    TestEnemy* drone = Drone(10, 0);
    EventRecorder recorder;
    recorder.Listen(*drone, damageEvents);
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        if (s.trigger == 1)
            drone->SetIsInvincibleTrigger1(s.value);
        else
            drone->SetIsInvincibleTrigger2(s.value);
        EXPECT_EQ(drone->IsInvincible(), s.invincible);
        // Taking the lines also empties the recorder, so a step is compared with its own events
        // alone.
        EXPECT_EQ(recorder.TakeLines(), s.events);
    }
}

TEST_F(AgentDamageTest, EveryEnablingRefillsVitalsWithTheMultiplierInForce) {
    MultiplierData harder;
    harder.EnemiesVitalsMultiplier = 1.5f;
    CurrentMultiplier::SetData(&harder);
    TestEnemy* drone = Drone(10, 4);
    struct Expect {
        float max, full, health, shield;
    };
    auto check = [&](Expect e) {
        Vitals v = drone->CurrentVitals();
        EXPECT_FLOAT_EQ(v.MaxHealth(), e.max);
        EXPECT_FLOAT_EQ(v.FullHealth(), e.full);
        EXPECT_FLOAT_EQ(v.Health(), e.health);
        EXPECT_FLOAT_EQ(v.MaxShield(), e.shield);
        EXPECT_FLOAT_EQ(v.FullShield(), e.shield);
        EXPECT_FLOAT_EQ(v.Shield(), e.shield);
    };
    check({15, 15, 15, 6});
    drone->TakeHit(10);
    // The shield of 6 absorbs its share of the 10 and the other 4 come off health: 15 - 4 = 11.
    EXPECT_FLOAT_EQ(drone->CurrentVitals().Health(), 11);
    drone->gameObject().SetActive(false);
    drone->gameObject().SetActive(true);
    // Back at 15 and 6: the factor is applied to the base values 10 and 4 again, not to the
    // earlier result, which would give 22.5 and 9.
    check({15, 15, 15, 6});

    harder.EnemiesVitalsMultiplier = 2.0f;
    CurrentMultiplier::SetData(&harder);
    drone->gameObject().SetActive(false);
    drone->gameObject().SetActive(true);
    // Base 10 and 4 times 2: the new factor replaces the 1.5.
    check({20, 20, 20, 8});
}

TEST_F(AgentDamageTest, ABaseHealthOfZeroOrLessLoadsAsTen) {
    // A base of zero or below is replaced and not refused, so content holding such a value still
    // loads.
    for (float health : {0.0f, -5.0f}) {
        Engine::Application::ResetWorld();
        EXPECT_FLOAT_EQ(Drone(health, 0)->CurrentVitals().Health(), 10);
    }
}

TEST_F(AgentDamageTest, TriggerContactsReachOnlyOpposingMunitionsOfAnActiveAgent) {
    // Passthrough counts only while the drone is invincible: a vulnerable drone is reached
    // regardless. An invincible drone without passthrough still takes the contact, so the munition
    // is absorbed.
    struct Case {
        const char* what;
        int layer;
        bool invincible, passthrough, agentActive;
        bool reached;
    } cases[] = {
        {"player munition", ProjectLayers::PlayerMunition, false, false, true, true},
        {"enemy munition", ProjectLayers::EnemyMunition, false, false, true, false},
        {"player ship", ProjectLayers::Player, false, false, true, false},
        {"invincible absorbs", ProjectLayers::PlayerMunition, true, false, true, true},
        {"invincible lets through", ProjectLayers::PlayerMunition, true, true, true, false},
        {"passthrough while vulnerable", ProjectLayers::PlayerMunition, false, true, true, true},
        {"inactive agent", ProjectLayers::PlayerMunition, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Application::ResetWorld();
        auto* object = Build(
            {{{"name", "Drone"},
              {"layer", ProjectLayers::Enemies},
              {"components", {{{"type", "TestEnemy"}, {"isPassthroughWhenInvincible", c.passthrough}}}}},
             {{"name", "Bullet"},
              {"layer", c.layer},
              {"components", {{{"type", "CircleCollider2D"}, {"isTrigger", true}}}}}});
        auto* drone = object->GetComponent<TestEnemy>();
        drone->SetIsInvincibleTrigger2(c.invincible);
        object->SetActive(c.agentActive);
        // Called directly, without the collision world, so the handler itself has to turn away a
        // contact on an inactive agent.
        drone->OnTriggerEnter2D(*Find("Bullet")->GetComponent<Engine::Collider2D>());
        EXPECT_EQ(drone->munitionHits, c.reached ? Lines{"Bullet"} : Lines{});
    }
}

TEST_F(AgentDamageTest, SubscribingToAnEventTheAgentLacksLogsAndAddsNothing) {
    const std::string translationError =
        "Agent: agent: Drone. Event : TranslationError failed to subscribe. Have you modified one of the "
        "agents "
        "(Enemy, Player, etc..) subscribe method or one of the agents enum events? The agent is getting a "
        "translation error which is a result of not being able to translate into a proper agent event. "
        "Please note "
        "this error can come from anything that subscribes to an agent. It can be for example a SFX, an FX "
        "Spawner "
        "or anything that uses this sub method.";
    // An empty line stands for a successful subscription. A number without a name, such as 40, is
    // printed as the number, and TranslationError has a message of its own.
    struct Case {
        AgentEvent event;
        std::string line;
    } cases[] = {
        {AgentEvent::PickUp, "Agent: Drone. failed to subscribe the method to the agent event of: PickUp"},
        {AgentEvent::CoinPickup,
         "Agent: Drone. failed to subscribe the method to the agent event of: CoinPickup"},
        {static_cast<AgentEvent>(40),
         "Agent: Drone. failed to subscribe the method to the agent event of: 40"},
        {AgentEvent::TranslationError, translationError},
        {AgentEvent::DealCollision, ""},
        {AgentEvent::InvincibilityEnd, ""},
    };
    TestEnemy* drone = Drone(10, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Engine::Log::Clear();
        drone->Subscribe(CoreDelegate::Function([](const EventArgs*) {}), c.event);
        EXPECT_EQ(Engine::Log::Lines(), c.line.empty() ? Lines{} : Lines{c.line});
    }
    // The drone is shared by all rows, so a count of 1 shows that the accepted row added its
    // delegate once.
    EXPECT_EQ(drone->OnDealCollision.Count(), 1u);
    EXPECT_EQ(drone->OnInvincibilityEnd.Count(), 1u);

    // The same player-only event is the ship's own.
    auto* ship = Build({{{"name", "Ship"}, {"components", {{{"type", "Player"}}}}}})->GetComponent<Player>();
    Engine::Log::Clear();
    ship->Subscribe(CoreDelegate::Function([](const EventArgs*) {}), AgentEvent::PickUp);
    EXPECT_TRUE(Engine::Log::Lines().empty());
    EXPECT_EQ(ship->OnPickUp.Count(), 1u);
}

TEST_F(AgentDamageTest, EliminationHandsParticleWeaponsToFreshCopies) {
    // The null second slot checks that an empty entry passes through elimination and stays empty.
    // The gun sits at (0, 2) on a turret at (1, 0), which puts it at (1, 2) in the world.
    Build({{{"name", "Drone"},
            {"layer", ProjectLayers::Enemies},
            {"components",
             {{{"type", "TestEnemy"},
               {"health", 1},
               {"particleWeapons",
                {{{"object", "Drone/Turret/Gun"}, {"component", "WeaponParticleEnemy"}}, nullptr}}}}},
            {"children",
             {{{"name", "Turret"},
               {"position", {1, 0, 0}},
               {"children",
                {{{"name", "Gun"},
                  {"position", {0, 2, 0}},
                  {"components",
                   {{{"type", "ParticleSystem"}},
                    {{"type", "WeaponParticleEnemy"}, {"Stage", {{"Overtime", 0}}}}}}}}}}}}}});
    auto* drone = Find("Drone")->GetComponent<TestEnemy>();
    Engine::Ref<WeaponParticle> old = drone->ParticleWeapons()[0].Get();
    ASSERT_TRUE(old);

    drone->TakeHit(5);
    WeaponParticle* replacement = drone->ParticleWeapons()[0].Get();
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, old.Get());
    EXPECT_EQ(replacement->gameObject().Name(), "Gun");
    EXPECT_EQ(replacement->gameObject().Parent(), Find("Drone/Turret"));
    EXPECT_FLOAT_EQ(replacement->transform().position().x, 1);
    EXPECT_FLOAT_EQ(replacement->transform().position().y, 2);
    EXPECT_FALSE(drone->ParticleWeapons()[1]);
    // The old weapon left the agent and is put away once its overtime is over (none here).
    EXPECT_EQ(old->gameObject().Parent(), nullptr);
    Engine::Application::RunFrame(1 / 60.f);
    Engine::Application::RunFrame(1 / 60.f);
    // The put-away weapon is kept rather than destroyed, so the reference still resolves.
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->IsParked());
    EXPECT_FALSE(old->gameObject().activeSelf());

    // Back in play and out again: the put-away weapon is the fresh copy, placed as a new one would be, and
    // the one it replaces is retired in turn.
    Engine::Ref<WeaponParticle> second = replacement;
    // Moved while the drone is out of play, so a reused weapon left at its old place would show x
    // = 1 and not 3.
    Find("Drone/Turret")->transform.localPosition = {3, 0, 0};
    // Enabling refills the drone's health to 1, which lets the same hit eliminate it a second
    // time.
    drone->gameObject().SetActive(true);
    drone->TakeHit(5);
    EXPECT_EQ(drone->ParticleWeapons()[0].Get(), old.Get());
    EXPECT_FALSE(old->IsDecommissioned());
    EXPECT_TRUE(old->gameObject().activeSelf());
    EXPECT_EQ(old->gameObject().Parent(), Find("Drone/Turret"));
    EXPECT_EQ(old->gameObject().Name(), "Gun");
    EXPECT_FLOAT_EQ(old->transform().position().x, 3);
    EXPECT_FLOAT_EQ(old->transform().position().y, 2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsDecommissioned());
    EXPECT_EQ(second->gameObject().Parent(), nullptr);
}

} // namespace
