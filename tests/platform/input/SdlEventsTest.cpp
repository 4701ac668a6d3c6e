#define SDL_MAIN_HANDLED
#include "platform/input/SdlEvents.h"

#include "platform/base/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// Events go through SDL's own queue, as in a window run; SDL's virtual joystick stands in for a pad.
class SdlEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.SetScreenSize(800, 600);
        Log::Clear();
    }
    void TearDown() override {
        ForgetSdlFingers(); // a test may end with fingers down
        CloseSdlGamepads();
        if (virtualIndex >= 0) SDL_JoystickDetachVirtual(virtualIndex);
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    // Runs one frame of 1/60 second. The requests are returned, while key, mouse, touch and pad
    // changes land in input.
    WindowRequests Frame() {
        input.BeginFeed();
        WindowRequests r = PumpSdlEvents(input);
        input.EndFeed(1.0f / 60);
        return r;
    }
    // SDL_PushEvent copies the event, so a local one is enough. It returns 0 when a filter drops
    // the event and a negative value on error, so only 1 counts as queued.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1 with y down, not as
    // pixels.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 42;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    // The event is a union, so the type decides which member is filled: axis motion uses caxis,
    // the button types use cbutton, where value is ignored.
    static void PadEvent(Uint32 type, SDL_JoystickID id, Uint8 control, Sint16 value = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.which = id;
            e.caxis.axis = control;
            e.caxis.value = value;
        } else {
            e.cbutton.which = id;
            e.cbutton.button = control;
        }
        Push(e);
    }
    // Plugs in a pad the way a real one arrives: SDL itself announces it.
    SDL_JoystickID PlugVirtualPad() {
        // The pad gets as many axes and buttons as SDL's controller enums have and no hats, so
        // those enum values can serve as raw axis and button numbers. Attaching yields a device
        // index, whereas later events name the pad by its instance id.
        virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(virtualIndex, 0) << SDL_GetError();
        return SDL_JoystickGetDeviceInstanceID(virtualIndex);
    }

    Input input;
    int virtualIndex = -1;
};

TEST_F(SdlEventsTest, KeysFeedTheNamedButtonsAndRepeatsAreNotPresses) {
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // A repeat while the key is down keeps Fire1 held but must not give a second GetKeyDown edge.
    Key(SDL_SCANCODE_SPACE, true, KMOD_NONE, true);
    Frame();
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetKeyDown(Engine::Key::Space));
    Key(SDL_SCANCODE_SPACE, false);
    Frame();
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

TEST_F(SdlEventsTest, WindowRequestsComeBackAsFlags) {
    EXPECT_FALSE(Frame().toggleFullscreen);

    Key(SDL_SCANCODE_F11, true);
    EXPECT_TRUE(Frame().toggleFullscreen);

    // Enter with Alt is taken as the fullscreen toggle. F11 is still down from the step before, so
    // a held key must not be what raises the flag.
    Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    WindowRequests altEnter = Frame();
    EXPECT_TRUE(altEnter.toggleFullscreen);
    EXPECT_FALSE(input.GetButtonDown("Submit")) << "Alt+Enter belongs to the window";
    // The release is pushed with Alt too: as Submit never went down, it must not report going up.
    Key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    Frame();
    EXPECT_FALSE(input.GetButtonUp("Submit"));

    Key(SDL_SCANCODE_RETURN, true);
    EXPECT_FALSE(Frame().toggleFullscreen);
    EXPECT_TRUE(input.GetButtonDown("Submit"));

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1024;
    resize.window.data2 = 768;
    Push(resize);
    WindowRequests resized = Frame();
    EXPECT_TRUE(resized.resized);
    EXPECT_EQ(resized.width, 1024);
    EXPECT_EQ(resized.height, 768);
    EXPECT_FALSE(resized.quit);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(Frame().quit);
}

