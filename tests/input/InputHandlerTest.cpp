/*
 * Tests how touches, the mouse, the on-screen controls and scripted keys are merged into the
 * values published in PlayerInput. Each test builds a scene from a fragment of the handler's JSON
 * settings, changes the input and runs a frame through Frame, then reads the published direction
 * and buttons. Input stays as it was set until a test changes it, so later steps often rely on
 * something still held. Screen turns a world position into the screen position that a touch or the
 * mouse needs.
 */
#include "input/InputHandler.h"
#include "agents/Player.h"
#include "core/TimeManager.h"
#include "input/InputTestScene.h"
#include "input/PlayerInput.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

#include <cmath>

using namespace Orvane;
using Engine::Input;
using Engine::Vector2;

namespace {

class InputHandlerTest : public Testing::InputTest {};

TEST_F(InputHandlerTest, PointerDeadZoneKeepsAnAxisExactlyAtTheThresholdAndDropsOneJustInside) {
    Build(R"("inputMethod": "Pointer", "pointerThreshold": 0.25)");
    ASSERT_NE(handler->PlayerComp(), nullptr);
    // The conversion must land exactly on the threshold for the boundary case to mean anything.
    ASSERT_EQ(Engine::Camera::Main()->ScreenToWorldPoint(Screen(0.25f, 0)).x, 0.25f);
    struct Case {
        float x, y;
        Vector2 expected;
    } cases[] = {
        {0.25f, 0.25f, {0.25f, 0.25f}},
        {0.25f - 1.0f / 96, 3.0f, {0, 3.0f}},
        {-0.25f, -0.25f + 1.0f / 96, {-0.25f, 0}},
        {0.1f, -0.1f, {0, 0}},
    };
    // Each axis is judged alone, and a value equal to the threshold counts as outside the dead
    // zone. In the second case x is about 0.24 and drops to 0, while y keeps its 3.
    for (const Case& c : cases) {
        Frame([&](Input& in) { in.TouchBegin(1, Screen(c.x, c.y)); });
        EXPECT_NEAR(PlayerInput::Direction.x, c.expected.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(PlayerInput::Direction.y, c.expected.y, 1e-4f) << c.x << "," << c.y;
        EXPECT_TRUE(PlayerInput::IsFire1Pressed);
        Frame([](Input& in) { in.TouchEnd(1); });
        // A lifted finger is still listed in the frame of its release, so a second frame is needed
        // before fire and direction fall back.
        Frame();
        EXPECT_FALSE(PlayerInput::IsFire1Pressed);
        EXPECT_EQ(PlayerInput::Direction, Vector2{});
    }
}

TEST_F(InputHandlerTest, PointerOffsetLetsTheFingerRestBesideTheShip) {
    Build(R"("inputMethod": "Pointer", "pointerOffset": [0, 1])");
    handler->PlayerComp()->transform().SetPosition({1, 0, 0});
    // The offset is added to the finger before the ship's place is taken away: (1, -1) + (0, 1) -
    // (1, 0) is zero. The later move to (3, 2) gives (2, 3) in the same way.
    Frame([&](Input& in) { in.TouchBegin(1, Screen(1, -1)); }); // just below the ship
    EXPECT_NEAR(PlayerInput::Direction.x, 0, 1e-4f);
    EXPECT_NEAR(PlayerInput::Direction.y, 0, 1e-4f);
    Frame([&](Input& in) { in.TouchMove(1, Screen(3, 2)); });
    EXPECT_NEAR(PlayerInput::Direction.x, 2, 1e-4f);
    EXPECT_NEAR(PlayerInput::Direction.y, 3, 1e-4f);
}

TEST_F(InputHandlerTest, WithTwoFingersOnlyTheFirstSteersAndEitherFires) {
    Build(R"("inputMethod": "Pointer")");
    // Finger 7 is listed first and steers, so the second one adds nothing to the direction.
    Frame([&](Input& in) {
        in.TouchBegin(7, Screen(2, 0));
        in.TouchBegin(8, Screen(0, -3));
    });
    EXPECT_NEAR(PlayerInput::Direction.x, 2, 1e-4f);
    EXPECT_NEAR(PlayerInput::Direction.y, 0, 1e-4f);
    EXPECT_TRUE(PlayerInput::IsFire1Pressed);

    // With finger 7 gone, finger 8 becomes the first in the list and takes over steering without a
    // new touch. Fire holds throughout, since one finger is still down.
    Frame([](Input& in) { in.TouchEnd(7); });
    Frame(); // the lifted finger has left the list
    ASSERT_EQ(Input::Instance().TouchCount(), 1);
    EXPECT_TRUE(PlayerInput::IsFire1Pressed);
    EXPECT_NEAR(PlayerInput::Direction.x, 0, 1e-4f);
    EXPECT_NEAR(PlayerInput::Direction.y, -3, 1e-4f);
}

TEST_F(InputHandlerTest, NormalisedMovementPublishesAUnitDirectionOrZero) {
    Build(R"("inputMethod": "Pointer", "isMovementNormalized": true, "pointerThreshold": 0.25)");
    // The dead zone comes before normalising: (4, 0.1) first becomes (4, 0) and then exactly (1,
    // 0). With both axes inside there is no length to divide by, and the direction has to stay
    // zero.
    struct Case {
        float x, y;
        Vector2 expected;
    } cases[] = {
        {4.0f, 0.1f, {1, 0}}, // far, y in the dead zone
        {0.3f, 0.1f, {1, 0}}, // just outside on x
        {-3.0f, -3.0f, {-std::sqrt(0.5f), -std::sqrt(0.5f)}},
        {0.2f, -0.2f, {0, 0}}, // inside on both axes
    };
    for (const Case& c : cases) {
        Frame([&](Input& in) { in.TouchBegin(1, Screen(c.x, c.y)); });
        EXPECT_NEAR(PlayerInput::Direction.x, c.expected.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(PlayerInput::Direction.y, c.expected.y, 1e-4f) << c.x << "," << c.y;
        Frame([](Input& in) { in.TouchEnd(1); });
        Frame();
    }
}

TEST_F(InputHandlerTest, ControlsFollowTheJoystickAndTheHoldButton) {
    Build("");
    ASSERT_EQ(handler->VirtualJoystick(), joystick);
    ASSERT_EQ(handler->Fire1Button(), button);
    // Stick and button get different pointer ids, as two separate fingers would.
    joystick->OnPointerDown({170, 120}, 0); // half the radius to the right
    button->OnPointerDown({450, 70}, 1);
    Frame();
    EXPECT_NEAR(PlayerInput::Direction.x, 0.5f, 1e-5f);
    EXPECT_NEAR(PlayerInput::Direction.y, 0, 1e-5f);
    EXPECT_TRUE(PlayerInput::IsFire1Pressed);
    // A touch elsewhere neither steers nor fires with the on-screen controls.
    button->OnPointerUp({450, 70}, 1);
    Frame([&](Input& in) { in.TouchBegin(3, Screen(-4, 4)); });
    EXPECT_NEAR(PlayerInput::Direction.x, 0.5f, 1e-5f);
    EXPECT_FALSE(PlayerInput::IsFire1Pressed);
}

TEST_F(InputHandlerTest, HiddenControlsWhilePausedPublishNoDirectionNorFire) {
    Build("");
    joystick->OnPointerDown({220, 220}, 0);
    button->OnPointerDown({450, 70}, 1);
    // Fire is now held twice, by the on-screen button and by the key, so the paused check below
    // covers both sources.
    Frame([](Input& in) { in.SetScriptedButton(Engine::NamedButton::Fire1, true); });
    ASSERT_TRUE(PlayerInput::IsFire1Pressed);
    ASSERT_FALSE(PlayerInput::Direction == Vector2{});

    TimeManager::Pause();
    // Hides the on-screen controls. From here neither the held stick nor the horizontal key
    // pressed in the next frame may steer.
    handler->ResetVirtualInput();
    Frame([](Input& in) {
        in.SetScriptedAxis(Engine::NamedAxis::Horizontal, 1);
        in.SetScriptedButton(Engine::NamedButton::Cancel, true);
    });
    EXPECT_EQ(PlayerInput::Direction, Vector2{});
    EXPECT_FALSE(PlayerInput::IsFire1Pressed);
    EXPECT_TRUE(PlayerInput::IsCancelPressed) << "cancel must still reach the interface to resume";

    TimeManager::UnPause();
    handler->ReactivateMobileControls();
    // Nothing is pressed again after the pause: stick, button and fire key have been held all
    // along and count once more. The horizontal key is let go so that x shows the stick alone,
    // about 0.71 for a diagonal pull.
    Frame([](Input& in) { in.SetScriptedAxis(Engine::NamedAxis::Horizontal, 0); });
    EXPECT_NEAR(PlayerInput::Direction.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_TRUE(PlayerInput::IsFire1Pressed);
}

TEST_F(InputHandlerTest, PointerMethodIgnoresHiddenControls) {
    Build(R"("inputMethod": "Pointer")");
    // The same call that silences the Controls method in the paused test must leave touch steering
    // and fire alone here.
    handler->ResetVirtualInput();
    Frame([&](Input& in) { in.TouchBegin(1, Screen(0, 2)); });
    EXPECT_NEAR(PlayerInput::Direction.y, 2, 1e-4f);
    EXPECT_TRUE(PlayerInput::IsFire1Pressed);
}

TEST_F(InputHandlerTest, KeyboardAxesCombineWithTheJoystickAndTheTouch) {
    Build("");
    joystick->OnPointerDown({170, 120}, 0);
    Frame([](Input& in) {
        in.SetScriptedAxis(Engine::NamedAxis::Horizontal, 1);
        in.SetScriptedAxis(Engine::NamedAxis::Vertical, -1);
    });
    // The stick gives 0.5 and the key 1, and their sum of 1.5 is held at 1. The limit applies to
    // each axis by itself, so (1, -1) is allowed although it is longer than one unit.
    EXPECT_NEAR(PlayerInput::Direction.x, 1, 1e-5f) << "stick and keys stay within one unit per axis";
    EXPECT_NEAR(PlayerInput::Direction.y, -1, 1e-5f);
    joystick->OnPointerUp({170, 120}, 0);
    Frame([](Input& in) { in.SetScriptedAxis(Engine::NamedAxis::Horizontal, -0.5f); });
    EXPECT_NEAR(PlayerInput::Direction.x, -0.5f, 1e-5f);
    EXPECT_FALSE(PlayerInput::IsFire1Pressed);
    Frame([](Input& in) { in.SetScriptedButton(Engine::NamedButton::Fire1, true); });
    EXPECT_TRUE(PlayerInput::IsFire1Pressed) << "the keyboard fires without the on-screen button";

    // Switches the running handler, so the keys held so far carry over and have to be reset in the
    // next frame.
    handler->SetInputMethod(LevelInputMethod::Pointer);
    Frame([&](Input& in) {
        in.SetScriptedButton(Engine::NamedButton::Fire1, false);
        in.SetScriptedAxis(Engine::NamedAxis::Horizontal, 1);
        // The vertical key was left at -1 by an earlier step and would otherwise lower the y
        // expected below.
        in.SetScriptedAxis(Engine::NamedAxis::Vertical, 0);
        in.TouchBegin(1, Screen(2, 3));
    });
    // The touch gives 2 and the key adds 1. Unlike with the stick, the sum is not limited to one
    // unit here.
    EXPECT_NEAR(PlayerInput::Direction.x, 3, 1e-4f);
    EXPECT_NEAR(PlayerInput::Direction.y, 3, 1e-4f);
}

TEST_F(InputHandlerTest, SubmitAndCancelAreOneFrameEdgesAndTouchesNeverRaiseThem) {
    Build(R"("inputMethod": "Pointer")");
    Frame([&](Input& in) { in.TouchBegin(1, Screen(1, 1)); });
    EXPECT_FALSE(PlayerInput::IsSubmitPressed);
    EXPECT_FALSE(PlayerInput::IsCancelPressed);
    Frame([](Input& in) {
        in.SetScriptedButton(Engine::NamedButton::Cancel, true);
        in.SetScriptedButton(Engine::NamedButton::Submit, true);
    });
    EXPECT_TRUE(PlayerInput::IsCancelPressed);
    EXPECT_TRUE(PlayerInput::IsSubmitPressed);
    // Neither button was released, so a second true would mean that holding counts as pressing
    // again.
    Frame(); // still held
    EXPECT_FALSE(PlayerInput::IsCancelPressed);
    EXPECT_FALSE(PlayerInput::IsSubmitPressed);
}

TEST_F(InputHandlerTest, PointerMethodSteersAndFiresWithTheMouseOnlyWhileItsButtonIsHeld) {
    Build(R"("inputMethod": "Pointer")");
    // Moving the mouse without a button must neither steer nor fire; the position only counts once
    // the left button goes down in the next frame.
    Frame([&](Input& in) { in.SetMousePosition(Screen(-2, 0)); });
    EXPECT_EQ(PlayerInput::Direction, Vector2{});
    EXPECT_FALSE(PlayerInput::IsFire1Pressed);
    Frame([](Input& in) { in.SetMouseButton(Engine::MouseButton::Left, true); });
    EXPECT_NEAR(PlayerInput::Direction.x, -2, 1e-4f);
    EXPECT_TRUE(PlayerInput::IsFire1Pressed);
    // Off the screen the mouse counts as at the edge: the bottom edge is 5 units below the ship.
    Frame([](Input& in) { in.SetMousePosition({270, -500}); });
    EXPECT_NEAR(PlayerInput::Direction.y, -5, 1e-4f);
}

// One row of the start-up table: the handler's JSON settings, the expected auto-fire flag, and the
// two flags that the interface should be called with.
struct ExposeCase {
    const char* fields;
    bool autoFire;
    bool controls, fire;
};

// Joins the scene helpers of InputTest with a parameter, so one test body runs once for each row.
class InputHandlerExposeTest : public Testing::InputTest, public ::testing::WithParamInterface<ExposeCase> {};

TEST_P(InputHandlerExposeTest, StartUpTakesTheShipAndShowsTheControlsTheMethodNeeds) {
    const ExposeCase& c = GetParam();
    Build(c.fields);
    EXPECT_NE(handler->PlayerComp(), nullptr);
    EXPECT_EQ(PlayerInput::IsAutoFireEnabled, c.autoFire);
    // Checked with ASSERT because the lines below index the first call; it also requires start-up
    // to notify the interface exactly once.
    ASSERT_EQ(ui->calls.size(), 1u);
    EXPECT_EQ(ui->calls[0].controls, c.controls);
    EXPECT_EQ(ui->calls[0].fire, c.fire);
}

// Auto fire makes the fire button needless but keeps the stick, and the Pointer method needs
// neither. The second row names no input method and behaves like Controls.
INSTANTIATE_TEST_SUITE_P(Methods, InputHandlerExposeTest,
                         ::testing::Values(ExposeCase{R"("inputMethod": "Controls")", false, true, true},
                                           ExposeCase{R"("autoFire": "Enabled")", true, true, false},
                                           ExposeCase{R"("inputMethod": "Pointer")", false, false, false},
                                           // No game manager: the settings' defaults.
                                           ExposeCase{R"("inputMethod": "ByGameManager", "autoFire":
                                                        "ByGameManager")",
                                                      false, true, true}));

TEST_F(InputHandlerTest, StartUpWithoutLevelOrInterfaceStopsEarly) {
    // Set to the opposite of the "Disabled" setting, so the flag would change if start-up got as
    // far as applying it.
    PlayerInput::IsAutoFireEnabled = true; // left over from an earlier level
    // The last two arguments say whether the scene has an interface and a level. Without a level,
    // start-up ends before auto fire is applied and before the interface is called.
    Build(R"("autoFire": "Disabled")", true, false);
    EXPECT_EQ(handler->PlayerComp(), nullptr);
    EXPECT_TRUE(PlayerInput::IsAutoFireEnabled);
    EXPECT_TRUE(ui->calls.empty());
    EXPECT_EQ(handler->VirtualJoystick(), nullptr);

    // The fixture is cycled by hand to get a second, clean scene within one test.
    TearDown();
    SetUp();
    Build(R"("autoFire": "Enabled")", false, true);
    EXPECT_NE(handler->PlayerComp(), nullptr);
    EXPECT_TRUE(PlayerInput::IsAutoFireEnabled);
    // Without an interface the ship is still found and auto fire still applied; only the on-screen
    // controls are missing.
    EXPECT_EQ(handler->VirtualJoystick(), nullptr);
}

} // namespace
