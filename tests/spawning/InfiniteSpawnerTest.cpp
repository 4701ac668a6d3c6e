/*
 * Runs an InfiniteSpawner through several sub-levels and checks how its waves grow, which streams
 * play, and what the multipliers, the enemy pool and the label make of it. A sub-level ends when
 * its last wave has launched and the pool has no active enemies left; that raises OnLevelEnd and
 * leads on to the next OnLevelStart. The fixture records both events, and PlayOutSubLevel moves
 * the game on by one sub-level by removing the enemies itself. The later tests check the schedule
 * rule of a single stream and the printed listing without playing.
 */
#include "spawning/InfiniteSpawner.h"

#include "agents/Player.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "level/Multiplier.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "pools/EnemyPool.h"
#include "support/TestWorld.h"

#include <climits>
#include <vector>

namespace Orvane {
namespace {

using Testing::RootNamed;

// Stream 0 grows by 1.5 enemies per play from a wave of four and plays every sub-level; stream 1 adds one
// enemy in sub-levels 2, 5, 8, ... The multipliers start at a score factor of 1.5 and add 0.25 per step.
class InfiniteSpawnerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Testing::BuildScene(
            R"({ "objects": [ { "name": "Level", "components": [ { "type": "Level", "playerLives": 0,
              "playerComp": { "template": "test/Ship" } } ] },
          { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-4, -6, 8, 12] } ] },
          { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
          { "name": "Multiplier", "components": [ { "type": "Multiplier",
              "multiplierData": [ { "data": "spawning/BaseMultipliers" } ],
              "infiniteIncrementMultiplierData": { "data": "spawning/StepMultipliers" } } ] },
          { "name": "Label", "active": false, "components": [ { "type": "Text" } ] },
          { "name": "Spawner", "components": [ { "type": "InfiniteSpawner", "wavesStartTime": 0.5,
              "levelDeclare": { "object": "Label", "component": "Text" },
              "levelDeclareDelay": 0.3, "levelDeclareStay": 1,
              "streams": [
                { "Waves": [ { "waveData": { "data": "spawning/FourWalkers" }, "TimeForNextWave": 1 } ],
                  "IncreasedAmount": 1.5, "StartLevel": 1, "EveryNthLevel": 1 },
                { "Waves": [ { "waveData": { "data": "spawning/OneWalker" }, "TimeForNextWave": 1 } ],
                  "StartLevel": 2, "EveryNthLevel": 3, "EndLevel": 0 } ] } ] } ] })");
        // Subscribed before the first frame runs, or the start of sub-level 1 would be missed. The
        // multipliers are read inside the event, so each entry holds the values in force as that
        // sub-level begins.
        Level::Instance()->OnLevelStart.Subscribe(CoreDelegate::Function([this](const EventArgs* args) {
            starts.push_back({static_cast<const LevelArgs*>(args)->LevelIndex,
                              CurrentMultiplier::ScoreMultiplier(),
                              CurrentMultiplier::EnemiesSpeedMultiplier()});
        }));
        Level::Instance()->OnLevelEnd.Subscribe(CoreDelegate::Function([this](const EventArgs*) { ++ends; }));
    }
    // Frames until the current sub-level has launched everything, then every enemy leaves; how many came.
    int PlayOutSubLevel() {
        // Both conditions are needed: no wave may be running between two waves, and the last wave
        // may have started without having launched all its enemies. The guard gives up after 1800
        // frames, 30 seconds of game time.
        InfiniteSpawner& spawner = *InfiniteSpawner::Instance();
        for (int guard = 0; guard < 60 * 30; ++guard) {
            Testing::RunFrames(1);
            if (spawner.HasStartedSpawningLastWaveInLevel() && spawner.NumberOfWavesCurrentlyInLevel() == 0)
                break;
        }
        // Gathered first and despawned afterwards, so the pool's children are not walked while
        // enemies are leaving. The last despawn can already start the next sub-level.
        std::vector<Engine::GameObject*> inPlay;
        for (const auto& child : EnemyPool::Instance()->PoolHierarchy()->Children())
            if (child->activeSelf()) inPlay.push_back(child.get());
        for (Engine::GameObject* enemy : inPlay)
            EnemyPool::Instance()->Despawn(*enemy);
        return static_cast<int>(inPlay.size());
    }

    struct Start {
        int index;
        float score, speed;
    };
    std::vector<Start> starts;
    int ends = 0;
};

