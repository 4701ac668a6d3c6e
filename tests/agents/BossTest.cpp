/*
 * Plays boss fights from spawn to defeat and checks which phase is open, which parts can be seen,
 * hurt or fired from, and when the fight ends. BossJson writes the boss as text, Build loads it
 * under the enemy pool, and SpawnBoss takes a copy out and stores it in the fixture. Part, Wreck
 * and BossInPlay read that stored pointer, so they are valid only after a spawn in the current
 * world. Tests that loop over cases reset the world first and spawn again, which replaces the
 * pointer.
 */
#include "EnemyTestScene.h"

#include "agents/Boss.h"
#include "agents/BossSubPhase.h"
#include "core/ProjectConstants.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

#include <string>
#include <vector>

using namespace Orvane;

namespace {

// The three flags are what the phase is granted before its turn; the defaults describe one part
// with nothing granted.
struct PhaseSetup {
    int parts = 1;
    bool active = false, damaged = false, shooting = false;
};

// Phase 1, part 0 is "P10", and BossJson swaps the first letter to name its wreck "W10". Names are
// unique only while both numbers have one digit: phase 1 part 10 and phase 11 part 0 would both be
// "P110".
std::string PartName(std::size_t phase, int part) {
    std::string name("P");
    name += std::to_string(phase);
    name += std::to_string(part);
    return name;
}

// A boss hand-placed under the enemy pool: each part an enemy of 2 health worth 10 points, each with a
// wreck beside it.
std::string BossJson(const std::vector<PhaseSetup>& phases, bool all = false,
                     bool partsKnowTheirBoss = true) {
    // The phases refer to their parts by path while the parts themselves are children of the boss,
    // so one pass fills two separate strings.
    std::string phaseList, children;
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const PhaseSetup& p = phases[i];
        std::string parts;
        for (int j = 0; j < p.parts; ++j) {
            const std::string name = PartName(i, j);
            // These paths start at "Adversaries", the pool object that Build adds, so this JSON
            // fits only scenes built with the enemy pool.
            parts += std::string(j ? ", " : "") + R"({ "object": "Adversaries/Boss/)" + name +
                     R"(", "component": "BossSubPhase" })";
            children +=
                std::string(children.empty() ? "" : ", ") + R"({ "name": ")" + name +
                R"(", "position": [0, 0, 0], "components": [ { "type": "BossSubPhase", "health": 2, "score": 10)" +
                (partsKnowTheirBoss ? R"(, "boss": { "object": "Adversaries/Boss", "component": "Boss" })"
                                    : "") +
                R"(, "destroyedVersion": { "object": "Adversaries/Boss/W)" + name.substr(1) +
                R"(" } } ] }, { "name": "W)" + name.substr(1) + R"(" })";
        }
        auto flag = [](bool b) { return b ? "true" : "false"; };
        phaseList += std::string(i ? ", " : "") + R"({ "BossSubPhases": [ )" + parts +
                     R"( ], "IsSceneObjectActiveFromStart": )" + flag(p.active) +
                     R"(, "CanBeDamagedFromStart": )" + flag(p.damaged) + R"(, "IsShootingFromStart": )" +
                     flag(p.shooting) + " }";
    }
    return R"({ "name": "Boss", "components": [ { "type": "Boss", "DestroyOnlyWhenAllPhasesDestroyed": )" +
           std::string(all ? "true" : "false") + R"(, "bossPhases": [ )" + phaseList +
           " ] } ], \"children\": [ " + children + " ] }";
}

