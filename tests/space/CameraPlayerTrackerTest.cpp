/*
 * Checks how the level camera follows the ship, swings when a shake is requested and stays inside
 * the viewfield. Start builds a small JSON scene, runs one frame, looks up the camera, tracker and
 * ship, then hands the ship to the level and the tracker. The tests move the ship or ask for a
 * shake, run frames and compare the camera's position with values worked out from frames of 1/60
 * s. Tests that go through several scenes empty the world before each Start.
 */
#include "space/CameraPlayerTracker.h"
#include "agents/Enemy.h"
#include "agents/Player.h"
#include "level/Level.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/scene/World.h"
#include "space/CameraShake.h"
#include "space/LevelCamera.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>

using namespace Orvane;

namespace {

// A level whose viewfield runs from (-5, -10) to (5, 10) on a screen of aspect 0.5 (or, horizontal, from
// (-15, -5) to (5, 5) at aspect 2), a ship and a drone with shake requesters.
class CameraPlayerTrackerTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        Testing::WorldTest::TearDown();
    }
    // trackerFields is pasted straight after the tracker's type, so it must be empty or begin with
    // a comma. The screen size comes first because the view's width depends on the aspect.
    void Start(float zoom, const std::string& trackerFields, bool horizontal = false) {
        if (horizontal)
            Engine::Graphics::SetScreenSize(2000, 1000);
        else
            Engine::Graphics::SetScreenSize(500, 1000);
        const std::string levelType = horizontal ? "HorizontalScrolling2D" : "VerticalScrolling2D";
        const std::string background = horizontal ? "space/Wide" : "space/A";
        Testing::BuildScene(R"({"objects": [
          {"name": "Level", "components": [{"type": "Level", "levelType": ")" +
                            levelType + R"("}]},
          {"name": "Main Camera", "components": [{"type": "Camera"},
              {"type": "LevelCamera", "zoomFactor": )" +
                            std::to_string(zoom) + R"(},
              {"type": "CameraPlayerTracker")" +
                            trackerFields + R"(}]},
          {"name": "Backgrounds", "components": [{"type": "ScrollingBackground", "backgroundLayers": [
              {"Backgrounds": [{"Template": {"template": ")" +
                            background + R"("}, "Count": 3}], "Speed": 0}]}]},
          {"name": "Ship", "layer": 25, "components": [{"type": "Player", "health": 100, "shield": 0},
              {"type": "CameraShakePlayer", "playerEvent": "HealthDamage"}]},
          {"name": "Drone", "layer": 27, "components": [{"type": "Enemy", "health": 1},
              {"type": "CameraShakeEnemy", "enemyEvent": "Elimination"}]}]})");
        Testing::RunFrames(1);
        camera = LevelCamera::Instance()->GetComponent<Engine::Camera>();
        tracker = LevelCamera::Instance()->GetComponent<CameraPlayerTracker>();
        ship = Engine::World::ActiveScene().Find("Ship")->GetComponent<Player>();
        ASSERT_TRUE(camera && tracker && ship);
        // The tracker finds the ship through the level, so the level has to hold it before
        // CheckPlayer runs.
        Level::Instance()->SetPlayerComp(ship);
        tracker->CheckPlayer();
    }
    Engine::Vector2 CameraAt() const { return camera->transform().position().xy(); }

    // Start fills these from the scene it builds; after a world reset they are stale until the
    // next Start.
    Engine::Camera* camera = nullptr;
    CameraPlayerTracker* tracker = nullptr;
    Player* ship = nullptr;
};

} // namespace

