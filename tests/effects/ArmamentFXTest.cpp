/*
 * Checks the effects that weapons and munitions show: a flash on firing and an impact on a hit,
 * both taken from the effect pool, plus the ship's look for its upgrade stage. Most tests build a
 * small scene from JSON text, fill the pool, fire or raise a hit event, and then look among the
 * pool's active children for the copy that appeared. The later pool tests let the pool find the
 * effects by itself through the level's player, enemies and munitions, and compare how many copies
 * it queued. Missing partners, unknown effects and an absent pool are covered too.
 */
#include "weapons/ArmamentFX.h"

#include "agents/Enemy.h"
#include "agents/Player.h"
#include "core/EventArgs.h"
#include "level/Level.h"
#include "movement/ConstrainedPoint.h"
#include "platform/scene/World.h"
#include "pools/FXPool.h"
#include "support/TestWorld.h"
#include "weapons/Munition.h"
#include "weapons/VisualUpgrade.h"
#include "weapons/WeaponParticleEnemy.h"

#include <fstream>
#include <sstream>
#include <string>

namespace Orvane {
namespace {

using Testing::RootNamed;
using Testing::RunFrames;

// The live copies of `name` under the effect pool's hierarchy.
std::vector<Engine::GameObject*> LiveCopies(const std::string& name) {
    // Queued copies sit under the same parent but are inactive, so the active flag is what tells a
    // shown effect from a waiting one.
    std::vector<Engine::GameObject*> live;
    for (const auto& child : FXPool::Instance()->PoolHierarchy()->Children())
        if (child->Name() == name && child->activeSelf()) live.push_back(child.get());
    return live;
}

// One pool object as scene text, to be joined into a larger scene. The limit of 2 also enters the
// expected copy counts further down.
constexpr const char* Pool =
    R"({ "name": "FX Pool", "components": [ { "type": "FXPool", "poolLimit": 2 } ] })";

class ArmamentFXTest : public Testing::WorldTest {
protected:
    // A particle weapon "Gun" at (1, 2) carrying the given effect components, and whatever else is given.
    void Build(const std::string& effects, const std::string& extra = std::string(",") + Pool) {
        // Both arguments are pasted into the middle of JSON lists, so each has to begin with a
        // comma or be empty. An empty extra leaves the scene without an effect pool.
        Testing::BuildScene(R"({ "objects": [ { "name": "Gun", "position": [1, 2, 0], "components": [
            { "type": "ParticleSystem" }, { "type": "WeaponParticleEnemy", "Stage": { "Rate": 10, "Speed": 20 } } )" +
                            effects + "] }" + extra + "] }");
        // The frame lets the scene start before the gun is looked up and the pool is filled by
        // hand.
        RunFrames(1);
        gun = RootNamed("Gun")->GetComponent<WeaponParticle>();
        if (FXPool* pool = FXPool::Instance()) {
            // The pool hands out only effects it has been given. Ring is not in this list, and a
            // later test relies on that.
            for (const char* name : {"fx/Flash", "fx/Half", "fx/Spray"})
                pool->PoolFX(Engine::PrefabRef(Engine::Content::LoadTemplate(name)));
        }
    }
    WeaponParticle* gun = nullptr;
};

TEST_F(ArmamentFXTest, MuzzleFlashAppearsAtTheWeaponScaledAndFollowsItWhenConstrained) {
    // The gun at (1, 2) plus the offset (0.5, 0.25) puts the flash at (1.5, 2.25). When the gun
    // moves to x = 5, a constrained flash follows to 5.5 and a free one stays at 1.5.
    struct Case {
        bool constrained;
        Engine::Vector3 afterMove;
    } cases[] = {{true, {5.5f, 2.25f, 0}}, {false, {1.5f, 2.25f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constrained ? "constrained" : "free");
        // Each case needs a fresh world, or the gun and the flashes of the case before would still
        // be found.
        Testing::ResetWorld();
        Build(std::string(
                  R"(, { "type": "WeaponFireFX", "fxGo": { "template": "fx/Half" }, "modifyScale": [2, 2, 1],
                 "offsetPosition": [0.5, 0.25, 0], "newRotation": [0, 0, 30], "isFXConstrainedToWeapon": )") +
              (c.constrained ? "true" : "false") + " }");
        gun->FireWhenPossible({0, 1});
        auto live = LiveCopies("Half");
        ASSERT_EQ(live.size(), 1u);
        Engine::GameObject* flash = live[0];
        EXPECT_FLOAT_EQ(flash->transform.position().x, 1.5f);
        EXPECT_FLOAT_EQ(flash->transform.position().y, 2.25f);
        EXPECT_FLOAT_EQ(flash->transform.localScale.x, 1) << "template 0.5 times 2";
        EXPECT_FLOAT_EQ(flash->transform.localScale.z, 1);
        EXPECT_FLOAT_EQ(flash->transform.localRotation, 30);
        // Moves the gun after the flash has appeared, so the next frame shows whether the flash is
        // tied to it.
        gun->transform().localPosition = {5, 2, 0};
        RunFrames(1);
        EXPECT_NEAR(flash->transform.position().x, c.afterMove.x, 1e-4f);
        EXPECT_NEAR(flash->transform.position().y, c.afterMove.y, 1e-4f);
        // Enough frames for the flash to run out and be put back.
        RunFrames(40);
        EXPECT_FALSE(flash->activeSelf()) << "back in the pool after its time";
        // Passes either when the copy has no ConstrainedPoint or when its Target is empty. A
        // Target left set would tie the copy to this gun the next time it is handed out.
        EXPECT_FALSE(flash->GetComponent<ConstrainedPoint>() &&
                     flash->GetComponent<ConstrainedPoint>()->Target)
            << "a pooled flash lets go of its weapon";
    }
}

TEST_F(ArmamentFXTest, ParticleImpactTurnsByTheHitAngleAndAppearsWhereTheParticleHit) {
    Build(R"(, { "type": "ParticleHitFX", "fxGo": { "template": "fx/Spray" }, "isUsingHitAngleRotation": true,
              "angleOffest": -90 } )",
          std::string(",") + Pool + R"(, { "name": "Ship", "layer": 25, "position": [1, 6, 0], "components": [
              { "type": "Enemy", "health": 10 }, { "type": "CircleCollider2D", "radius": 0.5 } ] })");
    // By hand: a normal along +y turned by -90 faces 0.
    ParticleHitArgs args(90, {3, 4, 0}, nullptr);
    gun->OnParticleHit.Raise(&args);
    auto live = LiveCopies("Spray");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_NEAR(live[0]->transform.rotation(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(live[0]->transform.position().x, 3);
    // And from a real hit: a particle flying up meets the ship's lower edge, whose normal points down.
    gun->FireWhenPossible({0, 1});
    // At speed 20 the particle needs 0.175 s for the 3.5 units from the gun at y = 2 to the ship's
    // lower edge at 6 - 0.5 = 5.5, so 0.4 s leaves room for the hit.
    Testing::RunSeconds(0.4);
    live = LiveCopies("Spray");
    ASSERT_EQ(live.size(), 2u);
    // The order of the copies is not relied on: the impact raised by hand stands at y = 4 and the
    // real one near 5.5, so a line at 4.5 tells them apart.
    Engine::GameObject* impact = live[0]->transform.position().y > 4.5f ? live[0] : live[1];
    EXPECT_NEAR(impact->transform.position().x, 1, 0.05f);
    EXPECT_NEAR(impact->transform.position().y, 5.5f, 0.05f);
    EXPECT_NEAR(impact->transform.rotation(), 180, 1) << "270 - 90";
}

TEST_F(ArmamentFXTest, MunitionImpactAppearsWhereTheMunitionHit) {
    Testing::BuildScene(std::string(R"({ "objects": [ )") + Pool + R"(,
        { "name": "Shot", "layer": 26, "position": [2, -3, 0], "components": [ { "type": "Bullet", "speed": 5 },
          { "type": "MunitionHitFX", "fxGo": { "template": "fx/Impact" }, "offsetPosition": [0, 1, 0] } ] } ] })");
    RunFrames(1);
    FXPool::Instance()->PoolFX(Engine::PrefabRef(Engine::Content::LoadTemplate("fx/Impact")));
    // The event carries no data, so the place comes from the munition itself: (2, -3) plus the
    // offset (0, 1) gives (2, -2).
    RootNamed("Shot")->GetComponent<Munition>()->OnHit.Raise(nullptr);
    auto live = LiveCopies("Impact");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_FLOAT_EQ(live[0]->transform.position().x, 2);
    EXPECT_FLOAT_EQ(live[0]->transform.position().y, -2);
}

