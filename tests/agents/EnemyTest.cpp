/*
 * Follows pooled enemies through their lives: spawning, invincibility, elimination with score,
 * coins and drops, and the return to the pool. Each test describes a Scout in JSON, builds the
 * scene around it and spawns copies from the enemy pool. A despawned copy is handed out again, so
 * many tests spawn twice and check that the second life starts afresh while subscriptions persist.
 * Drops come from a separate pickup pool, which has to be emptied back between lives. Rewards are
 * read as totals for the world, hence the reset before each table case.
 */
#include "AgentTestSupport.h"
#include "EnemyTestScene.h"

#include "core/ProjectConstants.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "pools/InGamePoolManager.h"

#include <cmath>
#include <map>

using namespace Orvane;
using AgentTests::EventRecorder;
using Lines = std::vector<std::string>;

namespace {

// The extra fields are pasted behind the fixed ones, so a non-empty argument has to begin with a
// comma.
std::string Scout(const std::string& fields) {
    return R"({ "name": "Scout", "components": [ { "type": "Enemy", "health": 2, "score": 10, "coins": 3 )" +
           fields + " } ] }";
}

class EnemyTest : public EnemyTests::EnemySceneTest {
protected:
    // The pickups now in play, by name; each is checked to lie within `radius` of `center` and then
    // returned to the pickup pool.
    std::map<std::string, int> CollectDrops(Engine::Vector3 center, float radius) {
        std::map<std::string, int> found;
        PickupPool* pool = PickupPool::Instance();
        // The active pickups are gathered first, so that despawning them cannot disturb the walk
        // over the pool's children.
        std::vector<Engine::GameObject*> active;
        for (const auto& child : pool->PoolHierarchy()->Children())
            if (child->activeSelf()) active.push_back(child.get());
        for (Engine::GameObject* pickup : active) {
            ++found[pickup->Name()];
            Engine::Vector3 p = pickup->transform.position();
            // The small allowance is for rounding when a pickup lands right on the rim.
            EXPECT_LE(std::hypot(p.x - center.x, p.y - center.y), radius + 1e-4f) << pickup->Name();
            // Drops scatter only in x and y and keep the depth of the enemy.
            EXPECT_FLOAT_EQ(p.z, center.z);
            pool->Despawn(*pickup);
        }
        return found;
    }
};

TEST_F(EnemyTest, RewardsAreTheBaseValuesUnderTheFactorsRoundedUp) {
    // 10 x 1.25 = 12.5 pays 13, and 3 x 1.5 = 4.5 pays 5. The last case guards the float product:
    // 1.1f is slightly above 1.1, so in double precision 10 times it would exceed 11 and round up
    // to 12.
    struct Case {
        int score, coins;
        float scoreFactor, coinsFactor;
        int expectedScore, expectedCoins;
    } cases[] = {
        {10, 0, 1.25f, 1.0f, 13, 0}, // 12.5 rounds up; no coins stays none
        {10, 3, 1.0f, 1.5f, 10, 5},
        {7, 4, 2.0f, 0.5f, 14, 2},
        {10, 2, 1.1f, 1.0f, 11, 2}, // the product is taken in single precision, where it is exactly 11
    };
    for (const Case& c : cases) {
        Testing::ResetWorld();
        MultiplierValues factors;
        factors.ScoreMultiplier = c.scoreFactor;
        factors.CoinsMultiplier = c.coinsFactor;
        // Set before the scene is built and the enemy spawned, so that the copy starts its life
        // under these factors.
        SetFactors(factors);
        // Written out in full because Scout() already fixes score and coins.
        Build(R"({ "name": "Scout", "components": [ { "type": "Enemy", "health": 2, "score": )" +
              std::to_string(c.score) + R"(, "coins": )" + std::to_string(c.coins) + " } ] }");
        Enemy* enemy = Spawn("Scout");
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->Score(), c.expectedScore);
        EXPECT_EQ(enemy->Coins(), c.expectedCoins);
        Testing::RunFrames(1); // past the spawn invincibility
        enemy->TakeHit(5);
        EXPECT_FALSE(enemy->gameObject().activeSelf());
        // The amount paid must equal what the enemy reported before, so the factor is applied once
        // and not again on payment.
        EXPECT_EQ(Score(), c.expectedScore) << c.score << " x " << c.scoreFactor;
        EXPECT_EQ(Coins(), c.expectedCoins) << c.coins << " x " << c.coinsFactor;
    }
}