// The camera may move only as far as its whole view stays inside the viewfield. At zoom 2 the view
// is 5 x 10, which leaves x from -2.5 to 2.5 and y from -5 to 5, so a ship at (4, 9) pulls the
// camera to (2.5, 5).
TEST_F(CameraPlayerTrackerTest, TheCameraFollowsTheShipButNeverShowsPastTheViewfield) {
    struct Case {
        float zoom;
        Engine::Vector2 ship, camera;
    } cases[] = {
        {1, {3, 7}, {0, 0}},                         // the zone is one point: the viewfield's centre
        {1, {-4, -9}, {0, 0}},  {2, {1, 2}, {1, 2}}, // zone (-2.5, -5) to (2.5, 5)
        {2, {4, 9}, {2.5f, 5}}, {2, {-4, -9}, {-2.5f, -5}},
        {2, {0, -12}, {0, -5}}, {4, {4, 9}, {3.75f, 7.5f}}, // zone (-3.75, -7.5) to (3.75, 7.5)
        {4, {-3, 1}, {-3, 1}},
    };
    for (const Case& c : cases) {
        Testing::ResetWorld();
        Start(c.zoom, "");
        const Engine::Rect zone = tracker->MovementZone();
        // Half the view's height; times two and the aspect of 0.5 it gives the width. At zoom 4
        // the view is 2.5 wide and the zone 10 - 2.5 = 7.5.
        const float half = 10.0f / c.zoom;
        EXPECT_NEAR(zone.width, 10 - 2 * half * 0.5f, 1e-4f) << c.zoom;
        ship->transform().SetPosition({c.ship.x, c.ship.y, 0});
        Testing::RunFrames(2);
        EXPECT_NEAR(CameraAt().x, c.camera.x, 1e-4f) << c.zoom << " ship " << c.ship.x << "," << c.ship.y;
        EXPECT_NEAR(CameraAt().y, c.camera.y, 1e-4f) << c.zoom << " ship " << c.ship.x << "," << c.ship.y;
        EXPECT_FLOAT_EQ(camera->transform().position().z, LevelCamera::Instance()->ZPositionIn2DLevel());
    }
}

TEST_F(CameraPlayerTrackerTest, TheFollowIsSmoothedOverItsTransitionTime) {
    Start(2, R"(, "trackingTransitionTime": 0.5)");
    ship->transform().SetPosition({0, 3, 0});
    float previous = CameraAt().y;
    for (int i = 0; i < 30; ++i) {
        Testing::RunFrames(1);
        // Each frame covers 1/30 of what was left.
        EXPECT_NEAR(CameraAt().y - previous, (3 - previous) / 30.0f, 1e-4f) << i;
        previous = CameraAt().y;
    }
    // After 30 frames about 0.36 of the gap is left, (29/30) to the 30th power, so the camera is
    // near 1.9.
    EXPECT_GT(CameraAt().y, 1.5f);
    EXPECT_LT(CameraAt().y, 3.0f);
}

TEST_F(CameraPlayerTrackerTest, AShakeSwingsAcrossTheScrollingDirectionOnlyAndEndsAtRest) {
    for (const bool horizontal : {false, true}) {
        Testing::ResetWorld();
        Start(2, R"(, "shakeDuration": 0.3, "shakeDistance": 0.2, "shakeSpeed": 4)", horizontal);
        ship->transform().SetPosition({horizontal ? -5.0f : 0.0f, 0, 0}); // the centre of each viewfield
        Testing::RunFrames(2);
        const Engine::Vector2 rest = CameraAt();
        LevelCamera::Instance()->ShakeCamera();
        EXPECT_TRUE(tracker->IsShaking());
        float peak = 0;
        bool turned = false;
        float last = 0;
        // 17 frames last about 0.283 s, within the 0.3 s shake; the three frames after the loop
        // bring it to about 0.333 s.
        for (int frame = 0; frame < 17; ++frame) {
            Testing::RunFrames(1);
            const Engine::Vector2 offset = tracker->ShakeVector();
            const float across = horizontal ? offset.y : offset.x;
            EXPECT_EQ(horizontal ? offset.x : offset.y, 0.0f); // never along the scroll
            if (frame == 0) {
                EXPECT_NEAR(across, 4.0f / 60.0f, 1e-4f);
            }
            // The swing starts in the positive direction, so a smaller value than the last one
            // means it has turned back.
            if (across < last) turned = true;
            last = across;
            peak = std::max(peak, across);
            EXPECT_NEAR(CameraAt().x, rest.x + offset.x, 1e-4f);
            EXPECT_NEAR(CameraAt().y, rest.y + offset.y, 1e-4f);
        }
        EXPECT_TRUE(turned);
        // A frame moves the swing by 4 / 60, about 0.067, so the highest sample can miss 0.2 by
        // one step, which the tolerance just covers.
        EXPECT_NEAR(peak, 0.2f, 0.07f);
        Testing::RunFrames(3); // past 0.3 s
        EXPECT_FALSE(tracker->IsShaking());
        EXPECT_EQ(tracker->ShakeVector().x, 0.0f);
        EXPECT_EQ(tracker->ShakeVector().y, 0.0f);
        EXPECT_NEAR(CameraAt().x, rest.x, 1e-4f);
        EXPECT_NEAR(CameraAt().y, rest.y, 1e-4f);
    }
}

