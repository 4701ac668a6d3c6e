/*
 * Checks the particle weapons: the fan they fire, how stage, range and multipliers shape the
 * particles, whom the particles hurt, and what becomes of a weapon whose agent is destroyed. Build
 * puts a weapon "Gun" at the origin, and the hit tests fire it once straight up at targets placed
 * above it, then read health and recorded hits. Two tests count heap allocations around work that
 * happens during play. The last two give the weapon to an agent and follow the exchange between
 * the used weapon and its spare when that agent leaves play.
 */
#include "agents/Player.h"
#include "core/EventArgs.h"
#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "level/MultiplierData.h"
#include "movement/Math2D.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"
#include "weapons/TestEnemy.h"
#include "weapons/WeaponMunitionPlayer.h"
#include "weapons/WeaponParticleEnemy.h"
#include "weapons/WeaponParticlePlayer.h"

#include <cmath>
#include <string>
#include <vector>

namespace Testing {
// A running total, so a test compares the values before and after the code it measures.
long HeapAllocations(); // support/HeapAllocations.h, included by HeapAllocations.cpp
}

namespace Orvane {
namespace {

using Testing::RootNamed;
using Testing::RunFrames;
using Testing::RunSeconds;

// Records every particle hit of a weapon.
struct HitRecorder {
    // Both lists grow together: one entry in each for a hit.
    std::vector<std::string> objects;
    std::vector<float> angles;
    void On(const EventArgs* args) {
        auto* hit = dynamic_cast<const ParticleHitArgs*>(args);
        ASSERT_NE(hit, nullptr);
        // A hit without an object is kept as an empty name, so the lists stay the same length.
        objects.push_back(hit->HitGO ? hit->HitGO->Name() : "");
        angles.push_back(hit->HitAngle);
    }
};

class WeaponParticleTest : public Testing::WorldTest {
protected:
    // A scene with a particle weapon "Gun" at the origin and whatever else is given.
    void Build(const std::string& weapon, const std::string& extra = "") {
        // The weapon text closes the component list, so it must not end in a comma; the extra text
        // continues the list of objects, so it must begin with one, as Target's does. The start
        // lifetime of 3 is what a particle keeps when its stage sets no distance.
        Testing::BuildScene(R"({ "objects": [ { "name": "Gun", "components": [ { "type": "ParticleSystem",
            "maxParticles": 64, "startLifetime": 3 }, { "type": "ParticleSystemRenderer" }, )" +
                            weapon + "] }" + extra + "] }");
        RunFrames(1);
        // Asked for by the base class, so the same fixture serves player and enemy weapons.
        gun = RootNamed("Gun")->GetComponent<WeaponParticle>();
        ps = gun->PS();
        ASSERT_TRUE(gun && ps);
    }
    // A circle of radius 0.5 straight above the gun, so a particle fired upwards meets it at y -
    // 0.5. TestEnemy's factor is 1, so the health lost equals the weapon's damage.
    static std::string Target(const std::string& name, float y, int layer, float health = 10) {
        return R"(, { "name": ")" + name + R"(", "layer": )" + std::to_string(layer) +
               R"(, "position": [0, )" + std::to_string(y) +
               R"(, 0], "components": [ { "type": "TestEnemy", "health": )" + std::to_string(health) +
               R"( }, { "type": "CircleCollider2D", "radius": 0.5 } ] })";
    }
    static float Health(const std::string& name) {
        return RootNamed(name)->GetComponent<AgentCollidable>()->CurrentVitals().Health();
    }
    void TearDown() override {
        // Multipliers are shared by the program and must not reach the next test.
        CurrentMultiplier::SetData(nullptr);
        Testing::WorldTest::TearDown();
    }
    WeaponParticle* gun = nullptr;
    Engine::ParticleSystem* ps = nullptr;
};

// A component on the weapon's own object, like the impact effects and sounds that listen to a
// weapon's hits.
struct HitListener : Engine::Component {
    ENGINE_COMPONENT(HitListener)
public:
    void Hear(const EventArgs*) { ++heard; }
    int heard = 0;
};