TEST_F(EnemyTest, DropsFallAsAChainInsideTheirRadiusFromThePickupPool) {
    // The drops form a chain in which a failed roll ends the rest. Token at 100 always falls, Gem
    // at 0 still falls on about one roll in a hundred, and Charm, though at 100, is reached only
    // behind a Gem.
    Build(Scout(R"(, "dropRadius": 1.5, "drops": [
        { "PickupTemplate": { "template": "enemies/Token" }, "DropChance": 100 },
        { "PickupTemplate": { "template": "enemies/Gem" }, "DropChance": 0 },
        { "PickupTemplate": { "template": "enemies/Charm" }, "DropChance": 100 } ])"));
    PickupPool* pool = PickupPool::Instance();
    // The queue length before any drop, to be compared with the one after all lives.
    ASSERT_EQ(pool->QueuedCount("Token"), 2u);
    ASSERT_EQ(pool->QueuedCount("Gem"), 2u);

    int dropEvents = 0;
    std::map<std::string, int> total;
    const int lives = 600;
    for (int i = 0; i < lives; ++i) {
        Enemy* enemy = Spawn("Scout", {2, 5, -3});
        ASSERT_NE(enemy, nullptr);
        // Subscribed on the first life only. The final count matches because later lives reuse the
        // same copy and keep its handler; subscribing each time would count drops repeatedly.
        if (i == 0)
            enemy->Subscribe(CoreDelegate::Function([&](const EventArgs*) { ++dropEvents; }),
                             AgentEvent::Drop);
        // Eliminates directly, without a hit, so the spawn invincibility does not have to run out
        // first.
        enemy->Eliminate();
        // Collecting after each life returns the pickups, so the two queued copies of each kind
        // last for all 600 lives.
        std::map<std::string, int> dropped = CollectDrops({2, 5, -3}, 1.5f);
        ASSERT_EQ(dropped["Token"], 1);
        // The third drop can only fall behind the second.
        ASSERT_EQ(dropped["Charm"], dropped["Gem"]) << "life " << i;
        for (const auto& [name, n] : dropped)
            total[name] += n;
    }
    EXPECT_GT(total["Gem"], 0);
    // About 6 Gems are expected in 600 lives, and the limit is 600 / 25 = 24, wide enough for
    // chance but far below a common drop.
    EXPECT_LT(total["Gem"], lives / 25); // one roll in a hundred
    // The Drop event is sent once per pickup, not once per eliminated enemy.
    EXPECT_EQ(dropEvents, total["Token"] + total["Gem"] + total["Charm"]);
    // Every drop was a pooled copy; none was made beyond what the queues held.
    EXPECT_EQ(pool->QueuedCount("Token"), 2u);
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(EnemyTest, AMissingTemplateIsSkippedAndANegativeChanceEndsTheChain) {
    // The null template is logged and passed over, and the chain goes on to Token. Gem at -1 can
    // never fall, unlike a chance of 0, and so Charm behind it is never reached despite its 100.
    Build(Scout(R"(, "drops": [
        { "PickupTemplate": null, "DropChance": 100 },
        { "PickupTemplate": { "template": "enemies/Token" }, "DropChance": 100 },
        { "PickupTemplate": { "template": "enemies/Gem" }, "DropChance": -1 },
        { "PickupTemplate": { "template": "enemies/Charm" }, "DropChance": 100 } ])"));
    for (int i = 0; i < 20; ++i) {
        Spawn("Scout")->Eliminate();
        // The whole map is compared, so any other pickup fails. Without a drop radius, the Token
        // must lie exactly where the enemy was, hence the radius of 0.
        EXPECT_EQ(CollectDrops({0, 5, 0}, 0), (std::map<std::string, int>{{"Token", 1}}));
    }
    // One line per life, as each of the 20 eliminations meets the null template once.
    EXPECT_EQ(Testing::CountLogLines("Enemy: The enemy named: Scout has a drop with no pickup template"), 20);
}

TEST_F(EnemyTest, TheLeavePlayTimerEliminatesOrOnlyReturnsToThePool) {
    // Both kinds of enemy leave play and return to the pool when the time is up. Only the one
    // marked as eliminated pays its score, drops its Token and sends Elimination.
    struct Case {
        bool eliminated;
        int score, drops, eliminations;
    } cases[] = {{false, 0, 0, 0}, {true, 10, 1, 1}};
    for (const Case& c : cases) {
        Testing::ResetWorld();
        Build(Scout(
            R"(, "disableAfterTime": 5, "isEliminatedWhenDisabled": )" +
            std::string(c.eliminated ? "true" : "false") +
            R"(, "drops": [ { "PickupTemplate": { "template": "enemies/Token" }, "DropChance": 100 } ])"));
        Enemy* enemy = Spawn("Scout");
        int eliminations = 0;
        enemy->Subscribe(CoreDelegate::Function([&](const EventArgs*) { ++eliminations; }),
                         AgentEvent::Elimination);
        // 4.9 s and then 0.2 s more bracket the 5 s limit from both sides.
        Testing::RunSeconds(4.9);
        ASSERT_TRUE(enemy->gameObject().activeSelf());
        Testing::RunSeconds(0.2);
        EXPECT_FALSE(enemy->gameObject().activeSelf());
        EXPECT_TRUE(EnemyPool::Instance()->IsQueued(enemy->gameObject()));
        EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 0);
        EXPECT_EQ(Score(), c.score);
        // Also puts the Token back in its pool before the second life begins.
        EXPECT_EQ(CollectDrops({0, 5, 0}, 0)["Token"], c.drops);
        EXPECT_EQ(eliminations, c.eliminations);

        // The next life runs its own timer from its enabling.
        ASSERT_EQ(Spawn("Scout"), enemy);
        Testing::RunSeconds(4.9);
        EXPECT_TRUE(enemy->gameObject().activeSelf());
    }
}

