/*
 * Drives a Level through its public calls in small scenes built from JSON, and checks the ship it
 * creates, the respawn wait, the rules for lives, score and coins, and the messages it logs when a
 * ship source is missing. Start builds the scene, hooks the shared Watcher to four of the level's
 * events and runs one frame, so when a test body goes on, the first spawn has already happened and
 * been recorded. The tests then act on the level or its player, advance game time where a wait
 * matters, and compare the level's state with what the Watcher collected.
 */
#include "level/Level.h"
#include "agents/Player.h"
#include "core/TimeManager.h"
#include "platform/time/Time.h"
#include "shell/GameManager.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Orvane;
using Testing::RunFrames;

namespace {

// The fields go in straight after a comma, so levelFields must hold at least one JSON member and
// no trailing comma of its own. The boundary starts at (-5, -8) and is 10 wide and 16 high; the
// ship position expected in the first test depends on it.
std::string LevelScene(const std::string& levelFields) {
    return R"({"objects": [
      {"name": "Level", "components": [{"type": "Level", )" +
           levelFields + R"(}]},
      {"name": "Field", "components": [{"type": "PlayField", "boundary": [-5, -8, 10, 16]}]}]})";
}

// Copies the values out of the event arguments as they arrive, so a test can check order and count
// as well as the last value. Attach binds this object's address, so a Watcher must stay in place
// for as long as the level can raise events.
struct Watcher {
    std::vector<int> spawnLives, livesChanges, scores;
    int gameOvers = 0;
    std::vector<double> spawnTimes;
    void OnSpawn(const PlayerSpawnArgs* a) {
        spawnLives.push_back(a->PlayerLives);
        spawnTimes.push_back(Engine::Time::time());
    }
    void OnLives(const PlayerSpawnArgs* a) { livesChanges.push_back(a->PlayerLives); }
    void OnScore(const ScoreArgs* a) { scores.push_back(a->CurrentScore); }
    void OnGameOver() { ++gameOvers; }
    void Attach(Level& level) {
        level.OnPlayerSpawn.Subscribe(CoreDelegate::Bind<&Watcher::OnSpawn>(this));
        level.OnPlayerLivesChange.Subscribe(CoreDelegate::Bind<&Watcher::OnLives>(this));
        level.OnScoreChange.Subscribe(CoreDelegate::Bind<&Watcher::OnScore>(this));
        level.OnGameOver.Subscribe(CoreDelegate::Bind<&Watcher::OnGameOver>(this));
    }
};

class LevelTest : public Testing::WorldTest {
protected:
    // Subscribing has to come before the first frame, because the first spawn is announced during
    // that frame; attached later, the Watcher would miss the entry that spawnLives begins with.
    Level& Start(const std::string& fields) {
        Testing::BuildScene(LevelScene(fields));
        Level* level = Level::Instance();
        EXPECT_NE(level, nullptr);
        watcher.Attach(*level);
        RunFrames(1); // the start-up pass
        return *level;
    }
    Watcher watcher;
};

} // namespace

TEST_F(LevelTest, StartUpCreatesPlacesAndAnnouncesTheShip) {
    Level& level = Start(R"("playerLives": 3, "playerMaxLives": 3, "playerComp": {"template": "test/Ship"},
                           "spawnXPositionRatio": 0.5, "spawnYPositionRatio": 0.2, "PlayerDepthIndex": 2)");
    ASSERT_NE(level.PlayerComp(), nullptr);
    Engine::GameObject& ship = level.PlayerComp()->gameObject();
    EXPECT_EQ(ship.Name(), "Ship");
    EXPECT_EQ(ship.Layer(), 25);
    EXPECT_EQ(ship.Parent()->Name(), "----- Player -----");
    EXPECT_TRUE(ship.activeInHierarchy());
    EXPECT_TRUE(level.IsPlayerAlive());
    Engine::Vector3 p = ship.transform.position();
    // The ratios place the ship inside the boundary: x is -5 + 0.5 * 10 = 0 and y is -8 + 0.2 * 16
    // = -4.8. Depth index 2 becomes z = -2.
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, -4.8f);
    EXPECT_FLOAT_EQ(p.z, -2.0f);
    // One spawn, announced with all three lives: creating the first ship costs none.
    EXPECT_EQ(watcher.spawnLives, std::vector<int>{3});
    EXPECT_TRUE(Level::IsFinishedLoading());
    EXPECT_TRUE(Level::IsVertical());
    EXPECT_FALSE(Level::IsHorizontal());
}

