/*
 * Checks effects bound to an enemy's events: copies a spawner takes from the pool, and an object
 * an enabler switches on for a while. A scene is built from JSON fragments, the pool is filled
 * from the enemy's spawner, and an event is then set off by eliminating the enemy or by calling
 * the binding directly. Pool counts and the pool's hierarchy show where the copies are as frames
 * go by. Filling comes before the event, because the tests count the queue from a full one.
 */
#include "effects/FxSpawnerEnemy.h"

#include "agents/Enemy.h"
#include "effects/FxEnablerEnemy.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "pools/FXPool.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvane {
namespace {

constexpr float Frame = 1 / 60.f;

// The object named `name` among those carrying a component, inactive ones included.
Engine::GameObject* FindByName(const std::string& name) {
    // Returning true ends the walk at the first match, and the result stays null when nothing
    // matches. An object without components is not found.
    Engine::GameObject* found = nullptr;
    Engine::World::ForEachComponent(
        [&](Engine::Component* c) {
            if (c->gameObject().Name() != name) return false;
            found = &c->gameObject();
            return true;
        },
        true);
    return found;
}

class FxTest : public Testing::WorldTest {
protected:
    // Resetting first lets one test build several scenes in turn, as the one without a pool does.
    void Build(const std::string& objects) {
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::BuildScene(nlohmann::json::parse(R"({"objects": [)" + objects + "]}"), "test.json");
        Engine::Application::RunFrame(Frame); // start-up: the pool makes its hierarchy
    }
    static void Run(float seconds) {
        // Runs whole frames until the time is reached, so it can go past it by part of a frame.
        // The tests keep their looks well away from the deadlines for that reason.
        for (float t = 0; t < seconds; t += Frame)
            Engine::Application::RunFrame(Frame);
    }
    // The live copies of `name` under the pool hierarchy.
    static int LiveCopies(const std::string& name) {
        int n = 0;
        // Copies waiting in the queue are children here as well; being active is what marks one as
        // in use.
        for (const auto& child : FXPool::Instance()->PoolHierarchy()->Children())
            if (child->Name() == name && child->activeSelf()) ++n;
        return n;
    }
    static Engine::GameObject* FirstLive(const std::string& name) {
        for (const auto& child : FXPool::Instance()->PoolHierarchy()->Children())
            if (child->Name() == name && child->activeSelf()) return child.get();
        return nullptr;
    }
};

constexpr const char* PoolObject =
    R"({"name": "FX Pool", "components": [{"type": "FXPool", "poolLimit": 3}]})";
// Elimination carries a scale of 2 and TakeHit none, so a test can tell whether a binding's scale
// reached the copy.
constexpr const char* EnemyObject = R"({"name": "Foe", "position": [1, 2, 0], "components": [
    {"type": "Enemy", "health": 1},
    {"type": "FxSpawnerEnemy", "fxs": [
        {"fxGo": {"template": "fx/Explosion"}, "enemyEvent": "Elimination", "modifyScale": [2, 2, 1]},
        {"fxGo": {"template": "fx/Spark"}, "enemyEvent": "TakeHit"}]}]})";

// Three copies are queued, one is taken and two remain. The copy is still live after 0.3 s and
// back by 0.7 s, which brings the queue to three again.
TEST_F(FxTest, EliminationShowsAnExplosionAtTheEnemyThatReturnsToThePoolAfterItsTime) {
    Build(std::string(PoolObject) + "," + EnemyObject);
    auto* foe = Engine::World::FindObjectOfType<Enemy>();
    auto* pool = FXPool::Instance();
    ASSERT_TRUE(foe && pool);
    pool->PoolSpawnerFXs(*foe->GetComponent<FxSpawner>());
    ASSERT_EQ(pool->QueuedCount("Explosion"), 3u);

    foe->Eliminate();
    Engine::GameObject* fx = FirstLive("Explosion");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform.position(), (Engine::Vector3{1, 2, 0}));
    EXPECT_EQ(fx->transform.localScale, (Engine::Vector3{2, 2, 1}));
    EXPECT_EQ(pool->QueuedCount("Explosion"), 2u);

    Run(0.3f);
    EXPECT_EQ(LiveCopies("Explosion"), 1) << "still showing halfway through";
    Run(0.4f);
    EXPECT_EQ(LiveCopies("Explosion"), 0);
    EXPECT_EQ(pool->QueuedCount("Explosion"), 3u);
}

