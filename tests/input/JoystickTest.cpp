/*
 * Checks how a joystick turns a finger's position into a direction and a knob offset, and how a
 * hold button swaps its sprite. Some tests call the pointer methods directly on a component with a
 * fixed pixel rectangle; the canvas test feeds touches through the input system, so layout and
 * routing take part too. In both, the direction is the finger's offset divided by the radius, held
 * to length one, and the knob moves by that direction times the radius and the stick limit.
 */
#include "input/Joystick.h"
#include "input/HoldButton.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

#include <cmath>

using namespace Orvane;
using Engine::Vector2;

namespace {

// Gives the joystick its rectangle through its own fields, so these tests need no canvas or event
// system.
class JoystickTest : public Testing::WorldTest {
protected:
    // A 200-pixel joystick centred on (120, 120), with a knob object.
    Joystick& Build(const char* fields) {
        // The fields land between the type and the Stick reference, so they must not be empty or
        // end in a comma. The knob is found by its path from the root object, "Stick/Knob".
        Testing::BuildScene(
            std::string(R"({"objects": [{"name": "Stick", "components": [{"type": "Joystick", )") + fields +
            R"(, "Stick": {"object": "Stick/Knob"}}], "children": [{"name": "Knob"}]}]})");
        // The component gets one frame to start before a test calls its pointer methods.
        Testing::RunFrames(1);
        return *Engine::World::FindObjectOfType<Joystick>();
    }
};

TEST_F(JoystickTest, DragBeyondTheRimGivesAUnitDirectionAndParksTheKnobAtTheLimit) {
    Joystick& stick = Build(R"("rect": [20, 20, 200, 200], "StickLimit": 0.5)");
    EXPECT_FLOAT_EQ(stick.BackgroundRadius(), 100);
    // The offset (120, 160) has length 200 against a radius of 100, so the direction is cut back
    // to (0.6, 0.8).
    stick.OnPointerDown({120 + 120, 120 + 160}, 0); // twice the radius, at 3-4-5
    EXPECT_NEAR(stick.Direction().Magnitude(), 1, 1e-5f);
    EXPECT_NEAR(stick.Direction().x, 0.6f, 1e-5f);
    // Direction times radius times limit: 0.6 * 100 * 0.5 = 30 across and 0.8 * 100 * 0.5 = 40 up,
    // a length of 50.
    EXPECT_NEAR(stick.StickPosition().x, 0.6f * 100 * 0.5f, 1e-4f);
    EXPECT_NEAR(stick.StickPosition().y, 0.8f * 100 * 0.5f, 1e-4f);
    Engine::GameObject* knob = stick.Stick.Get();
    ASSERT_NE(knob, nullptr);
    // The knob object itself is moved, by the same 40 that StickPosition reports.
    EXPECT_NEAR(knob->transform.localPosition.y, 40, 1e-4f);

    stick.OnDrag({120 - 50, 120}, 0); // inside: proportional
    EXPECT_NEAR(stick.Direction().x, -0.5f, 1e-5f);
    // The finger lifts where it was last dragged, so the return to zero comes from the release and
    // not from the position.
    stick.OnPointerUp({120 - 50, 120}, 0);
    EXPECT_EQ(stick.Direction(), Vector2{});
    EXPECT_EQ(stick.StickPosition(), Vector2{});
    EXPECT_EQ(knob->transform.localPosition.x, 0);
}

TEST_F(JoystickTest, InsideTheDeadZoneTheKnobMovesButTheDirectionStaysZero) {
    Joystick& stick = Build(R"("rect": [20, 20, 200, 200], "minimumThreshold": 0.2)");
    // The threshold is a fraction of the radius: 0.2 * 100 = 20 pixels.
    EXPECT_FLOAT_EQ(stick.MinimumSensitivityRadius(), 20);
    // An offset of 15 is under the 20-pixel edge, so it gives no direction. The knob still moves
    // the full 15, since no StickLimit is given here to shorten its travel.
    stick.OnDrag({120 + 15, 120}, 0);
    EXPECT_EQ(stick.Direction(), Vector2{});
    EXPECT_NEAR(stick.StickPosition().x, 15, 1e-4f);
    stick.OnDrag({120 + 20, 120}, 0); // exactly at the dead zone's edge counts
    // 20 / 100 = 0.2: the direction starts at the threshold's value and is not stretched to begin
    // from zero at the edge.
    EXPECT_NEAR(stick.Direction().x, 0.2f, 1e-5f);
}

TEST_F(JoystickTest, WithoutAScreenRectangleItLogsAndStaysStill) {
    Joystick& stick = Build(R"("StickLimit": 1)");
    // The count covers the frame run in Build, and the text has to match the logged line exactly,
    // spelling included.
    EXPECT_EQ(
        Testing::CountLogLines("Joystick: Have you applied a joystick script to the wrong component? The "
                               "joystic script needs to be applied to a UI element with a Rect Transform."),
        1);
    stick.OnPointerDown({500, 500}, 0);
    EXPECT_EQ(stick.Direction(), Vector2{});
    stick.SetScreenRect({0, 0, 100, 100}); // laid out later
    // The new rectangle has its centre at (50, 50) and a radius of 50, so a finger at x = 100 is
    // exactly on the rim.
    stick.OnDrag({100, 50}, 0);
    EXPECT_NEAR(stick.Direction().x, 1, 1e-5f);
}

// The on-screen stick as the level interface lays it out: a rectangle near the bottom-left corner with a
// knob rectangle inside, fingers routed by the event system. The knob's rectangle, which is what is drawn,
// follows the finger up to the stick limit, at any screen size.
class JoystickOnCanvasTest : public Testing::WorldTest {
protected:
    // Touches and the screen size are global, so both are put back before the next test.
    void TearDown() override {
        Engine::Input::Instance().ReleaseAll();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        WorldTest::TearDown();
    }
    // The feed is a plain function pointer, so the lambdas passed in cannot capture anything; the
    // touch position travels as its own argument.
    static void Frame(void (*feed)(Engine::Input&, Vector2), Vector2 at) {
        Engine::Input& in = Engine::Input::Instance();
        in.BeginFeed();
        feed(in, at);
        in.EndFeed(1 / 60.f);
        Testing::RunFrames(1);
    }
};

TEST_F(JoystickOnCanvasTest, TheKnobFollowsTheFingerWithinTheStickLimit) {
    struct Size {
        int width, height;
    };
    // A portrait screen, the same shape at twice the size, and a landscape one, so that no
    // expected value can depend on a single canvas scale.
    for (Size size : {Size{540, 960}, Size{1080, 1920}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Testing::ResetWorld();
        // Set before the scene is built, so the first layout already uses this size.
        Engine::Graphics::SetScreenSize(size.width, size.height);
        Testing::BuildScene(R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Joystick", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "position": [230, 260],
                 "size": [340, 340]},
                {"type": "Image"},
                {"type": "Joystick", "StickLimit": 0.5, "Stick": {"object": "Canvas/Joystick/Knob"}}],
              "children": [{"name": "Knob", "components": [
                {"type": "UIRect", "position": [0, 0], "size": [150, 150]}, {"type": "Image"}]}]}]},
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");
        Testing::RunFrames(1);
        auto* stick = Engine::World::FindObjectOfType<Joystick>();
        auto* base = stick->GetComponent<Engine::UIRect>();
        auto* knob = stick->Stick.Get()->GetComponent<Engine::UIRect>();
        // Centre and radius are measured from the laid-out rectangle, because its size in pixels
        // depends on the screen.
        const Vector2 centre = base->ScreenRect().Center();
        const float radius = base->ScreenRect().width * 0.5f;
        auto knobOffset = [&] { return knob->ScreenRect().Center() - centre; };
        ASSERT_NEAR(knobOffset().Magnitude(), 0, 1e-3f);

        // Inside the rim the knob goes half as far as the finger; beyond it, half the radius and no more.
        const Vector2 inside{radius * 0.4f, radius * 0.3f}, beyond{radius * 2, 0};
        // The offset (0.4, 0.3) of the radius has length 0.5, inside the rim, so the direction is
        // the offset unchanged and the limit of 0.5 halves the knob's travel.
        Frame([](Engine::Input& in, Vector2 at) { in.TouchBegin(0, at); }, centre + inside);
        EXPECT_NEAR(knobOffset().x, inside.x * 0.5f, 0.05f);
        EXPECT_NEAR(knobOffset().y, inside.y * 0.5f, 0.05f);
        EXPECT_NEAR(stick->Direction().x, 0.4f, 1e-3f);
        Frame([](Engine::Input& in, Vector2 at) { in.TouchMove(0, at); }, centre + beyond);
        EXPECT_NEAR(knobOffset().x, radius * 0.5f, 0.05f);
        EXPECT_NEAR(knobOffset().y, 0, 0.05f);
        EXPECT_NEAR(stick->Direction().x, 1, 1e-3f);
        // The touch ends a full radius outside the rim, yet the stick it began on still gets the
        // release and returns to the centre.
        Frame([](Engine::Input& in, Vector2 at) { in.TouchEnd(0, at); }, centre + beyond);
        EXPECT_NEAR(knobOffset().Magnitude(), 0, 1e-3f);
        EXPECT_EQ(stick->Direction(), Vector2{});
    }
}