TEST_F(LevelTest, HorizontalLevelSetsTheDirectionFlags) {
    // No ship is named here, because the direction flags do not depend on having one.
    Start(R"("levelType": "HorizontalScrolling2D", "playerLives": 1, "playerMaxLives": 1)");
    EXPECT_FALSE(Level::IsVertical());
    EXPECT_TRUE(Level::IsHorizontal());
    EXPECT_TRUE(Level::Is2D());
}

TEST_F(LevelTest, ThreeLivesRespawnTwiceAfterTheWaitThenGameOverAtOnce) {
    Level& level = Start(R"("playerLives": 3, "playerMaxLives": 3, "timeToRespawnPlayer": 1.5,
                           "playerComp": {"template": "test/Ship"})");
    // A respawn switches the same ship object back on, so this pointer stays good for the whole
    // test.
    Player* player = level.PlayerComp();
    for (int expectedLives : {2, 1}) {
        double eliminatedAt = Engine::Time::time();
        player->Eliminate();
        EXPECT_FALSE(level.IsPlayerAlive());
        EXPECT_FALSE(player->gameObject().activeSelf());
        // 1.4 s falls short of the 1.5 s wait, and the 0.2 s that follows brings the total to 1.6
        // s, just past it.
        Testing::RunSeconds(1.4);
        EXPECT_FALSE(level.IsPlayerAlive()) << "respawned too early";
        Testing::RunSeconds(0.2);
        EXPECT_TRUE(level.IsPlayerAlive());
        EXPECT_TRUE(player->gameObject().activeSelf());
        EXPECT_EQ(watcher.spawnLives.back(), expectedLives);
        // The wait can only end on a frame, so the spawn may lie up to one step of 1/60 s away
        // from 1.5 s; the tiny extra absorbs rounding.
        EXPECT_NEAR(watcher.spawnTimes.back() - eliminatedAt, 1.5, 1.0 / 60 + 1e-6);
    }
    player->Eliminate();
    EXPECT_TRUE(level.IsGameOver()); // no wait with no lives left
    EXPECT_EQ(watcher.gameOvers, 1);
    EXPECT_EQ(watcher.livesChanges, (std::vector<int>{2, 1, 0}));
    // Twice the respawn wait, long enough to reveal a respawn still pending after game over. The
    // three recorded spawns are the first one and the two respawns.
    Testing::RunSeconds(3);
    EXPECT_FALSE(level.IsPlayerAlive());
    EXPECT_EQ(watcher.spawnLives.size(), 3u);
}

TEST_F(LevelTest, APauseDuringTheRespawnWaitDelaysTheRespawnByItsLength) {
    Level& level = Start(R"("playerLives": 2, "playerMaxLives": 2, "timeToRespawnPlayer": 1.0,
                           "playerComp": {"template": "test/Ship"})");
    level.PlayerComp()->Eliminate();
    // The one-second wait is 60 frames. 30 run before the pause and 29 after it, 59 in all, so the
    // ship is still away; the last two frames pass the mark with one to spare. If the paused
    // frames counted, the ship would already be back.
    RunFrames(30);
    TimeManager::Pause();
    RunFrames(120); // two real seconds paused
    EXPECT_FALSE(level.IsPlayerAlive());
    TimeManager::UnPause();
    RunFrames(29);
    EXPECT_FALSE(level.IsPlayerAlive());
    RunFrames(2);
    EXPECT_TRUE(level.IsPlayerAlive());
}

TEST_F(LevelTest, LivesClampAndTheirEvent) {
    Level& level = Start(R"("playerLives": 3, "playerMaxLives": 3, "playerComp": {"template": "test/Ship"})");
    level.AdjustPlayerLives(+1);
    EXPECT_EQ(level.PlayerLives(), 3);
    EXPECT_EQ(watcher.livesChanges, std::vector<int>{3}); // raised although the limit kept the value
    // An adjustment of zero raises no event, unlike the +1 above, which also left the count at 3.
    level.AdjustPlayerLives(0);
    EXPECT_EQ(watcher.livesChanges.size(), 1u);
    // Written values are held between zero and the maximum: 9 becomes 3, and -5 becomes 0.
    level.SetPlayerLives(9);
    EXPECT_EQ(level.PlayerLives(), 3);
    level.SetPlayerLives(-5);
    EXPECT_EQ(level.PlayerLives(), 0);
    EXPECT_EQ(watcher.livesChanges.size(), 1u); // writing the property raises nothing
}