TEST_F(ArmamentFXTest, EffectsWithoutTheirPartnerOrTheirPoolCopyAreLogged) {
    // Each object lacks the partner its effect needs, apart from the one with an empty message:
    // there VisualUpgrade sits beside a Player, and no line may mention it.
    struct Case {
        std::string object;
        std::string message;
    } cases[] = {
        {R"({ "name": "Lonely", "components": [ { "type": "WeaponFireFX", "fxGo": { "template": "fx/Flash" } } ] })",
         "WeaponFireFX: weapon fire fx needs to be added to a weapon, please make sure that you have a "
         "weapon "
         "component."},
        {R"({ "name": "Lonely", "components": [ { "type": "MunitionHitFX", "fxGo": { "template": "fx/Flash" } } ] })",
         "MunitionHitFX: munition hit fx needs to be added to a munition, please make sure that you have a "
         "munition "
         "component."},
        {R"({ "name": "Lonely", "components": [ { "type": "ParticleHitFX", "fxGo": { "template": "fx/Flash" } } ] })",
         "ParticleHitFX: particle hit fx needs to be added to a particle weapon, please make sure that you "
         "have a "
         "particle weapon component."},
        {R"({ "name": "Lonely", "components": [ { "type": "Player" }, { "type": "VisualUpgrade" } ] })", ""},
        {R"({ "name": "Lonely", "components": [ { "type": "VisualUpgrade" } ] })",
         "VisualUpgrade: Can't find the player component."},
    };
    for (const Case& c : cases) {
        Testing::ResetWorld();
        Testing::BuildScene(R"({ "objects": [ )" + c.object + " ] }");
        if (c.message.empty())
            EXPECT_EQ(Testing::CountLogLines("VisualUpgrade"), 0);
        else
            EXPECT_EQ(Testing::CountLogLines(c.message), 1) << c.message;
    }
    // A pool that does not know the effect hands out nothing: logged, and the weapon fires on.
    Testing::ResetWorld();
    // Ring is a template that Build does not pool, so the pool has no copy to give.
    Build(R"(, { "type": "WeaponFireFX", "fxGo": { "template": "fx/Ring" } } )");
    gun->FireWhenPossible({0, 1});
    // One particle is in flight, which shows that the missing flash did not stop the shot.
    EXPECT_EQ(gun->PS()->Count(), 1);
    EXPECT_EQ(Testing::CountLogLines("WeaponFireFX: unable to spawn weapon fire fx go from FX pool."), 1);
}