TEST_F(WeaponParticleTest, AnImpactAndItsSoundBindToAWeaponThatNeverWokeWithoutAllocating) {
    // As on a copy held back in a pool: made, not woken; its effects bind at its first wake in play.
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player ? "player" : "enemy");
        Engine::GameObject* object = Engine::GameObject::Create("Spare");
        // Made inactive before the components are added, so the weapon never wakes in this test.
        object->SetActive(false);
        // The cast gives both branches of the conditional the common base type.
        WeaponParticle* weapon =
            player ? static_cast<WeaponParticle*>(object->AddComponent<WeaponParticlePlayer>())
                   : object->AddComponent<WeaponParticleEnemy>();
        auto* listener = object->AddComponent<HitListener>();
        // Taken after the components are made, so that only the subscriptions are measured.
        const long before = Testing::HeapAllocations();
        weapon->OnParticleHit.Subscribe(CoreDelegate::Bind<&HitListener::Hear>(listener));
        // Twice, for an impact and its sound. Equal delegates are not merged, so a single raise is
        // heard two times.
        weapon->OnParticleHit.Subscribe(CoreDelegate::Bind<&HitListener::Hear>(listener));
        EXPECT_EQ(Testing::HeapAllocations() - before, 0);
        weapon->OnParticleHit.Raise(nullptr);
        EXPECT_EQ(listener->heard, 2);
    }
}

TEST_F(WeaponParticleTest, AWeaponMadeFromItsTextTakesItsStageAtItsFirstWakeWithoutAllocating) {
    // As a copy held back in a pool: made inactive from its text, woken later, in play. The sound clip names
    // it takes from its stage at its wake are longer than a string holds in place: their room comes with the
    // text.
    Testing::BuildScene(R"({ "objects": [
      { "name": "Beam", "active": false, "components": [ { "type": "ParticleSystem", "maxParticles": 8 },
          { "type": "ParticleSystemRenderer" },
          { "type": "WeaponParticleEnemy", "Stage": { "Rate": 4, "Speed": 5, "FiringSFX": "sounds/EnemyShot" } } ] },
      { "name": "Cannon", "active": false, "components": [ { "type": "WeaponMunitionEnemy", "stage": { "Rate": 2,
          "FiringSFX": { "clip": "sounds/PlayerShot" } } } ] } ] })");
    RunFrames(1);
    auto* beam = RootNamed("Beam")->GetComponent<WeaponParticle>();
    auto* cannon = RootNamed("Cannon")->GetComponent<WeaponMunition>();
    // Both objects are inactive and have not woken, so their current stage must already be there
    // from the text.
    ASSERT_TRUE(beam && cannon && beam->CurrentStage() && cannon->CurrentStage());
    // What their wake does with the stage, done here alone.
    const long before = Testing::HeapAllocations();
    // The calls come before the real wake below, so nothing else a wake does can add to the count.
    beam->SetToStage(beam->CurrentStage());
    cannon->SetToStage(cannon->CurrentStage());
    EXPECT_EQ(Testing::HeapAllocations() - before, 0);
    EXPECT_EQ(cannon->FiringSFX().clip, "sounds/PlayerShot");
    RootNamed("Beam")->SetActive(true);
    RootNamed("Cannon")->SetActive(true);
    EXPECT_EQ(cannon->FiringSFX().clip, "sounds/PlayerShot");
    // The message is evaluated only when the check fails, that is, when there is a first line to
    // show.
    EXPECT_TRUE(Engine::Log::Lines().empty()) << Engine::Log::Lines().front();
}