TEST_F(InfiniteSpawnerTest, SubLevelsGrowFollowTheirScheduleAndRaiseTheMultipliers) {
    Testing::RunFrames(1);
    ASSERT_TRUE(Level::IsUsingInfiniteSpawner());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].index, 1);
    EXPECT_FLOAT_EQ(starts[0].score, 1.5f);
    EXPECT_EQ(Multiplier::Instance()->CurrentInfiniteLevelIndex(), 0);

    // 4, 6, 7, 9, 10 from the growing stream, plus one in sub-levels 2 and 5.
    const int expected[] = {4, 7, 7, 9, 11};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(InfiniteSpawner::Instance()->CurrentLevelIndex(), k + 1);
        EXPECT_EQ(PlayOutSubLevel(), expected[k]);
        EXPECT_EQ(ends, k + 1);
    }
    EXPECT_EQ(InfiniteSpawner::Instance()->Streams()[0].HowManyTimesSpawned, 6); // the sixth is being built
    // Stream 1 has played in sub-levels 2 and 5 by now, but it has no IncreasedAmount and its
    // count stays at 0.
    EXPECT_EQ(InfiniteSpawner::Instance()->Streams()[1].HowManyTimesSpawned, 0);
    // The scene's EndLevel of 0 means no end and is turned into the largest int.
    EXPECT_EQ(InfiniteSpawner::Instance()->Streams()[1].EndLevel, INT_MAX);

    ASSERT_EQ(starts.size(), 6u);
    for (int k = 1; k < 6; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(starts[k].index, k + 1);
        // The step is multiplied by the sub-level number, not by the number of steps taken:
        // sub-level 2 has 1.5 + 0.25 * 2 = 2.0, and sub-level 6 has 3.0.
        EXPECT_FLOAT_EQ(starts[k].score, 1.5f + 0.25f * static_cast<float>(k + 1));
        EXPECT_FLOAT_EQ(starts[k].speed, 1.0f + 0.1f * static_cast<float>(k + 1));
    }
    // The stored description was never touched by the growth.
    EXPECT_EQ(InfiniteSpawner::Instance()->Streams()[0].Waves[0].waveData->NumberOfEnemiesToSpawn, 4);
    EXPECT_TRUE(Engine::Log::Lines().empty()) << Engine::Log::Lines().front();
}

TEST_F(InfiniteSpawnerTest, ExtraEnemiesAtASubLevelAreWhatItsWavesLaunchBeyondTheirDesign) {
    Testing::RunFrames(1);
    const InfiniteSpawner& spawner = *InfiniteSpawner::Instance();
    // Worked out ahead: the growing stream adds ceil(1.5 * (plays - 1)); the other stream never grows.
    struct Case {
        std::size_t stream;
        int subLevel, extra;
    };
    // For stream 0 at sub-level 24 this is 1.5 * 23 = 34.5, rounded up to 35. Sub-level 0 and the
    // stream index 2, which does not exist, must give 0.
    const Case cases[] = {{0, 0, 0}, {0, 1, 0},   {0, 2, 2}, {0, 3, 3},  {0, 4, 5},
                          {0, 5, 6}, {0, 24, 35}, {1, 5, 0}, {1, 24, 0}, {2, 24, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stream " << c.stream << ", sub-level " << c.subLevel);
        EXPECT_EQ(spawner.ExtraEnemiesAt(c.stream, c.subLevel), c.extra);
    }
    // And what the sub-levels really launch: the designed four, the growth, and the other stream's one
    // where it plays.
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const int other = spawner.Streams()[1].PlaysIn(k) ? 1 : 0;
        EXPECT_EQ(PlayOutSubLevel(), 4 + spawner.ExtraEnemiesAt(0, k) + other);
    }
    // Asking changes nothing a sub-level reads.
    EXPECT_EQ(spawner.Streams()[0].HowManyTimesSpawned, 6);
}

TEST_F(InfiniteSpawnerTest, TheEnemyPoolHoldsBackCopiesForTheWavesAsTheyWillHaveGrown) {
    Testing::RunFrames(1);
    const EnemyPool& pool = *EnemyPool::Instance();
    // Five walkers as designed (four and one) fill the queue; by sub-level 24 the growing stream's wave has
    // 35 more, which the pool limit of 10 caps.
    ASSERT_EQ(pool.AdversaryCount("Walker"), 5);
    EXPECT_EQ(pool.QueuedCount("Walker"), 5u);
    // Pins the sub-level the pool plans for: at 23 the growth would be 33, not 35.
    ASSERT_EQ(InfiniteSpawner::Instance()->ExtraEnemiesAt(0, EnemyPool::HeldBackForSubLevel), 35);
    EXPECT_EQ(pool.ReservedCount("Walker"), 10u);
}