TEST_F(ArmamentFXTest, WithoutAnEffectPoolWeaponsFireAndShowNothing) {
    Build(R"(, { "type": "WeaponFireFX", "fxGo": { "template": "fx/Flash" } },
              { "type": "ParticleHitFX", "fxGo": { "template": "fx/Spray" } } )",
          "");
    // Dropping the lines from building the scene leaves only what firing and the hit report, and
    // that must be nothing.
    Engine::Log::Clear();
    gun->FireWhenPossible({0, 1});
    // Raised by hand so that the impact effect is asked to act as well as the flash, without
    // needing a target to hit.
    ParticleHitArgs args(0, {0, 0, 0}, nullptr);
    gun->OnParticleHit.Raise(&args);
    EXPECT_EQ(gun->PS()->Count(), 1);
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

// A template's text placed by hand under `parent`: its object references gain the parent's path.
std::string ReadFixture(const std::string& path, const std::string& parent) {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR "/tests/fixtures/content/templates/") + path + ".json");
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(s.str());
    // References are paths from the scene's root. For a template named "Drone" under
    // "Adversaries", an object "Drone's Gun" would become "Adversaries/Drone/Drone's Gun".
    const std::string prefix = parent + "/" + j["name"].get<std::string>() + "/";
    for (auto& c : j["components"])
        for (const char* list : {"munitionWeapons", "particleWeapons"})
            if (c.contains(list))
                for (auto& slot : c[list])
                    slot["object"] = prefix + slot["object"].get<std::string>();
    return j.dump();
}

// Here the pool is not filled by hand: it has to collect the weapons of the player template and of
// the drone under the enemy pool, then queue copies for each effect they name.
TEST_F(ArmamentFXTest, EffectPoolFindsTheFlashesAndImpactsOfEveryWeaponOnce) {
    Testing::BuildScene(std::string(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "playerComp": { "template": "fx/FxGunner" } } ] },
      { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-5, -8, 10, 16] } ] },
      { "name": "Player Pool", "components": [ { "type": "MunitionPoolPlayer" } ] },
      { "name": "Enemy Munitions", "components": [ { "type": "MunitionPoolEnemy" } ] },
      { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ], "children": [ )") +
                        ReadFixture("fx/FxDrone", "Adversaries") + R"( ] },
      { "name": "Treadmill", "components": [ { "type": "Treadmill" } ] },
      { "name": "----- Placeholders On Treadmill -----" },
      { "name": "----- Ground Enemies On Treadmill -----" }, )" +
                        Pool + " ] }");
    // Lets the objects start and the pools fill before anything is counted.
    RunFrames(2);
    FXPool* pool = FXPool::Instance();
    ASSERT_TRUE(pool && Level::Instance()->PlayerComp());
    EXPECT_EQ(pool->PlayerMunitionWeapons().size(), 1u);
    EXPECT_EQ(pool->PlayerParticleWeapons().size(), 1u);
    EXPECT_EQ(pool->EnemyMunitionWeapons().size(), 1u);
    EXPECT_EQ(pool->EnemyParticleWeapons().size(), 1u);
    // Flash is named by both weapons of the ship and by the drone's spawner; Spray by both particle weapons.
    // Each key is filled once: at the pool limit (2) for the spawner's Flash, which comes first, and at the
    // impact count for the weapons' flashes and impacts.
    const std::size_t impacts = 2u * FXPool::ImpactPoolFactor;
    const struct {
        const char* name;
        std::size_t copies;
    } keys[] = {{"Flash", 2u}, {"Impact", impacts}, {"Spray", impacts}, {"Half", impacts}, {"Ring", impacts}};
    // An effect named by several weapons would show a multiple of its count if it were filled once
    // per weapon.
    for (const auto& key : keys)
        EXPECT_EQ(pool->QueuedCount(key.name), key.copies) << key.name;
}