// Two spawners name the same template, and the count after both is 3, not 6: the second request
// adds nothing.
TEST_F(FxTest, SharedEffectIsPooledOnceAndAReusedCopyGetsItsBindingsScale) {
    Build(std::string(PoolObject) + "," + EnemyObject + "," +
          R"({"name": "Other", "components": [{"type": "Enemy"}, {"type": "FxSpawnerEnemy", "fxs": [
                {"fxGo": {"template": "fx/Explosion"}, "enemyEvent": "Elimination"}]}]})");
    auto* pool = FXPool::Instance();
    Engine::GameObject* other = FindByName("Other");
    Engine::GameObject* foe = FindByName("Foe");
    ASSERT_TRUE(other && foe);
    pool->PoolSpawnerFXs(*foe->GetComponent<FxSpawner>());
    pool->PoolSpawnerFXs(*other->GetComponent<FxSpawner>());
    EXPECT_EQ(pool->QueuedCount("Explosion"), 3u);

    // Cycle every queued copy through the 2x binding first, then spawn through the plain one.
    for (int i = 0; i < 3; ++i) {
        // Elimination leaves the foe inactive, so it is switched on again for each round. No frame
        // runs between rounds, so three different copies are taken and every one of them gets the
        // 2x scale.
        foe->SetActive(true);
        foe->GetComponent<Enemy>()->Eliminate();
    }
    Run(0.7f);
    ASSERT_EQ(LiveCopies("Explosion"), 0);
    other->GetComponent<Enemy>()->Eliminate();
    Engine::GameObject* fx = FirstLive("Explosion");
    ASSERT_NE(fx, nullptr);
    // The copy was last shown at 2x, so a scale of 1 proves that the plain binding sets the scale
    // too. If it left the scale alone, the size would depend on which enemy used the copy before.
    EXPECT_EQ(fx->transform.localScale, (Engine::Vector3{1, 1, 1}));
}

// The first scene has a spawner with no agent beside it and expects the complaint as the first
// line in the log. The second has an agent but no pool.
TEST_F(FxTest, SpawnerWithoutAnAgentSaysSoAndWorksWithoutAPool) {
    Build(R"({"name": "Lonely", "components": [{"type": "FxSpawnerEnemy"}]})");
    EXPECT_EQ(
        Engine::Log::Lines().front(),
        "FxSpawner: Lonely can't find an agent to reference, an FxSpawner component needs to be added to an "
        "agent.");
    // No pool in the scene: an elimination shows nothing and nothing fails.
    Build(EnemyObject);
    Engine::World::FindObjectOfType<Enemy>()->Eliminate();
    Run(0.1f);
    EXPECT_EQ(FindByName("Explosion"), nullptr);
}

// The second event comes at 0.5 s and must not extend the time: the shield is on at 0.9 s and off
// at 1.1 s. A restarted timer would keep it on until 1.5 s.
TEST_F(FxTest, EnablerKeepsItsFirstTimerAndSwitchesOffWithItsAgent) {
    Build(R"({"name": "Foe", "components": [{"type": "Enemy"},
        {"type": "FxEnablerEnemy", "fxsEnemy": [{"fxGo": {"object": "Foe/Shield"}, "enemyEvent": "TakeHit",
                                                  "disableAfterTime": 1}]}],
        "children": [{"name": "Shield", "active": false}]})");
    auto* enabler = Engine::World::FindObjectOfType<FxEnablerEnemy>();
    ASSERT_NE(enabler, nullptr);
    FxEnabledByAgentEvent& binding = enabler->FX(0);
    Engine::GameObject* shield = binding.FxGo();
    ASSERT_NE(shield, nullptr);

    binding.Enable(nullptr);
    EXPECT_TRUE(shield->activeSelf());
    Run(0.5f);
    binding.Enable(nullptr);
    Run(0.4f);
    EXPECT_TRUE(shield->activeSelf());
    Run(0.2f);
    EXPECT_FALSE(shield->activeSelf()) << "off one second after the first event";

    // The shield is on again when its agent goes off. Bringing the agent back must not bring the
    // shield back with it.
    binding.Enable(nullptr);
    enabler->gameObject().SetActive(false);
    enabler->gameObject().SetActive(true);
    EXPECT_FALSE(shield->activeSelf());
}

} // namespace
} // namespace Orvane