TEST_F(WeaponParticleTest, FansStartAtTheCounterClockwiseEdgeAndTurnWithTheWeapon) {
    // The aim is straight up (90) and the weapon's rotation is added to it. Three bullets over 30
    // degrees stand 30 / 2 = 15 apart, from 90 + 15 = 105 down to 75. A single bullet ignores the
    // spread: 90 + 20 = 110. A count of 0 still fires one, here at 90 - 90 = 0.
    struct Case {
        int bullets;
        float spread, weaponRotation;
        std::vector<float> angles;
    } cases[] = {
        {3, 30, 0, {105, 90, 75}},
        {1, 30, 20, {110}},
        {2, 90, 0, {135, 45}},
        {0, 0, -90, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bullets) + " bullets, rotation " + std::to_string(c.weaponRotation));
        // Each case starts from an empty world, so the lookup by name finds the weapon just built.
        Testing::ResetWorld();
        Build(R"({ "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 10, "Speed": 4, "ArcRadius": 0.5,
              "IsFollowingRotation": true, "BulletsNumber": )" +
              std::to_string(c.bullets) + R"(, "ArcAngleSpread": )" + std::to_string(c.spread) + " } ] }");
        gun->transform().localRotation = c.weaponRotation;
        gun->FireWhenPossible({0, 1});
        // No frame runs after the shot: the particles exist when the call returns and have not
        // moved yet, which is why their place on the arc can be checked.
        ASSERT_EQ(ps->Count(), int(c.angles.size()));
        for (int i = 0; i < ps->Count(); ++i) {
            const Engine::Vector2 u = Engine::Vector2::FromAngle(c.angles[std::size_t(i)]);
            EXPECT_NEAR(ps->Velocity(i).x, u.x * 4, 1e-3f) << i;
            EXPECT_NEAR(ps->Velocity(i).y, u.y * 4, 1e-3f) << i;
            EXPECT_NEAR(ps->Position(i).x, u.x * 0.5f, 1e-3f) << "particles appear on the arc";
            EXPECT_NEAR(ps->Rotation(i), c.angles[std::size_t(i)] - 90, 1e-3f) << "and face their flight";
        }
    }
}

TEST_F(WeaponParticleTest, RangeSetsTheLifetimeAndTheMultipliersAreReadAtTheStage) {
    // The lifetime is the distance divided by the final speed: 10 / 5 = 2 s, and 10 / (5 * 2) = 1
    // s with the speed doubled. A distance of 0 leaves the particle system's own 3 s. The damage
    // of the last case is 2 * 1.5 = 3.
    struct Case {
        float distance, speedMultiplier, damageMultiplier;
        float lifetime, speed, damage;
    } cases[] = {{0, 1, 1, 3, 5, 2}, {10, 1, 1, 2, 5, 2}, {10, 2, 1.5f, 1, 10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        Testing::ResetWorld();
        MultiplierData data;
        data.PlayerMunitionSpeedMultiplier = c.speedMultiplier;
        data.PlayerMunitionDamageMultiplier = c.damageMultiplier;
        // Set before Build, because the weapon reads the multipliers when it takes its stage.
        CurrentMultiplier::SetData(&data);
        Build(R"({ "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 10, "Speed": 5, "Damage": 2,
              "Distance": )" +
              std::to_string(c.distance) + " } ] }");
        gun->FireWhenPossible({0, 1});
        ASSERT_EQ(ps->Count(), 1);
        EXPECT_NEAR(ps->Lifetime(0), c.lifetime, 1e-4f);
        EXPECT_NEAR(ps->Velocity(0).Magnitude(), c.speed, 1e-4f);
        EXPECT_FLOAT_EQ(gun->Damage, c.damage);
        // The data lives only for this turn of the loop, so it is withdrawn before it goes out of
        // scope.
        CurrentMultiplier::SetData(nullptr);
    }
}