TEST_F(CameraPlayerTrackerTest, AgentEventsRequestShakesAndASecondRequestRestartsTheCountdown) {
    Start(2, R"(, "shakeDuration": 0.5, "shakeDistance": 0.2, "shakeSpeed": 4)");
    // With both triggers off and no shield the hit reaches the health, the event the ship's
    // requester waits for.
    ship->SetIsInvincibleTrigger1(false);
    ship->SetIsInvincibleTrigger2(false);
    EXPECT_FALSE(tracker->IsShaking());
    ship->TakeHit(10);
    EXPECT_TRUE(tracker->IsShaking());
    Testing::RunFrames(20);
    const float left = tracker->ShakeCounter();
    EXPECT_LT(left, 0.5f);
    auto* drone = Engine::World::ActiveScene().Find("Drone")->GetComponent<Enemy>();
    drone->SetIsInvincibleTrigger1(false);
    drone->SetIsInvincibleTrigger2(false);
    // No frame runs between this hit and the check, so a restarted countdown still shows its full
    // 0.5.
    drone->TakeHit(5); // destroyed
    EXPECT_FLOAT_EQ(tracker->ShakeCounter(), 0.5f);
}

TEST_F(CameraPlayerTrackerTest, WithoutAShipTheCameraStaysClampedAndStillShakes) {
    Start(2, R"(, "shakeDuration": 0.3, "shakeDistance": 0.2, "shakeSpeed": 4)");
    Level::Instance()->SetPlayerComp(nullptr);
    Engine::Log::Clear();
    tracker->CheckPlayer();
    EXPECT_FALSE(tracker->CanAccessPlayerComp());
    EXPECT_EQ(Testing::CountLogLines("CameraPlayerTracker: was unable to access the player comp"), 1);
    camera->transform().SetPosition({9, 9, 0});
    Testing::RunFrames(1);
    EXPECT_NEAR(CameraAt().x, 2.5f, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 5.0f, 1e-4f);
    // Unclamped, the first step of 4 / 60 would take x from 2.5 to about 2.567, beyond the bound
    // checked below.
    tracker->StartShaking();
    Testing::RunFrames(1);
    // At the zone's corner the swing is clamped back in.
    EXPECT_LE(CameraAt().x, 2.5f + 1e-4f);
    // A requester without a level camera does nothing.
    Engine::GameObject::Destroy(&LevelCamera::Instance()->gameObject());
    // Once this frame has run, camera and tracker are gone with their object; only ship may still
    // be used.
    Testing::RunFrames(1);
    ship->SetIsInvincibleTrigger1(false);
    ship->SetIsInvincibleTrigger2(false);
    ship->TakeHit(10);
    EXPECT_EQ(LevelCamera::Instance(), nullptr);
}
