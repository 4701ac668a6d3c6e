/*
 * Checks the rules that movers share: how a vector becomes an angle or a named direction, how
 * speed combines with the difficulty factor, and how the player is kept inside the play field.
 * Apart from the plain conversion test, each test builds a small level around one object, changes
 * its mover, runs frames and reads the transform back. The difficulty factor is shared by all
 * movers, so it is cleared after each test.
 */
#include "agents/Player.h"
#include "core/EventArgs.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "level/MultiplierData.h"
#include "movement/Directions.h"
#include "movement/Math2D.h"
#include "movement/PlayerMover.h"
#include "movement/SimpleMover.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <cmath>

namespace Orvane {
namespace {

using Testing::RootNamed;

// A diagonal belongs to the quarter that begins there, counting anticlockwise: 45 is Up, 225 is
// Down and 315 is Right. The zero vector reads as 90 degrees yet has no direction, so an angle
// alone does not tell whether something moves.
TEST(DirectionsTest, AnglesAndDirectionsFollowTheBoundaryRules) {
    struct Case {
        Engine::Vector2 v;
        float degree;
        FourDirection four;
        EightDirection eight;
    } cases[] = {
        {{0, 0}, 90, FourDirection::None, EightDirection::None},
        {{0, -2}, 270, FourDirection::Down, EightDirection::Down},
        {{-1, 0}, 180, FourDirection::Left, EightDirection::Left},
        {{1, -1}, 315, FourDirection::Right, EightDirection::DownRight},
        {{1, 1}, 45, FourDirection::Up, EightDirection::UpRight},
        {{-1, -1}, 225, FourDirection::Down, EightDirection::DownLeft},
        {{1, 0}, 0, FourDirection::Right, EightDirection::Right},
        {{1, 0.01f}, 0.5729f, FourDirection::Right, EightDirection::Right},
        {{1e-6f, 0}, 0, FourDirection::None, EightDirection::None}, // below the zero tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v.x) + ", " + std::to_string(c.v.y));
        EXPECT_NEAR(Math2D::VectorToDegree(c.v), c.degree, 1e-3f);
        EXPECT_EQ(Directions::VectorToFourDirection(c.v), c.four);
        EXPECT_EQ(Directions::VectorToEightDirection(c.v), c.eight);
    }
    // Diagonals come back as halves, about 0.707 long, so the result is not a unit vector.
    EXPECT_EQ(Directions::EightDirectionToVector2(EightDirection::DownLeft), (Engine::Vector2{-0.5f, -0.5f}));
    EXPECT_EQ(Directions::FourDirectionToVector2(FourDirection::Left), (Engine::Vector2{-1, 0}));
}

class MoverTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        CurrentMultiplier::SetData(nullptr);
        Testing::WorldTest::TearDown();
    }
    // The text before `objects` ends in a comma, so at least one object must be given. No frame
    // has run on return, which lets a test subscribe or set factors first.
    void Build(const std::string& objects) {
        Testing::BuildScene(R"({ "objects": [ { "name": "Level", "components": [ { "type": "Level" } ] },
            { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-4, -6, 8, 12] } ] }, )" +
                            objects + " ] }");
    }
};

TEST_F(MoverTest, StoppedMoverReportsNoDirectionsAndAnnouncesOnlyChanges) {
    Build(
        R"({ "name": "Drone", "components": [ { "type": "SimpleMover", "speed": 3, "InitialDirection": "Right" } ] })");
    auto* mover = RootNamed("Drone")->GetComponent<SimpleMover>();
    std::vector<MoverState> states;
    struct Listener {
        std::vector<MoverState>* states;
        void On(const EventArgs* args) {
            states->push_back(static_cast<const MoverChangeArgs*>(args)->State);
        }
    } listener{&states};
    // Subscribed before the first frame, so the 30 frames of plain flight are covered too. They
    // must add no entry, since the expected list starts with the stop.
    mover->OnMoverStateChange.Subscribe(CoreDelegate::Bind<&Listener::On>(&listener));

    Testing::RunFrames(30);
    EXPECT_NEAR(RootNamed("Drone")->transform.position().x, 1.5f, 1e-3f);
    EXPECT_EQ(mover->CurrentFourDirection(), FourDirection::Right);
    mover->SetInitialDirection(FourDirection::None);
    Testing::RunFrames(3);
    mover->SetInitialDirection(FourDirection::Up);
    Testing::RunFrames(3);
    EXPECT_EQ(states, (std::vector<MoverState>{MoverState::NotMoving, MoverState::Moving}));

    // The direction is still Up here; a speed of zero alone must make each reading None.
    mover->SetCurrentSpeed(0);
    EXPECT_EQ(mover->CurrentHorizontalDirection(), HorizontalDirection::None);
    EXPECT_EQ(mover->CurrentVerticalDirection(), VerticalDirection::None);
    EXPECT_EQ(mover->CurrentFourDirection(), FourDirection::None);
    EXPECT_EQ(mover->CurrentEightDirection(), EightDirection::None);
}