TEST_F(InfiniteSpawnerTest, TheLabelAnnouncesTheComingSubLevelForAWhile) {
    Engine::GameObject& label = *RootNamed("Label");
    PlayOutSubLevel();
    // The label is due 0.3 s after this moment and stays for 1 s, so it shows from 0.3 to 1.3. The
    // checks fall 0.05 s either side of both edges, and the third wait is measured from here to
    // keep frame rounding from adding up.
    const double endTime = Engine::Time::time();
    Testing::RunSeconds(0.25);
    EXPECT_FALSE(label.activeSelf());
    Testing::RunSeconds(0.1);
    ASSERT_TRUE(label.activeSelf());
    EXPECT_EQ(label.GetComponent<Engine::Text>()->text(), "Level 2");
    Testing::RunSeconds(endTime + 1.25 - Engine::Time::time());
    EXPECT_TRUE(label.activeSelf());
    Testing::RunSeconds(0.1);
    EXPECT_FALSE(label.activeSelf());
}

TEST_F(InfiniteSpawnerTest, AfterAGameOverTheNextSubLevelNeverStarts) {
    Testing::RunFrames(1);
    Level& level = *Level::Instance();
    level.PlayerComp()->Eliminate(); // no lives left
    ASSERT_TRUE(level.IsGameOver());
    // The enemies leave just as at a normal end, yet the index stays at 1 and no end is raised,
    // because the game is already over.
    PlayOutSubLevel();
    EXPECT_EQ(InfiniteSpawner::Instance()->CurrentLevelIndex(), 1);
    EXPECT_EQ(ends, 0);
}

struct ScheduleCase {
    int start, every, end;
    std::vector<int> playsIn; // within sub-levels 1 to 9
};

// EndLevel is itself included: 4/2/8 plays in 4, 6 and 8. A step of 0 plays once, at the start
// level, and a step of -1 acts like 1, so 2/-1/5 plays in 2 to 5.
TEST(StreamWavesTest, PlaysAtItsStartAndEveryNthSubLevelWithinItsRange) {
    const ScheduleCase cases[] = {
        {2, 3, INT_MAX, {2, 5, 8}}, {1, 1, 4, {1, 2, 3, 4}}, {3, 0, INT_MAX, {3}},
        {2, -1, 5, {2, 3, 4, 5}},   {4, 2, 8, {4, 6, 8}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.every << "/" << c.end);
        StreamWaves stream;
        stream.StartLevel = c.start;
        stream.EveryNthLevel = c.every;
        stream.EndLevel = c.end;
        std::vector<int> plays;
        for (int level = 1; level <= 9; ++level)
            if (stream.PlaysIn(level)) plays.push_back(level);
        EXPECT_EQ(plays, c.playsIn);
    }
}

using InfiniteSpawnerListingTest = Testing::WorldTest;

TEST_F(InfiniteSpawnerListingTest, ListsTheStreamsOfEachSubLevel) {
    Testing::BuildScene(R"({ "objects": [ { "name": "Spawner", "components": [ { "type": "InfiniteSpawner",
        "streams": [ { "StartLevel": 1, "EveryNthLevel": 2 }, { "StartLevel": 3, "EveryNthLevel": 1 } ] } ] } ] })");
    // Cleared so that the exact comparison sees just the listing. A sub-level without streams
    // still gets its line, as sub-level 2 does here, and a count of 0 prints nothing.
    Engine::Log::Clear();
    InfiniteSpawner::Instance()->PrintLevelStreams(3);
    EXPECT_EQ(Engine::Log::Lines(),
              (std::vector<std::string>{"Level: 1. Contains streams: 0",
                                        "Level: 2. Contains streams: ", "Level: 3. Contains streams: 0, 1"}));
    Engine::Log::Clear();
    InfiniteSpawner::Instance()->PrintLevelStreams(0);
    EXPECT_TRUE(Engine::Log::Lines().empty());
}

} // namespace
} // namespace Orvane