TEST_F(ArmamentFXTest, AnImpactHasACopyForEachMunitionCopyThatShowsIt) {
    // The ship's cannon fires FxBolt (4 copies) and, at its later stages, VolleyBolt (9 copies) twice:
    // both land Impact, each template counted once. A pool limit of 1 gives 6 impact copies, fewer than
    // the 13 munitions that may land at once; a limit of 3 gives 18, more than they need.
    const struct {
        int poolLimit;
        std::size_t impacts;
    } cases[] = {{1, 13u}, {3, 18u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.poolLimit);
        // The pool limit is part of the scene, so each case builds its own world.
        Testing::ResetWorld();
        Testing::BuildScene(R"({ "objects": [
          { "name": "Level", "components": [ { "type": "Level", "playerComp": { "template": "fx/VolleyGunner" } } ] },
          { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-5, -8, 10, 16] } ] },
          { "name": "Player Pool", "components": [ { "type": "MunitionPoolPlayer" } ] },
          { "name": "FX Pool", "components": [ { "type": "FXPool", "poolLimit": )" +
                            std::to_string(c.poolLimit) + " } ] } ] }");
        RunFrames(2);
        FXPool* pool = FXPool::Instance();
        ASSERT_TRUE(pool && Level::Instance()->PlayerComp());
        ASSERT_EQ(pool->PlayerMunitionWeapons().size(), 1u);
        EXPECT_EQ(pool->QueuedCount("Impact"), c.impacts);
        // The text after the check is evaluated only when it fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(Engine::Log::Lines().empty()) << Engine::Log::Lines().front();
    }
}

// Three looks for stages that may go up to 5. One look is shown at a time, chosen by the stage,
// and stages past the last look keep showing it.
TEST_F(ArmamentFXTest, ShipShowsTheLookOfItsVisualStage) {
    Testing::BuildScene(R"({ "objects": [ { "name": "Ship", "components": [ { "type": "Player", "health": 5,
        "maxVisualUpgradeStage": 5 },
        { "type": "VisualUpgrade", "upgradeVisuals": [ { "object": "Ship/A" }, { "object": "Ship/B" },
          { "object": "Ship/C" } ] } ],
        "children": [ { "name": "A" }, { "name": "B" }, { "name": "C" } ] } ] })");
    RunFrames(1);
    auto* ship = RootNamed("Ship")->GetComponent<Player>();
    // Gives one character per look in a fixed order, the name if it is active and a dash if not,
    // so two looks shown at once would be caught too.
    auto shown = [&] {
        std::string s;
        for (const char* n : {"A", "B", "C"})
            s += ship->gameObject().transform.Find(n)->gameObject().activeSelf() ? n : "-";
        return s;
    };
    // The stages run 0, 1, 2, 4, 1, 0. At 4 the last look C stays, but the stage itself is not
    // held at 2: taking 3 away leads to 1 and shows B. An amount of 0 stands for the activation
    // event instead of an upgrade.
    struct Step {
        int amount;
        const char* expected;
    } steps[] = {{0, "A--"}, {1, "-B-"}, {1, "--C"}, {2, "--C"}, {-3, "-B-"}, {-1, "A--"}};
    for (const Step& s : steps) {
        if (s.amount == 0)
            ship->OnActivation.Raise(nullptr);
        else
            ship->UpgradeVisual(s.amount);
        EXPECT_EQ(shown(), s.expected) << "stage " << ship->CurrentVisualUpgradeStage();
    }
}

} // namespace
} // namespace Orvane