class BossTest : public EnemyTests::EnemySceneTest {
protected:
    Boss* SpawnBoss() {
        boss = Spawn<Boss>("Boss");
        return boss;
    }
    // Goes through the boss's own phase list, not a search by name, so it also relies on the
    // references in the JSON having been resolved.
    BossSubPhase* Part(std::size_t phase, int part) const {
        return boss->BossPhases()[phase].BossSubPhases[static_cast<std::size_t>(part)].Get();
    }
    Engine::GameObject* Wreck(std::size_t phase, int part) const {
        return Part(phase, part)->DestroyedVersion();
    }
    // Past any spawn invincibility, then a hit far beyond the part's health.
    static void Kill(BossSubPhase* part) {
        Testing::RunFrames(1);
        part->TakeHit(1000);
    }
    // Looks at the whole hierarchy, so a part under an inactive boss is not present even if its
    // own flag is on.
    static bool Present(const BossSubPhase* p) { return p->gameObject().activeInHierarchy(); }
    // Reads the state instead of trying a hit, so the check costs the part no health.
    static bool Damageable(const BossSubPhase* p) { return !p->IsInvincibleTrigger2(); }
    bool BossInPlay() const { return boss->gameObject().activeSelf(); }

    Boss* boss = nullptr;
};

TEST_F(BossTest, EachPhaseOpensInOrderWhateverItWasGrantedFromTheStart) {
    // The counter is a bit mask over the second phase's three grants: 1 is active, 2 damageable, 4
    // shooting. Value 6 therefore means damageable and shooting but not marked active, and the
    // part is still expected to be present.
    for (int grants = 0; grants < 8; ++grants) {
        SCOPED_TRACE("grants " + std::to_string(grants));
        Testing::ResetWorld();
        const bool a = grants & 1, d = grants & 2, s = grants & 4;
        Build(BossJson({{1, false, false, false}, {1, a, d, s}}));
        ASSERT_NE(SpawnBoss(), nullptr);
        // The first phase has everything whatever the file says; the editor's rule makes a phase that
        // can be hurt or shoot present as well.
        EXPECT_TRUE(Present(Part(0, 0)));
        EXPECT_TRUE(Damageable(Part(0, 0)));
        EXPECT_TRUE(Part(0, 0)->CanShoot);
        EXPECT_EQ(Present(Part(1, 0)), a || d || s);
        EXPECT_EQ(Damageable(Part(1, 0)), d);
        EXPECT_EQ(Part(1, 0)->CanShoot, s);
        EXPECT_EQ(boss->CurrentPhaseIndex(), 0);

        Kill(Part(0, 0));
        EXPECT_EQ(boss->CurrentPhaseIndex(), 1);
        EXPECT_TRUE(Present(Part(1, 0)));
        EXPECT_TRUE(Damageable(Part(1, 0)));
        EXPECT_TRUE(Part(1, 0)->CanShoot);
        EXPECT_TRUE(BossInPlay());

        Kill(Part(1, 0));
        EXPECT_FALSE(BossInPlay());
        // Holds in all eight passes, so the count has to start again from zero with each reset
        // world.
        EXPECT_EQ(Boss::DefeatedCount(), 1);
        // Two parts at 10 points each; defeating the boss itself adds nothing here.
        EXPECT_EQ(Score(), 20);
    }
}

TEST_F(BossTest, APhaseClearedEarlyIsSkippedWhenItsTurnComes) {
    // The middle phase is present and damageable from the start, so it can be cleared before its
    // turn; the empty braces give a default phase of one part.
    Build(BossJson({{}, {1, true, true, false}, {1}}));
    SpawnBoss();
    EXPECT_FALSE(Present(Part(2, 0)));
    Kill(Part(1, 0));
    // Clearing a later phase is counted there but neither moves the current index nor opens the
    // phase after it.
    EXPECT_EQ(boss->CurrentPhaseIndex(), 0);
    EXPECT_FALSE(Present(Part(2, 0)));
    EXPECT_EQ(boss->BossPhases()[1].NumberOfEliminatedSubPhases, 1);

    Kill(Part(0, 0));
    // The index goes from 0 straight to 2, because phase 1 already has its only part eliminated.
    EXPECT_EQ(boss->CurrentPhaseIndex(), 2);
    EXPECT_TRUE(Present(Part(2, 0)));
    EXPECT_TRUE(Damageable(Part(2, 0)));
    EXPECT_TRUE(BossInPlay());
}