TEST_F(EnemyTest, LeavingTheDespawningFieldReturnsToThePoolWithoutRewards) {
    Build(
        Scout(R"(, "drops": [ { "PickupTemplate": { "template": "enemies/Token" }, "DropChance": 100 } ])"));
    Engine::GameObject* field = Engine::GameObject::Create("Field");
    field->SetLayer(ProjectLayers::DespawningField);
    Engine::BoxCollider2D* fieldCollider = field->AddComponent<Engine::BoxCollider2D>();
    // The same kind of collider on another layer, so that only the layer can explain the different
    // outcome.
    Engine::GameObject* other = Engine::GameObject::Create("Play Field");
    other->SetLayer(ProjectLayers::Backgrounds);
    Engine::BoxCollider2D* otherCollider = other->AddComponent<Engine::BoxCollider2D>();

    Enemy* enemy = Spawn("Scout");
    // The exits are reported by hand, which needs no movement and no physics step.
    enemy->OnTriggerExit2D(*otherCollider);
    EXPECT_TRUE(enemy->gameObject().activeSelf());
    enemy->OnTriggerExit2D(*fieldCollider);
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_TRUE(EnemyPool::Instance()->IsQueued(enemy->gameObject()));
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 0);
    // A second exit report for a copy already home changes nothing.
    enemy->OnTriggerExit2D(*fieldCollider);
    // The count stays at 0 instead of falling to -1, so a repeated report is not taken off twice.
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 0);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Coins(), 0);
    // The Token has a chance of 100, so an empty result shows that the drops were never rolled.
    EXPECT_TRUE(CollectDrops({0, 5, 0}, 0).empty());
}

TEST_F(EnemyTest, HitsDuringSpawnInvincibilityDoNothing) {
    // With 0.5 s of protection, the hits at 0 s and 0.45 s are ignored, and the one at 0.55 s
    // brings health from 2 to 1.
    Build(Scout(R"(, "invincibilityTimeAfterSpawn": 0.5)"));
    Enemy* enemy = Spawn("Scout");
    enemy->TakeHit(1);
    Testing::RunSeconds(0.45);
    enemy->TakeHit(1);
    EXPECT_FLOAT_EQ(enemy->CurrentVitals().Health(), 2);
    Testing::RunSeconds(0.1);
    enemy->TakeHit(1);
    EXPECT_FLOAT_EQ(enemy->CurrentVitals().Health(), 1);

    // Every life starts invincible again, with full vitals.
    enemy->Despawn();
    // The same copy comes back, so the health of 1 from its last life would show if the refill
    // were left out.
    ASSERT_EQ(Spawn("Scout"), enemy);
    EXPECT_FLOAT_EQ(enemy->CurrentVitals().Health(), 2);
    enemy->TakeHit(1);
    EXPECT_FLOAT_EQ(enemy->CurrentVitals().Health(), 2);
}

TEST_F(EnemyTest, ZeroSpawnInvincibilityStillLastsUntilALaterFrame) {
    Build(Scout(R"(, "invincibilityTimeAfterSpawn": 0)"));
    Enemy* enemy = Spawn("Scout");
    Testing::RunFrames(1);
    // Sends the copy back so that the recorder can be attached while it is out of play; on a fresh
    // spawn, the start of invincibility would already be over before anyone could listen.
    enemy->Despawn();
    EventRecorder events;
    events.Listen(*enemy, {AgentEvent::InvincibilityStart, AgentEvent::InvincibilityEnd});
    ASSERT_EQ(Spawn("Scout"), enemy);
    EXPECT_TRUE(enemy->IsInvincible());
    enemy->TakeHit(1);
    EXPECT_FLOAT_EQ(enemy->CurrentVitals().Health(), 2);
    // The start is announced during the spawn itself, before any frame has run.
    EXPECT_EQ(events.TakeLines(), Lines{"InvincibilityStart"});
    Testing::RunFrames(1);
    EXPECT_FALSE(enemy->IsInvincible());
    // The extra frames show that the end is announced once and not on each frame.
    Testing::RunFrames(3);
    EXPECT_EQ(events.TakeLines(), Lines{"InvincibilityEnd"});
}