TEST_F(WeaponParticleTest, ManyParticlesOnOneEnemyInOneStepHurtItOnceAndOnlyTheOppositeSide) {
    // Five particles side by side reach the enemy in the same step; a player-side object in front of the
    // enemy is flown through.
    Build(R"({ "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 10, "Speed": 30, "Damage": 3,
          "BulletsNumber": 5, "ArcAngleSpread": 4 } ] })",
          Target("Ally", 1.5f, ProjectLayers::Player) + Target("Foe", 4, ProjectLayers::Enemies));
    HitRecorder hits;
    gun->OnParticleHit.Subscribe(CoreDelegate::Bind<&HitRecorder::On>(&hits));
    gun->FireWhenPossible({0, 1});
    RunSeconds(0.5);
    // One entry for five particles: the enemy is hit once in the step and loses 3 of its 10, not
    // 15.
    EXPECT_EQ(hits.objects, std::vector<std::string>{"Foe"});
    EXPECT_FLOAT_EQ(Health("Foe"), 7);
    EXPECT_FLOAT_EQ(Health("Ally"), 10);
    // The particles that did no damage are used up as well.
    EXPECT_EQ(ps->Count(), 0);
    ASSERT_EQ(hits.angles.size(), 1u);
    // 270 points down, back at the gun. The fan is 4 degrees wide, so its outer particles meet the
    // circle about 0.12 beside its lowest point, which tilts the normal by some 14 degrees; hence
    // the tolerance of 15.
    EXPECT_NEAR(hits.angles[0], 270, 15) << "the normal faces the shooter";
    // The recorder is a local and the weapon outlives it, so the delegate has to be removed first.
    gun->OnParticleHit.Unsubscribe(CoreDelegate::Bind<&HitRecorder::On>(&hits));
}

TEST_F(WeaponParticleTest, EnemyParticlesHurtThePlayerSideAndPassEnemies) {
    Build(R"({ "type": "WeaponParticleEnemy", "Stage": { "Rate": 10, "Speed": 20, "Damage": 4 } })",
          Target("Wingman", 2, ProjectLayers::Enemies) + Target("Ship", 5, ProjectLayers::Player));
    gun->FireWhenPossible({0, 1});
    // At speed 20 the particle passes the wingman and reaches the ship's edge at 4.5 after about
    // 0.23 s, well inside this time.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Health("Wingman"), 10);
    EXPECT_FLOAT_EQ(Health("Ship"), 6);
}

TEST_F(WeaponParticleTest, TheDestroyerFieldEndsParticlesAndIsReportedWithoutDamage) {
    Build(R"({ "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 10, "Speed": 20, "Damage": 4 } ] })",
          R"(, { "name": "Edge", "layer": 22, "position": [0, 3, 0], "components": [
              { "type": "BoxCollider2D", "size": [20, 0.5], "isTrigger": true } ] })" +
              Target("Beyond", 5, ProjectLayers::Enemies));
    HitRecorder hits;
    gun->OnParticleHit.Subscribe(CoreDelegate::Bind<&HitRecorder::On>(&hits));
    gun->FireWhenPossible({0, 1});
    RunSeconds(0.5);
    EXPECT_EQ(hits.objects, std::vector<std::string>{"Edge"});
    // Without the field the particle would have reached this target's edge after about 0.23 s, so
    // full health shows that it ended at the field.
    EXPECT_FLOAT_EQ(Health("Beyond"), 10);
    gun->OnParticleHit.Unsubscribe(CoreDelegate::Bind<&HitRecorder::On>(&hits));
}

TEST_F(WeaponParticleTest, AHitObjectWithoutTheAgentIsLoggedAndUnhurt) {
    Build(R"({ "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 10, "Speed": 20, "Damage": 4 } ] })",
          R"(, { "name": "Crate", "layer": 27, "position": [0, 3, 0], "components": [
              { "type": "CircleCollider2D", "radius": 0.5, "isTrigger": true } ] })");
    // The crate lies on a layer this weapon hits but carries no agent, so the hit has nothing to
    // damage and ends in one log line.
    gun->FireWhenPossible({0, 1});
    RunSeconds(0.5);
    EXPECT_EQ(
        Testing::CountLogLines("WeaponParticlePlayer: You seem to have assignd an enemy layer to a game "
                               "object with no enemy componenet."),
        1);
}