TEST_F(LevelTest, ScoreAndCoinsAddUpWithoutClamping) {
    Level& level = Start(R"("playerLives": 1, "playerMaxLives": 1, "playerComp": {"template": "test/Ship"})");
    level.AddScore(150);
    level.AddScore(150);
    level.AddScore(-400);
    // The event carries the running total and not the points just added: 150, then 300, then 300 -
    // 400 = -100.
    EXPECT_EQ(watcher.scores, (std::vector<int>{150, 300, -100}));
    level.AddCoins(5);
    EXPECT_EQ(level.CurrentCoins(), 5);
}

TEST_F(LevelTest, NothingIsEarnedAfterGameOver) {
    Level& level = Start(R"("playerLives": 1, "playerMaxLives": 1, "playerComp": {"template": "test/Ship"})");
    level.AddScore(200);
    level.AddCoins(3);
    // With a single life the elimination ends the game within this call, so no frame has to run
    // before the check.
    level.PlayerComp()->Eliminate();
    ASSERT_TRUE(level.IsGameOver());
    level.AddScore(500); // a bullet still in flight after the last life
    level.AddCoins(4);
    EXPECT_EQ(level.CurrentScore(), 200);
    EXPECT_EQ(level.CurrentCoins(), 3);
    EXPECT_EQ(watcher.scores, std::vector<int>{200});
}

TEST_F(LevelTest, MissingShipSourcesAreLoggedAndTheLevelGoesOnWithoutAPlayer) {
    struct Case {
        const char* fields;
        // Texts the log must contain; the third case gives only the start of its first message. An
        // empty list checks nothing about the log.
        std::vector<const char*> lines;
        // In the second case the game manager has no ship to offer, so the level logs that and
        // falls back on its own playerComp. In the third there is no playerComp to fall back on
        // either.
        bool hasPlayer;
    } cases[] = {
        {R"("playerLives": 1, "playerMaxLives": 1)",
         {"Level: you need to input a player in the player comp slot."},
         false},
        {R"("playerLives": 1, "playerMaxLives": 1, "playerSource": "ByGameManager",
            "playerComp": {"template": "test/Ship"})",
         {"Level: If you select the game manager option for the player in the level script you will need to "
          "have a "
          "proper player assigned to the main menu scene and to start the level from the main menu."},
         true},
        {R"("playerLives": 1, "playerMaxLives": 1, "playerSource": "ByGameManager")",
         {"Level: If you select the game manager option",
          "Level: attempting to use the level player instead of the game manager and that failed as well, "
          "please "
          "input a player prefab in the level player slot."},
         false},
        {R"("playerLives": 1, "playerMaxLives": 1, "playerComp": {"template": "test/Empty"})", {}, false},
    };
    for (const Case& c : cases) {
        Testing::ResetWorld();
        Level& level = Start(c.fields);
        for (const char* line : c.lines)
            EXPECT_TRUE(Engine::Log::Contains(line)) << line;
        EXPECT_EQ(level.PlayerComp() != nullptr, c.hasPlayer) << c.fields;
        level.RaiseOnPlayerSpawn();
        level.SetPlayerToInvincible(true); // safe without a player
        RunFrames(2);
    }
}

TEST_F(LevelTest, TheGameManagersShipIsUsedForTheLevelsDirection) {
    auto* manager = GameManager::Instance();
    auto ship = Engine::PrefabRef(Engine::Content::LoadTemplate("test/Ship"));
    // This must come before Start, since the ship is chosen during start-up. A level without a
    // levelType is vertical and takes the first ship given here; the second is left empty.
    manager->SetPlayer(ship, Engine::PrefabRef{});
    Level& level = Start(R"("playerLives": 1, "playerMaxLives": 1, "playerSource": "ByGameManager")");
    ASSERT_NE(level.PlayerComp(), nullptr);
    EXPECT_EQ(level.PlayerComp()->gameObject().Name(), "Ship");
    // Silence from the level shows that it took the manager's ship without trying its own slot.
    EXPECT_EQ(Testing::CountLogLines("Level:"), 0);
}

TEST_F(LevelTest, SetPlayerToInvincibleUsesTheSecondTrigger) {
    Level& level = Start(R"("playerLives": 1, "playerMaxLives": 1, "playerComp": {"template": "test/Ship"})");
    level.SetPlayerToInvincible(true);
    EXPECT_TRUE(level.PlayerComp()->IsInvincibleTrigger2());
    EXPECT_TRUE(level.PlayerComp()->IsInvincible());
    level.SetPlayerToInvincible(false);
    EXPECT_FALSE(level.PlayerComp()->IsInvincible());
}
