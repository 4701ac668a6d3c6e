// A boss's aiming mount turns its guns to the ship in vertical and in horizontal levels alike: what the
// mount fires (the enemies' facing turned by its rotation, as munitions are) heads for the ship, wherever
// the ship is. A sweeping mount swings about the facing of its level.
#include "agents/BossGunMount.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "movement/FacingDirections.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>

using namespace Orvane;

namespace {

// Mount looks the object up by name on each call, so no pointer to it is kept across the world
// reset that starts every Build.
class BossGunMountTest : public Testing::WorldTest {
protected:
    // Both arguments are pasted into the JSON text: levelType lands inside quotes, while mount
    // follows a comma as bare members, so it must bring its own quotes and must not be empty.
    void Build(const char* levelType, const char* mount) {
        Testing::ResetWorld();
        Testing::BuildScene(std::string(R"({"objects": [
          {"name": "Level", "components": [{"type": "Level", "levelType": ")") +
                            levelType + R"(", "playerLives": 3, "playerMaxLives": 3,
            "playerComp": {"template": "test/Ship"}}]},
          {"name": "Field", "components": [{"type": "PlayField", "boundary": [-5, -8, 10, 16]}]},
          {"name": "Mount", "position": [1, 2, 0], "components": [{"type": "BossGunMount", )" +
                            mount + R"(}]}]})");
        Testing::RunFrames(1); // start-up: the ship is made
        ASSERT_NE(Level::Instance()->PlayerComp(), nullptr);
    }
    static Engine::GameObject* Mount() { return Engine::World::ActiveScene().Find("Mount"); }
    static Engine::Vector2 FiringDirection() {
        return FacingDirections::NonPlayer().Rotated(Mount()->transform.rotation()).Normalized();
    }
};

TEST_F(BossGunMountTest, AnAimingMountFiresAtTheShipInBothKindsOfLevel) {
    struct Case {
        const char* levelType;
        Engine::Vector2 ship;
    } cases[] = {{"VerticalScrolling2D", {1, -5}},   {"VerticalScrolling2D", {-3, -1}},
                 {"VerticalScrolling2D", {4, 6}},    {"HorizontalScrolling2D", {-4, 2}},
                 {"HorizontalScrolling2D", {1, -5}}, {"HorizontalScrolling2D", {-2, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.levelType) + " ship at " + std::to_string(c.ship.x) + ", " +
                     std::to_string(c.ship.y));
        Build(c.levelType, R"("isAimingAtPlayer": true, "turnSpeed": 720)");
        Engine::GameObject& ship = Level::Instance()->PlayerComp()->gameObject();
        // The ship exists only once Build has run a frame, so it is placed here and not in the
        // JSON.
        ship.transform.SetPosition({c.ship.x, c.ship.y, 0});
        Testing::RunFrames(30);
        // For the ship at (-3, -1) the difference from the mount is (-4, -3), of length 5, which
        // gives (-0.8, -0.6).
        const Engine::Vector2 toShip = (c.ship - Engine::Vector2{1, 2}).Normalized();
        const Engine::Vector2 fires = FiringDirection();
        // The dot product of two unit vectors is the cosine of the angle between them; 0.995
        // allows about 5.7 degrees of error.
        EXPECT_GT(fires.x * toShip.x + fires.y * toShip.y, 0.995f)
            << "fires towards " << fires.x << ", " << fires.y << " for " << toShip.x << ", " << toShip.y;
    }
}

TEST_F(BossGunMountTest, ASweepingMountSwingsAboutItsLevelsFacing) {
    for (const char* levelType : {"VerticalScrolling2D", "HorizontalScrolling2D"}) {
        SCOPED_TRACE(levelType);
        Build(levelType, R"("isAimingAtPlayer": false, "sweepArc": 60, "sweepPeriod": 2)");
        const Engine::Vector2 facing = FacingDirections::NonPlayer();
        float widest = 0;
        // At 60 frames a second, 120 frames span one whole sweep period of 2 s, so both ends of
        // the swing are seen.
        for (int frame = 0; frame < 120; ++frame) {
            Testing::RunFrames(1);
            const Engine::Vector2 fires = FiringDirection();
            const float cosine = fires.x * facing.x + fires.y * facing.y;
            // An arc of 60 degrees reaches 30 to either side of the facing; the limit of 31 leaves
            // one degree for rounding.
            EXPECT_GT(cosine, std::cos(31.0f * 3.14159265f / 180));
            // Rounding can push the cosine just above 1, where acos would return NaN, hence the
            // cap.
            widest = std::max(widest, std::acos(std::min(1.0f, cosine)) * 180 / 3.14159265f);
        }
        // Without this lower bound a mount that stood still would pass the check inside the loop.
        EXPECT_GT(widest, 25.0f);
    }
}

} // namespace