TEST_F(WeaponParticleTest, CadenceMatchesAMunitionWeaponOfTheSameRate) {
    Build(R"({ "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 4, "Speed": 5 } ] })",
          R"(, { "name": "Cannon", "components": [ { "type": "WeaponMunitionPlayer", "stages": [
              { "Rate": 4, "MunitionTemplate": { "template": "weapons/Bolt" } } ] } ] })");
    auto* cannon = RootNamed("Cannon")->GetComponent<WeaponMunitionPlayer>();
    RaiseCounter particleShots, munitionShots;
    gun->OnFire.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&particleShots));
    cannon->OnFire.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&munitionShots));
    // Both weapons are asked to fire after each frame, and their own cadence decides when they do.
    // 120 frames of 1/60 s are 2 s, which at 4 shots a second gives 8 shots.
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        gun->FireWhenPossible({0, 1});
        cannon->FireWhenPossible({0, 1});
    }
    EXPECT_EQ(particleShots.Count(), 8);
    // The times can be compared exactly, because shots of the same frame read the same game time.
    EXPECT_EQ(particleShots.times, munitionShots.times);
    gun->OnFire.Unsubscribe(CoreDelegate::Bind<&RaiseCounter::On>(&particleShots));
    cannon->OnFire.Unsubscribe(CoreDelegate::Bind<&RaiseCounter::On>(&munitionShots));
}

TEST_F(WeaponParticleTest, StageIndexMovesWithinTheListAndAnnouncesTheChange) {
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT); // for the trail's sprite; the fixture puts it back
    Build(R"({ "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 4, "Damage": 1 },
          { "Rate": 8, "Damage": 2, "TrailMaterial": "sprites/fx/spark.json" } ] })");
    auto* weapon = static_cast<WeaponParticlePlayer*>(gun);
    RaiseCounter changes;
    weapon->OnStageChanged.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&changes));
    // Setting the current index again changes nothing and is not announced. An index outside the
    // list is ignored, not clamped: -1 leaves stage 1 in place and does not lead to stage 0. Only
    // the first and the last step count as changes.
    struct Step {
        int index;
        int expectedIndex;
        float damage;
        int changes;
    } steps[] = {{1, 1, 2, 1}, {1, 1, 2, 1}, {5, 1, 2, 1}, {-1, 1, 2, 1}, {0, 0, 1, 2}};
    for (const Step& s : steps) {
        weapon->SetStageIndex(s.index);
        EXPECT_EQ(weapon->StageIndex(), s.expectedIndex) << s.index;
        EXPECT_FLOAT_EQ(weapon->Damage, s.damage) << s.index;
        EXPECT_EQ(changes.Count(), s.changes) << s.index;
    }
    weapon->SetStageIndex(1);
    EXPECT_TRUE(ps->trailsEnabled) << "a stage with a trail material turns trails on";
    // Going back must also switch the trails off, so a stage without a trail material clears what
    // the one before it set.
    weapon->SetStageIndex(0);
    EXPECT_FALSE(ps->trailsEnabled);
    weapon->OnStageChanged.Unsubscribe(CoreDelegate::Bind<&RaiseCounter::On>(&changes));
}

TEST_F(WeaponParticleTest, ASpareTakesTheStageTheReplacedWeaponHadReached) {
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT); // for the trail's sprite; the fixture puts it back
    Testing::BuildScene(R"({ "objects": [
      { "name": "Drone", "layer": 27, "components": [
          { "type": "TestEnemy", "health": 1, "particleWeapons": [ { "object": "Drone/Gun",
              "component": "WeaponParticlePlayer" } ] } ],
        "children": [ { "name": "Gun", "components": [
          { "type": "ParticleSystem" }, { "type": "ParticleSystemRenderer" },
          { "type": "WeaponParticlePlayer", "Stages": [ { "Rate": 4, "Damage": 1 },
              { "Rate": 8, "Damage": 2, "TrailMaterial": "sprites/fx/spark.json" } ] } ] } ] } ] })");
    RunFrames(1);
    auto* drone = RootNamed("Drone")->GetComponent<TestEnemy>();
    // The spare is made while the weapon is still at its first stage, so the later stage can reach
    // it only when it takes the weapon's place.
    drone->PrepareSpareParticleWeapons();
    auto* upgraded = static_cast<WeaponParticlePlayer*>(drone->ParticleWeapons()[0].Get());
    ASSERT_NE(upgraded, nullptr);
    upgraded->SetStageIndex(1);

    // More than the drone's health of 1: it leaves play, and the spare moves into the same place
    // in its weapon list.
    drone->TakeHit(5);
    auto* spare = static_cast<WeaponParticlePlayer*>(drone->ParticleWeapons()[0].Get());
    ASSERT_NE(spare, nullptr);
    ASSERT_NE(spare, upgraded);
    EXPECT_FALSE(spare->IsDecommissioned());
    // The index is carried over at once, while the agent is still out of play; damage and trails
    // are checked after it has returned and run a frame.
    EXPECT_EQ(spare->StageIndex(), 1);
    drone->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(spare->Damage, 2);
    EXPECT_TRUE(spare->PS()->trailsEnabled);
}