// The factor is set after the mover is built and still counts: 4 * 1.5 = 6. With no direction
// given the drone flies down, and 0.11 allows for one frame's move of 0.1.
TEST_F(MoverTest, EnemySpeedFollowsTheDifficultyFactorOnEveryRead) {
    Build(R"({ "name": "Drone", "components": [ { "type": "SimpleMover", "speed": 4 } ] })");
    auto* mover = RootNamed("Drone")->GetComponent<SimpleMover>();
    MultiplierData data;
    data.EnemiesSpeedMultiplier = 1.5f;
    CurrentMultiplier::SetData(&data);
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), 6);
    Testing::RunSeconds(1.0);
    EXPECT_NEAR(RootNamed("Drone")->transform.position().y, -6, 0.11f);
}

TEST_F(MoverTest, FollowingMoverFacesItsTravelAndComesBackUnturned) {
    Build(R"({ "name": "Drone", "rotation": 0, "components": [
        { "type": "SimpleMover", "speed": 1, "isFollowingDirection": true, "InitialDirection": "Right" } ] })");
    Engine::GameObject* drone = RootNamed("Drone");
    auto* mover = drone->GetComponent<SimpleMover>();
    Testing::RunFrames(2);
    // Drawn facing down (270) in a vertical level: flying right is a turn of 0 - 270.
    EXPECT_NEAR(std::remainder(drone->transform.rotation() - (0 - 270), 360.0f), 0, 1e-3f);
    // Without a direction the angle falls back to 90, as for the zero vector, so the drone turns
    // to 90 - 270 = -180.
    mover->SetInitialDirection(FourDirection::None);
    Testing::RunFrames(2);
    EXPECT_NEAR(std::remainder(drone->transform.rotation() - (90 - 270), 360.0f), 0, 1e-3f);
    drone->SetActive(false);
    EXPECT_FLOAT_EQ(drone->transform.localRotation, 0);
}

TEST_F(MoverTest, PlayerSpeedWritesStayWithinItsBounds) {
    Build(R"({ "name": "Ship", "components": [ { "type": "PlayerMover", "speed": 4, "maxSpeed": 8 } ] })");
    auto* mover = RootNamed("Ship")->GetComponent<PlayerMover>();
    struct Case {
        float written, stored;
    } cases[] = {{10, 8}, {2, 4}, {6, 6}, {NAN, 4}};
    // The starting speed is the lower bound and maxSpeed the upper. Not-a-number has no place
    // between them and ends at the lower one.
    for (const Case& c : cases) {
        mover->SetCurrentSpeed(c.written);
        EXPECT_FLOAT_EQ(mover->CurrentSpeed(), c.stored) << c.written;
    }
    MultiplierData data;
    data.PlayerSpeedMultiplier = 1.5f;
    CurrentMultiplier::SetData(&data);
    mover->SetCurrentSpeed(4);
    mover->AdjustSpeed(1); // 4 x 1.5 + 1, folded in
    // The bounds hold for the stored speed, here 7; the factor comes on top when it is read, so
    // 10.5 may exceed maxSpeed.
    EXPECT_FLOAT_EQ(mover->CurrentSpeed(), 7 * 1.5f);
}

// x is held to -4..4 and y to -6..6 separately, so (50, -50) lands on the corner (4, -6). z is
// kept, and a ship inside stays put.
TEST_F(MoverTest, PlayerPushedOutOfThePlayFieldIsPutBackOnTheNearestEdge) {
    Build(R"({ "name": "Ship", "components": [ { "type": "PlayerMover", "speed": 4, "maxSpeed": 8 } ] })");
    Engine::GameObject* ship = RootNamed("Ship");
    struct Case {
        Engine::Vector3 from, to;
    } cases[] = {
        {{-9, 0, 2}, {-4, 0, 2}},   {{9, 1, 2}, {4, 1, 2}},     {{1, 20, -1}, {1, 6, -1}},
        {{-1, -7, 0}, {-1, -6, 0}}, {{50, -50, 3}, {4, -6, 3}}, {{3, 5, 0}, {3, 5, 0}},
    };
    for (const Case& c : cases) {
        ship->transform.SetPosition(c.from);
        Testing::RunFrames(1);
        EXPECT_EQ(ship->transform.position(), c.to) << c.from.x << ", " << c.from.y;
    }
}

} // namespace
} // namespace Orvane