TEST_F(BossTest, TheEndConditionIsTheLastPhaseOrEveryPhase) {
    struct Case {
        bool all;
        bool inPlayAfterLastPhase;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.all ? "every phase" : "last phase only");
        Testing::ResetWorld();
        // The last phase is granted everything at the start so that it can fall first, while both
        // parts of phase 0 are still alive.
        Build(BossJson({{2}, {1, true, true, true}}, c.all));
        SpawnBoss();
        Kill(Part(1, 0));
        EXPECT_EQ(BossInPlay(), c.inPlayAfterLastPhase);
        EXPECT_EQ(Boss::DefeatedCount(), c.inPlayAfterLastPhase ? 0 : 1);
        // Under the last-phase rule the boss is already gone, so there are no remaining parts to
        // work through.
        if (!c.inPlayAfterLastPhase) continue;
        Kill(Part(0, 0));
        EXPECT_TRUE(BossInPlay());
        Kill(Part(0, 1));
        EXPECT_FALSE(BossInPlay());
        EXPECT_EQ(Boss::DefeatedCount(), 1);
    }
}

TEST_F(BossTest, APartThatLeavesPlayWithoutBeingDestroyedCountsOnce) {
    enum class Way { DespawningField, Timer };
    for (Way way : {Way::DespawningField, Way::Timer}) {
        SCOPED_TRACE(way == Way::Timer ? "timer" : "despawning field");
        Testing::ResetWorld();
        std::string json = BossJson({{2}, {1}});
        if (way == Way::Timer) {
            // Only the first part of the first phase runs out a timer.
            const std::string key =
                R"("name": "P00", "position": [0, 0, 0], "components": [ { "type": "BossSubPhase", )";
            // The key must match BossJson's output character for character. If that text changes,
            // find returns npos and replace throws std::out_of_range.
            json.replace(json.find(key), key.size(), key + R"("disableAfterTime": 2, )");
        }
        Build(json);
        SpawnBoss();
        Engine::GameObject* field = Engine::GameObject::Create("Field");
        field->SetLayer(ProjectLayers::DespawningField);
        // The collider is only handed to OnTriggerExit2D by hand, so the exit does not depend on
        // the physics step or on where the field lies.
        Engine::BoxCollider2D* fieldCollider = field->AddComponent<Engine::BoxCollider2D>();
        // The part is moved before it leaves, so the wreck's position below can be told apart from
        // its starting place at the origin.
        Part(0, 0)->gameObject().transform.SetPosition({1.5f, 7, 0});
        if (way == Way::Timer)
            Testing::RunSeconds(2.1);
        else
            Part(0, 0)->OnTriggerExit2D(*fieldCollider);
        EXPECT_FALSE(Present(Part(0, 0)));
        // A second report of the same exit changes nothing.
        Part(0, 0)->OnTriggerExit2D(*fieldCollider);
        // A direct despawn of a part already gone must not count either; a second count would
        // reach 2 of 2 and open the next phase with P01 still alive.
        Part(0, 0)->Despawn();
        EXPECT_EQ(boss->BossPhases()[0].NumberOfEliminatedSubPhases, 1);
        EXPECT_EQ(boss->CurrentPhaseIndex(), 0);
        // Score is paid for destruction only, not for leaving play.
        EXPECT_EQ(Score(), 0);
        // Leaving play shows the wreck in the part's place too.
        ASSERT_TRUE(Wreck(0, 0)->activeSelf());
        EXPECT_FLOAT_EQ(Wreck(0, 0)->transform.position().x, 1.5f);
        EXPECT_FLOAT_EQ(Wreck(0, 0)->transform.position().y, 7);
        EXPECT_FALSE(Wreck(0, 1)->activeSelf());

        // One part that left and one that was destroyed add up to the two needed to finish the
        // phase.
        Kill(Part(0, 1));
        EXPECT_EQ(boss->CurrentPhaseIndex(), 1);
        EXPECT_TRUE(Present(Part(1, 0)));
    }
}