TEST_F(EnemyTest, CopiesInPlayAreRegisteredAndAnnouncedAfterTheRegistryChanges) {
    Build(Scout(""));
    // The copies the pool made while filling never joined.
    const InGamePoolManager::List* list = InGamePoolManager::GetList<Enemy>();
    // A missing list and an empty one both mean that no enemy is in play.
    EXPECT_TRUE(!list || list->empty());

    Enemy* first = Spawn("Scout");
    Lines seen;
    // Reads the registry at the moment of the call. Used inside the handlers below, it shows
    // whether the change was made before the announcement.
    auto registered = [] {
        const InGamePoolManager::List* l = InGamePoolManager::GetList<Enemy>();
        return std::to_string(l ? l->size() : 0);
    };
    first->SubscribeToAddToInGamePool(
        CoreDelegate::Function([&](const EventArgs*) { seen.push_back("add " + registered()); }));
    first->SubscribeToRemoveFromInGamePool(
        CoreDelegate::Function([&](const EventArgs*) { seen.push_back("remove " + registered()); }));
    first->Subscribe(CoreDelegate::Function([&](const EventArgs*) { seen.push_back("activation"); }),
                     AgentEvent::Activation);
    Enemy* second = Spawn("Scout");
    ASSERT_NE(second, first);
    EXPECT_EQ(registered(), "2");

    first->Despawn();
    // Only the second enemy is still counted, so the first had left the registry before its
    // handlers ran. Spawning the second left no line, since the handlers belong to the first
    // alone.
    EXPECT_EQ(seen, (Lines{"remove 1"}));
    ASSERT_EQ(Spawn("Scout"), first);
    // The copy joins the registry, then announces it, and Activation comes last, so an Activation
    // handler can already find the enemy in the list.
    EXPECT_EQ(seen, (Lines{"remove 1", "add 2", "activation"}));
    // A returning copy joins at the end, which leaves the second enemy in front.
    EXPECT_EQ(InGamePoolManager::GetList<Enemy>()->front().Get(), second);
}

TEST_F(EnemyTest, WithoutAnEnemyPoolAnEliminatedEnemyIsDeactivatedAndPaysOnce) {
    Build(Scout(""), false);
    // No pool hands out copies here, so the enemy placed in the scene is used directly.
    Enemy* enemy = Engine::World::ActiveScene().Find("Scout")->GetComponent<Enemy>();
    enemy->Eliminate();
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_EQ(Testing::CountLogLines("Enemy: Was unable to find the enemy in the EnemyPool to despawn it, it "
                                     "was simply deactivated instead."),
              1);
    // Neither another elimination nor a hit may pay again or repeat the message, which the totals
    // and the log count below confirm.
    enemy->Eliminate();
    enemy->TakeHit(5);
    EXPECT_EQ(Score(), 10);
    EXPECT_EQ(Coins(), 3);
    EXPECT_EQ(Engine::Log::Count(), 1u);
}

TEST_F(EnemyTest, APlayerMunitionWithoutItsPoolIsDeactivatedAndDealsNothing) {
    Build(Scout(R"(, "invincibilityTimeAfterSpawn": 0)"));
    Enemy* enemy = Spawn("Scout");
    // Lets the spawn invincibility end, so that the unchanged health below is due to the missing
    // munition pool and not to protection.
    Testing::RunFrames(1);
    Engine::GameObject* bolt = Engine::GameObject::Create("Bolt");
    bolt->SetLayer(ProjectLayers::PlayerMunition);
    Engine::CircleCollider2D* collider = bolt->AddComponent<Engine::CircleCollider2D>();
    enemy->OnTriggerEnter2D(*collider);
    // The bolt is taken out of play even though no pool can receive it, so it cannot hit anything
    // again.
    EXPECT_FALSE(bolt->activeSelf());
    EXPECT_FLOAT_EQ(enemy->CurrentVitals().Health(), 2);
    EXPECT_EQ(Testing::CountLogLines("Enemy: An enemy is trying to despawn munition but is unable to because "
                                     "it can't find the munitionPoolPlayer."),
              1);
}

} // namespace