// No key-up event is pushed here. The axis returning to 0 and the GetKeyUp edge must both come
// from the focus loss, as a key released in another window would otherwise stay held.
TEST_F(SdlEventsTest, FocusLossLetsGoOfHeldKeys) {
    Key(SDL_SCANCODE_LEFT, true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(input.GetKeyUp(Engine::Key::Left));
}

TEST_F(SdlEventsTest, MouseIsInScreenPixelsWithYUp) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    Push(e);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    // The button event carries its own position, which overrides the earlier motion to (100, 50).
    // SDL counts y from the top, so y 60 becomes 600 - 60 = 540.
    down.button.x = 120;
    down.button.y = 60;
    Push(down);
    Frame();
    EXPECT_EQ(input.MousePosition(), Vector2(120, 540));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));

    // A mouse made up from a finger is not a mouse.
    SDL_Event fromFinger{};
    fromFinger.type = SDL_MOUSEMOTION;
    fromFinger.motion.which = SDL_TOUCH_MOUSEID;
    fromFinger.motion.x = 700;
    fromFinger.motion.y = 10;
    Push(fromFinger);
    Frame();
    EXPECT_EQ(input.MousePosition(), Vector2(120, 540));
}

TEST_F(SdlEventsTest, FingersBecomeSmallIdsInScreenPixels) {
    // x is 0.25 * 800 = 200 and y is flipped: (1 - 0.25) * 600 = 450. SDL's large finger id is
    // replaced by the lowest free small one, 0.
    Finger(SDL_FINGERDOWN, 900001, 0.25f, 0.25f);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(200, 450));

    Finger(SDL_FINGERDOWN, 900002, 0.5f, 1.0f);
    // The first finger goes from (200, 450) to (400, 300), hence a delta of (200, -150).
    Finger(SDL_FINGERMOTION, 900001, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(200, -150));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, Vector2(400, 0));

    Finger(SDL_FINGERUP, 900001, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch has left the list by this frame, so the finger with id 1 moves to index 0
    // and the new one follows it with the freed id 0. An index is therefore no stable name for a
    // finger; fingerId is.
    Finger(SDL_FINGERDOWN, 900003, 0, 0);
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "a lifted finger's id is free again";
}

TEST_F(SdlEventsTest, GamepadsAreOpenedOnPlugAndForgottenOnRemoval) {
    SDL_JoystickID id = PlugVirtualPad();
    Frame();
    ASSERT_EQ(input.GamepadCount(), 1);
    EXPECT_EQ(input.GamepadDeviceId(0), id);

    // A second announcement of the same device, and one of a device that is not there.
    SDL_Event again{};
    again.type = SDL_CONTROLLERDEVICEADDED;
    // For an added event, which is a device index; for a removed event it is the instance id.
    again.cdevice.which = virtualIndex;
    Push(again);
    SDL_Event ghost = again;
    ghost.cdevice.which = 5;
    Push(ghost);
    Frame();
    EXPECT_EQ(input.GamepadCount(), 1);
    EXPECT_TRUE(Log::Contains("Input: the gamepad at index 5 could not be opened"));

    PadEvent(SDL_CONTROLLERBUTTONDOWN, id, SDL_CONTROLLER_BUTTON_A);
    // SDL's stick y is negative when pushed up, so -32768 has to come out as +1 on Vertical.
    PadEvent(SDL_CONTROLLERAXISMOTION, id, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed up
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);

    // Fire1 listens to both A and the right trigger, so it stays held when A is let go in the same
    // frame, while Submit goes up.
    PadEvent(SDL_CONTROLLERAXISMOTION, id, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    PadEvent(SDL_CONTROLLERBUTTONUP, id, SDL_CONTROLLER_BUTTON_A);
    Frame();
    EXPECT_TRUE(input.GetButton("Fire1")) << "the right trigger holds it now";
    EXPECT_TRUE(input.GetButtonUp("Submit"));

    // The trigger and stick are never returned to rest by events, so Fire1 going up and Vertical
    // reading 0 must follow from dropping the pad.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    Push(removed);
    Frame();
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);

    // Plugged back in, it is opened again.
    Push(again);
    Frame();
    EXPECT_EQ(input.GamepadCount(), 1);
}

TEST_F(SdlEventsTest, RealPadStateReachesTheNamedControls) {
    SDL_JoystickID id = PlugVirtualPad();
    Frame();
    ASSERT_EQ(input.GamepadDeviceId(0), id);
    // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
    // that Frame() opened the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // Virtual buttons and axes only take effect at a joystick update, which then queues the
    // matching events.
    SDL_JoystickUpdate();
    Frame();
    EXPECT_TRUE(input.GetButtonDown("Cancel"));
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.NavigateLeft());

    SDL_JoystickDetachVirtual(virtualIndex);
    // Stops TearDown from detaching the same index twice.
    virtualIndex = -1;
    Frame();
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_TRUE(input.GetButtonUp("Cancel"));
}

} // namespace
} // namespace Engine