TEST_F(BossTest, AWreckAppearsWhereThePartFellAndStaysWithTheBoss) {
    Build(BossJson({{2}, {1}}));
    SpawnBoss();
    boss->gameObject().transform.SetPosition({0, 4, 0});
    // Placed after the boss, since moving the boss carries its children along. The part ends 2
    // units left of the boss, so when the boss moves to x = 1 the wreck is expected at 1 - 2 = -1.
    Part(0, 1)->gameObject().transform.SetPosition({-2, 5, 0});
    EXPECT_FALSE(Wreck(0, 1)->activeSelf());
    Kill(Part(0, 1));
    ASSERT_TRUE(Wreck(0, 1)->activeSelf());
    EXPECT_FLOAT_EQ(Wreck(0, 1)->transform.position().x, -2);
    EXPECT_FLOAT_EQ(Wreck(0, 1)->transform.position().y, 5);
    EXPECT_FALSE(Wreck(0, 0)->activeSelf());
    // The boss moves on; its wreck rides along at the same place on the hull.
    boss->gameObject().transform.SetPosition({1, 4, 0});
    EXPECT_FLOAT_EQ(Wreck(0, 1)->transform.position().x, -1);
}

TEST_F(BossTest, ADefeatedBossGoesBackToThePoolAndComesOutWhole) {
    Build(BossJson({{2}, {1}}));
    EnemyPool* pool = EnemyPool::Instance();
    SpawnBoss();
    EXPECT_EQ(pool->NumberOfActiveEnemies(), 1);
    Part(0, 0)->TakeHit(1); // wounded, not destroyed
    Testing::RunFrames(1);
    Part(0, 0)->TakeHit(1);
    Kill(Part(0, 1));
    Kill(Part(0, 0));
    Kill(Part(1, 0));
    EXPECT_FALSE(BossInPlay());
    EXPECT_TRUE(pool->IsQueued(boss->gameObject()));
    EXPECT_EQ(pool->NumberOfActiveEnemies(), 0);
    EXPECT_EQ(Boss::Current(), nullptr);

    // SpawnBoss overwrites the stored pointer, so the old one is kept to show that the pool hands
    // back the same object. The checks that follow thus read state which the first fight had
    // changed.
    Boss* first = boss;
    ASSERT_EQ(SpawnBoss(), first);
    EXPECT_EQ(Boss::Current(), boss);
    EXPECT_EQ(boss->CurrentPhaseIndex(), 0);
    for (int j = 0; j < 2; ++j) {
        EXPECT_TRUE(Present(Part(0, j)));
        EXPECT_FLOAT_EQ(Part(0, j)->CurrentVitals().Health(), 2);
        EXPECT_FALSE(Wreck(0, j)->activeSelf());
        EXPECT_EQ(boss->BossPhases()[0].NumberOfEliminatedSubPhases, 0);
    }
    // Phase 1 was opened in the first fight and has to be closed again.
    EXPECT_FALSE(Present(Part(1, 0)));
    EXPECT_FALSE(Wreck(1, 0)->activeSelf());
    EXPECT_FLOAT_EQ(boss->RemainingVitals(), boss->TotalVitals());
    // Three parts of 2 health each.
    EXPECT_FLOAT_EQ(boss->TotalVitals(), 6);

    // The second fight runs as the first did.
    Kill(Part(0, 0));
    // The hit of 1000 takes off only the 2 health the part had: 6 - 2 = 4.
    EXPECT_FLOAT_EQ(boss->RemainingVitals(), 4);
    Kill(Part(0, 1));
    EXPECT_EQ(boss->CurrentPhaseIndex(), 1);
    Kill(Part(1, 0));
    EXPECT_FALSE(BossInPlay());
    // Both fights took place in one world, so the count runs on across the respawn.
    EXPECT_EQ(Boss::DefeatedCount(), 2);
}