TEST_F(WeaponParticleTest, ADestroyedAgentsParticlesFinishTheirFlightAndTheOldWeaponIsPutAwayForReuse) {
    Testing::BuildScene(R"({ "objects": [
      { "name": "Drone", "layer": 27, "components": [
          { "type": "TestEnemy", "health": 1, "particleWeapons": [ { "object": "Drone/Gun",
              "component": "WeaponParticleEnemy" } ] } ],
        "children": [ { "name": "Gun", "components": [
          { "type": "ParticleSystem", "startLifetime": 5 }, { "type": "ParticleSystemRenderer" },
          { "type": "WeaponParticleEnemy", "Stage": { "Rate": 10, "Speed": 2, "Overtime": 1 } } ] } ] } ] })");
    RunFrames(1);
    auto* drone = RootNamed("Drone")->GetComponent<TestEnemy>();
    // Kept as a Ref so that the later checks can ask whether the weapon still exists after its
    // agent was destroyed.
    Engine::Ref<WeaponParticle> old = drone->ParticleWeapons()[0].Get();
    ASSERT_TRUE(old);
    old->FireWhenPossible({0, 1});
    ASSERT_EQ(old->PS()->Count(), 1);
    RunSeconds(0.25);
    // The height just before the hit, from which the rest of the flight is measured.
    const float y0 = old->PS()->Position(0).y;

    drone->TakeHit(5);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->IsDecommissioned());
    // Detached from the drone, so the drone's going inactive does not take the flying particle
    // with it.
    EXPECT_EQ(old->gameObject().Parent(), nullptr);
    WeaponParticle* fresh = drone->ParticleWeapons()[0].Get();
    ASSERT_TRUE(fresh && fresh != old.Get());
    EXPECT_EQ(fresh->PS()->Count(), 0) << "the copy starts empty";

    RunSeconds(0.5);
    ASSERT_TRUE(old);
    ASSERT_EQ(old->PS()->Count(), 1) << "the particle flies on without its agent";
    // Half a second at speed 2 is one more unit.
    EXPECT_NEAR(old->PS()->Position(0).y, y0 + 1.0f, 0.05f);
    // Together with the 0.5 s before, this makes 1.1 s since the hit, past the overtime of 1 s.
    // The particle's lifetime of 5 s is not over, so it is the overtime that ends the wait.
    RunSeconds(0.6);
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->IsParked()) << "put away once its overtime is over";
    EXPECT_FALSE(old->gameObject().activeSelf());
    EXPECT_TRUE(drone->ParticleWeapons()[0]);

    // The next time the agent leaves play the put-away weapon takes the place, as a fresh copy: empty, its
    // firing clock set now, its Start run again once the agent is back.
    drone->gameObject().SetActive(true);
    RunFrames(1);
    drone->TakeHit(5);
    ASSERT_FALSE(drone->gameObject().activeSelf());
    // The two weapons change places: the one put away earlier is taken again and no third one is
    // needed.
    ASSERT_EQ(drone->ParticleWeapons()[0].Get(), old.Get());
    EXPECT_EQ(old->PS()->Count(), 0);
    // No frame has run since the hit, so the clock must have been set during the exchange itself
    // to equal the present time exactly.
    EXPECT_DOUBLE_EQ(old->FiringTime(), Engine::Time::time());
    EXPECT_FALSE(old->IsStarted());
    drone->gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(old->IsStarted());
}

} // namespace
} // namespace Orvane
