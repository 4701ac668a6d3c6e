#include "EnemyTestScene.h"

#include "agents/EnemyDetonator.h"

#include <set>

using namespace Orvane;

namespace {

// Starts counting down within 3 units of the ship, explodes 1 s later for 6 damage within 2 units.
const char* const Mine = R"({ "name": "Mine", "components": [ { "type": "EnemyDetonator", "health": 2,
    "score": 40, "coins": 1, "explosionDamage": 6, "explosionRadius": 2, "detonationStartRadius": 3,
    "timeToDetonate": 1 } ] })";

class EnemyDetonatorTest : public EnemyTests::EnemySceneTest {
protected:
    void SetUp() override {
        EnemySceneTest::SetUp();
        Build(Mine);
        Testing::RunFrames(1); // the ship's spawn immunity ends on its first frames
        ASSERT_FALSE(ship->IsInvincible());
    }
    EnemyDetonator* SpawnMine(Engine::Vector3 position) {
        EnemyDetonator* mine = Spawn<EnemyDetonator>("Mine", position);
        // Pooled copies come back; listen to each one once.
        if (!listened.insert(mine).second) return mine;
        mine->Subscribe(CoreDelegate::Function([this](const EventArgs*) { ++starts; }),
                        AgentEvent::DetonationStart);
        mine->OnExplosionHitTarget.Subscribe(CoreDelegate::Function([this](const EventArgs*) { ++hits; }));
        return mine;
    }
    // Shield first, then health: 4 + 10 before any hit.
    float ShipVitals() const { return ship->CurrentVitals().Shield() + ship->CurrentVitals().Health(); }

    std::set<EnemyDetonator*> listened;
    int starts = 0;
    int hits = 0;
};

TEST_F(EnemyDetonatorTest, ExplodesAfterItsCountdownAndHurtsTheShipOnlyWithinReach) {
    struct Case {
        float shipYDuringCountdown;
        bool hurt;
    } cases[] = {{0.5f, true}, {-0.5f, true}, {-2.5f, false}, {-4.0f, false}};
    for (const Case& c : cases) {
        starts = hits = 0;
        ship->gameObject().transform.SetPosition({0, 0, 0});
        const float vitalsBefore = ShipVitals();
        const int scoreBefore = Score();
        // Created inside the start radius; the countdown begins on its first frame.
        EnemyDetonator* mine = SpawnMine({0, 1.5f, 0});
        Testing::RunFrames(1);
        ASSERT_TRUE(mine->IsDetonationActivated());
        EXPECT_EQ(starts, 1);
        // The mine sits 1.5 above the origin; the ship ends 1, 2, 4 or 5.5 away from it.
        ship->gameObject().transform.SetPosition({0, c.shipYDuringCountdown, 0});
        Testing::RunSeconds(0.9);
        EXPECT_TRUE(mine->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(ShipVitals(), vitalsBefore);
        Testing::RunSeconds(0.2);
        EXPECT_FALSE(mine->gameObject().activeSelf()) << c.shipYDuringCountdown;
        EXPECT_FLOAT_EQ(ShipVitals(), vitalsBefore - (c.hurt ? 6.0f : 0.0f)) << c.shipYDuringCountdown;
        EXPECT_EQ(hits, c.hurt ? 1 : 0);
        EXPECT_EQ(starts, 1);
        // Rewarded like any destroyed enemy, explosion or not.
        EXPECT_EQ(Score(), scoreBefore + 40);
        ship->ResetSettings();
    }
}

TEST_F(EnemyDetonatorTest, WaitsUntilTheShipComesWithinItsStartRadius) {
    EnemyDetonator* mine = SpawnMine({0, 3.5f, 0});
    Testing::RunSeconds(3);
    EXPECT_FALSE(mine->IsDetonationActivated());
    EXPECT_EQ(starts, 0);
    ship->gameObject().transform.SetPosition({0, 0.6f, 0});
    Testing::RunFrames(1);
    EXPECT_TRUE(mine->IsDetonationActivated());
    EXPECT_EQ(starts, 1);
}

TEST_F(EnemyDetonatorTest, ShotDownMidCountdownNothingExplodesAndTheNextLifeCountsDownAgain) {
    EnemyDetonator* mine = SpawnMine({0, 1, 0});
    Testing::RunFrames(1);
    ASSERT_EQ(starts, 1);
    Testing::RunSeconds(0.5);
    mine->TakeHit(5);
    EXPECT_FALSE(mine->gameObject().activeSelf());
    Testing::RunSeconds(1);
    EXPECT_EQ(hits, 0);
    EXPECT_FLOAT_EQ(ShipVitals(), 14);
    EXPECT_EQ(Score(), 40);

    ASSERT_EQ(Spawn<EnemyDetonator>("Mine", {0, 1, 0}), mine);
    EXPECT_FALSE(mine->IsDetonationActivated());
    Testing::RunSeconds(1.1);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(ShipVitals(), 8);
    EXPECT_EQ(Score(), 80);
}

TEST_F(EnemyDetonatorTest, AShipThatIsNoLongerAliveIsNeitherApproachedNorHurt) {
    EnemyDetonator* mine = SpawnMine({0, 1, 0});
    Testing::RunFrames(1);
    ASSERT_EQ(starts, 1);
    ship->TakeHit(100); // the level now waits 5 s to respawn it
    ASSERT_FALSE(Level::Instance()->IsPlayerAlive());
    Testing::RunSeconds(1.1);
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(mine->gameObject().activeSelf());

    EnemyDetonator* next = SpawnMine({0, 1, 0});
    Testing::RunFrames(10);
    EXPECT_FALSE(next->IsDetonationActivated());
}

} // namespace
