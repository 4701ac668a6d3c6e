/*
 * Exercises Joystick and HoldButton by calling their pointer handlers directly, without feeding
 * Engine::Input. Each test builds a small scene from JSON, runs one frame for start-up, and then
 * compares the direction, knob offset or sprite after each pointer call. Joystick results are in
 * fractions of the background radius, while the knob offset is in pixels.
 */
#include "input/Joystick.h"
#include "input/HoldButton.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <cmath>

using namespace Orvane;
using Engine::Vector2;

namespace {

class JoystickTest : public Testing::WorldTest {
protected:
    // A 200-pixel joystick centred on (120, 120), with a knob object.
    Joystick& Build(const char* fields) {
        // The fields are pasted in as JSON text and a comma follows them, so they must be
        // non-empty and have no trailing comma.
        Testing::BuildScene(
            std::string(R"({"objects": [{"name": "Stick", "components": [{"type": "Joystick", )") + fields +
            R"(, "Stick": {"object": "Stick/Knob"}}], "children": [{"name": "Knob"}]}]})");
        Testing::RunFrames(1);
        return *Engine::World::FindObjectOfType<Joystick>();
    }
};

TEST_F(JoystickTest, DragBeyondTheRimGivesAUnitDirectionAndParksTheKnobAtTheLimit) {
    Joystick& stick = Build(R"("rect": [20, 20, 200, 200], "StickLimit": 0.5)");
    EXPECT_FLOAT_EQ(stick.BackgroundRadius(), 100);
    // The offset (120, 160) is 200 long against a radius of 100, so it is cut to the unit vector
    // (0.6, 0.8). The knob stops at radius times StickLimit, 50 pixels out, which puts it at (30,
    // 40).
    stick.OnPointerDown({120 + 120, 120 + 160}, 0); // twice the radius, at 3-4-5
    EXPECT_NEAR(stick.Direction().Magnitude(), 1, 1e-5f);
    EXPECT_NEAR(stick.Direction().x, 0.6f, 1e-5f);
    EXPECT_NEAR(stick.StickPosition().x, 0.6f * 100 * 0.5f, 1e-4f);
    EXPECT_NEAR(stick.StickPosition().y, 0.8f * 100 * 0.5f, 1e-4f);
    Engine::GameObject* knob = stick.Stick.Get();
    ASSERT_NE(knob, nullptr);
    EXPECT_NEAR(knob->transform.localPosition.y, 40, 1e-4f);

    // 50 pixels left of centre over a radius of 100 gives -0.5.
    stick.OnDrag({120 - 50, 120}, 0); // inside: proportional
    EXPECT_NEAR(stick.Direction().x, -0.5f, 1e-5f);
    // Letting go recentres the reported position and the knob object as well as the direction.
    stick.OnPointerUp({120 - 50, 120}, 0);
    EXPECT_EQ(stick.Direction(), Vector2{});
    EXPECT_EQ(stick.StickPosition(), Vector2{});
    EXPECT_EQ(knob->transform.localPosition.x, 0);
}

TEST_F(JoystickTest, InsideTheDeadZoneTheKnobMovesButTheDirectionStaysZero) {
    Joystick& stick = Build(R"("rect": [20, 20, 200, 200], "minimumThreshold": 0.2)");
    // The dead zone is a fraction of the radius: 0.2 * 100 = 20 pixels.
    EXPECT_FLOAT_EQ(stick.MinimumSensitivityRadius(), 20);
    stick.OnDrag({120 + 15, 120}, 0);
    EXPECT_EQ(stick.Direction(), Vector2{});
    EXPECT_NEAR(stick.StickPosition().x, 15, 1e-4f);
    // The direction is 20 / 100 = 0.2 here, so it is not rescaled to start from zero at the dead
    // zone's edge.
    stick.OnDrag({120 + 20, 120}, 0); // exactly at the dead zone's edge counts
    EXPECT_NEAR(stick.Direction().x, 0.2f, 1e-5f);
}

TEST_F(JoystickTest, WithoutAScreenRectangleItLogsAndStaysStill) {
    Joystick& stick = Build(R"("StickLimit": 1)");
    EXPECT_EQ(
        Testing::CountLogLines("Joystick: Have you applied a joystick script to the wrong component? The "
                               "joystic script needs to be applied to a UI element with a Rect Transform."),
        1);
    stick.OnPointerDown({500, 500}, 0);
    EXPECT_EQ(stick.Direction(), Vector2{});
    stick.SetScreenRect({0, 0, 100, 100}); // laid out later
    // The new rectangle has its centre at (50, 50) and a radius of 50, so this point lies on the
    // rim and gives exactly 1.
    stick.OnDrag({100, 50}, 0);
    EXPECT_NEAR(stick.Direction().x, 1, 1e-5f);
}

TEST(HoldButtonTest, ShowsThePressedSpriteWhileHeldAndTheOriginalAfter) {
    // This test has no fixture, so it resets the world itself at both ends.
    Testing::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT); // for real sprites
    Testing::BuildScene(R"({"objects": [{"name": "Fire", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/player_bullet.json"},
        {"type": "HoldButton", "PressedImage": "sprites/enemy_bullet.json", "rect": [400, 20, 100, 100]}]}]})");
    Testing::RunFrames(1);
    HoldButton& button = *Engine::World::FindObjectOfType<HoldButton>();
    auto* renderer = button.GetComponent<Engine::SpriteRenderer>();
    // The rectangle is x, y, width, height: it spans 400 to 500 across and 20 to 120 up, so the
    // second point falls 50 pixels short of its left edge.
    EXPECT_TRUE(button.Contains({450, 70}));
    EXPECT_FALSE(button.Contains({350, 70}));
    EXPECT_FALSE(button.IsPressed());
    button.OnPointerDown({450, 70}, 2);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(renderer->SpritePath(), "sprites/enemy_bullet.json");
    button.OnPointerUp({450, 70}, 2);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(renderer->SpritePath(), "sprites/player_bullet.json");
    Testing::ResetWorld();
}

} // namespace