using HoldButtonTest = Testing::WorldTest;

TEST_F(HoldButtonTest, ShowsThePressedSpriteWhileHeldAndTheOriginalAfter) {
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT); // for real sprites
    Testing::BuildScene(R"({"objects": [{"name": "Fire", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/player_bullet.json"},
        {"type": "HoldButton", "PressedImage": "sprites/enemy_bullet.json", "rect": [400, 20, 100, 100]}]}]})");
    Testing::RunFrames(1);
    HoldButton& button = *Engine::World::FindObjectOfType<HoldButton>();
    auto* renderer = button.GetComponent<Engine::SpriteRenderer>();
    // The rectangle spans x from 400 to 500 and y from 20 to 120, so the first point is its centre
    // and the second lies 50 pixels to its left.
    EXPECT_TRUE(button.Contains({450, 70}));
    EXPECT_FALSE(button.Contains({350, 70}));
    EXPECT_FALSE(button.IsPressed());
    button.OnPointerDown({450, 70}, 2);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(renderer->SpritePath(), "sprites/enemy_bullet.json");
    // The same pointer id, 2, presses and releases. The button's own fields name only the pressed
    // image; the sprite that returns is the one the renderer was given.
    button.OnPointerUp({450, 70}, 2);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(renderer->SpritePath(), "sprites/player_bullet.json");
}

} // namespace