TEST_F(BossTest, ABossWithoutPhasesAndAPartWithoutABossSayWhatIsMissing) {
    Build(R"({ "name": "Boss", "components": [ { "type": "Boss" } ] })");
    ASSERT_NE(SpawnBoss(), nullptr);
    // Build clears the log before it returns, so the one line counted here comes from the spawn.
    EXPECT_EQ(
        Testing::CountLogLines("Boss: Boss named: Boss does contain any phases! Please do assign phases and "
                               "sub phases to it."),
        1);
    // Having no phases is not treated as having cleared them all.
    EXPECT_TRUE(BossInPlay());

    Testing::ResetWorld();
    // The last argument leaves the boss reference out of every part, while the boss still lists
    // the parts in its phases.
    Build(BossJson({{1}, {1}}, false, false));
    SpawnBoss();
    Kill(Part(0, 0));
    EXPECT_EQ(
        Testing::CountLogLines("BossSubPhase: boss sub phase named: P00 is missing its boss reference. did "
                               "you forget to assign a boss to it."),
        1);
    // Never counted, so it stays in play and nothing opens.
    EXPECT_TRUE(Present(Part(0, 0)));
    EXPECT_EQ(boss->BossPhases()[0].NumberOfEliminatedSubPhases, 0);
    EXPECT_FALSE(Present(Part(1, 0)));
}

TEST_F(BossTest, WithoutAnEnemyPoolTheBossIsDeactivatedAndSaysSo) {
    // Written out by hand because without the pool the boss is a root object, and its paths begin
    // at "Boss".
    Build(R"({ "name": "Boss", "components": [ { "type": "Boss", "bossPhases": [ { "BossSubPhases": [
            { "object": "Boss/P00", "component": "BossSubPhase" } ] } ] } ], "children": [
            { "name": "P00", "components": [ { "type": "BossSubPhase", "health": 2,
              "boss": { "object": "Boss", "component": "Boss" } } ] } ] })",
          false);
    // SpawnBoss draws from the pool, so the fixture's pointer is set from the scene instead.
    boss = Engine::World::ActiveScene().Find("Boss")->GetComponent<Boss>();
    // The only part of the only phase, so this one kill defeats the boss.
    Kill(Part(0, 0));
    EXPECT_FALSE(BossInPlay());
    EXPECT_EQ(Testing::CountLogLines("Boss: a boss named: Boss was unable to find the enemy pool and was "
                                     "deactivated instead of despawned from the pool."),
              1);
}

TEST_F(BossTest, ThePoolIndexesEveryPartButQueuesOnlyTheWholeBoss) {
    Build(BossJson({{2}, {1}}));
    EnemyPool* pool = EnemyPool::Instance();
    EXPECT_EQ(pool->AdversaryCount("Boss"), 1);
    // A part can be looked up by name but has no queue of its own, so it comes into play only as
    // part of its boss.
    for (const char* part : {"P00", "P01", "P10"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(pool->FindEnemyByName(part), nullptr);
        EXPECT_FALSE(pool->HasGoQueue(part));
        EXPECT_EQ(pool->FindEnemyByName(part)->gameObject().Layer(), ProjectLayers::Enemies);
    }
    // The name lookup covers the parts and not the boss that holds them, although AdversaryCount
    // does count the boss.
    EXPECT_EQ(pool->FindEnemyByName("Boss"), nullptr);
    SpawnBoss();
    EXPECT_EQ(Part(1, 0)->gameObject().Layer(), ProjectLayers::Enemies);
    EXPECT_TRUE(EnemyPool::IsEnemyOrBoss(boss->gameObject()));
}

} // namespace
