#include "platform/input/Input.h"

#include "platform/base/Log.h"
#include "support/LogCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine {
namespace {

constexpr float Dt = 1.0f / 60.0f;
// A device id, chosen to differ from the slot. Writes such as SetGamepadButton take this id, while
// queries such as GetGamepadButton take the slot, which is 0 for the first pad.
constexpr std::int32_t PadId = 7;

// Gives each test its own Input and an empty log. The log outlives a single test, so lines left by
// an earlier one would upset the tests that count them.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }

    // One frame: whatever the sources write, then the resolve step.
    void Frame(const std::function<void(Input&)>& feed = {}, float dt = Dt) {
        input.BeginFeed();
        // An empty function is allowed and makes a frame in which no source writes anything.
        if (feed) feed(input);
        input.EndFeed(dt);
    }
    // Expects slot 0, so it has to be called while no other pad is connected.
    void ConnectPad() { ASSERT_EQ(input.ConnectGamepad(PadId), 0); }

    Input input;
};

TEST_F(InputTest, NamedAxesComeFromEverySource) {
    struct Case {
        const char* name;
        std::function<void(Input&)> feed;
        float horizontal, vertical;
    };
    // Sources are added up and then limited. Right, D and the pad together would give 3 and read
    // as 1, and opposite keys give 0. The corner of the stick, (1, 1), has length 1.414 and is
    // scaled back to length 1, so each axis reads 0.7071.
    const Case cases[] = {
        {"right arrow", [](Input& in) { in.SetKey(Key::Right, true); }, 1, 0},
        {"A", [](Input& in) { in.SetKey(Key::A, true); }, -1, 0},
        {"W", [](Input& in) { in.SetKey(Key::W, true); }, 0, 1},
        {"down arrow", [](Input& in) { in.SetKey(Key::Down, true); }, 0, -1},
        {"pad left", [](Input& in) { in.SetGamepadButton(PadId, GamepadButton::DpadLeft, true); }, -1, 0},
        {"pad up", [](Input& in) { in.SetGamepadButton(PadId, GamepadButton::DpadUp, true); }, 0, 1},
        {"stick in the corner of a square gate is no faster than straight",
         [](Input& in) {
             in.SetGamepadAxis(PadId, GamepadAxis::LeftX, 1);
             in.SetGamepadAxis(PadId, GamepadAxis::LeftY, 1);
         },
         0.7071068f, 0.7071068f},
        {"script", [](Input& in) { in.SetScriptedAxis(NamedAxis::Vertical, -0.25f); }, 0, -0.25f},
        {"arrow and pad agree, clamped",
         [](Input& in) {
             in.SetKey(Key::Right, true);
             in.SetKey(Key::D, true);
             in.SetGamepadButton(PadId, GamepadButton::DpadRight, true);
         },
         1, 0},
        {"opposite keys cancel",
         [](Input& in) {
             in.SetKey(Key::Left, true);
             in.SetKey(Key::D, true);
         },
         0, 0},
        {"key against half a stick",
         [](Input& in) {
             in.SetKey(Key::Up, true);
             // The dead zone is 0.2, so 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and the key's 1 minus
             // 0.5 leaves 0.5.
             in.SetGamepadAxis(PadId, GamepadAxis::LeftY, -0.6f); // 0.5 past the dead zone
         },
         0, 0.5f},
        {"script on top of a key, clamped",
         [](Input& in) {
             in.SetKey(Key::Left, true);
             in.SetScriptedAxis(NamedAxis::Horizontal, -1);
         },
         -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input fresh;
        // Keys stay down until released, so the previous row's input would leak into this one. The
        // fresh state has no pad either, which is why it is connected again.
        input = fresh;
        ConnectPad();
        Frame(c.feed);
        EXPECT_NEAR(input.GetAxis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(input.GetAxis("Vertical"), c.vertical, 1e-5f);
        EXPECT_LE(std::abs(input.GetAxis(NamedAxis::Horizontal)), 1.0f);
    }
}

TEST_F(InputTest, StickDeadZoneIsRadialAndRescaled) {
    ConnectPad();
    struct Case {
        float x, y, horizontal, vertical;
    };
    // Works out as 0.75 * 0.7071 = 0.5303 per axis.
    const float diagonal = (0.8f - 0.2f) / 0.8f * 0.7071068f; // length 0.8 at 45 degrees
    // The length of the stick vector decides, not the single axes. (0.14, -0.14) has length 0.198
    // and reads as rest. (0.15, -0.15) has length 0.2121, which rescales to 0.0121 / 0.8 = 0.0152,
    // or 0.0107 per axis.
    const Case cases[] = {
        {0.19f, 0, 0, 0},
        {Input::StickDeadZone, 0, 0, 0}, // exactly at the edge still reads as rest
        {0.14f, -0.14f, 0, 0},
        {0.15f, -0.15f, 0.0107233f, -0.0107233f}, // under 0.2 on each axis, yet outside the circle
        {0.6f, 0, 0.5f, 0},
        {-1, 0, -1, 0},
        {0, 0.25f, 0, 0.0625f},
        {0.8f * 0.7071068f, 0.8f * 0.7071068f, diagonal, diagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
        // Both axes are written for every row, so nothing of the last stick position remains and
        // no fresh Input is needed.
        Frame([&](Input& in) {
            in.SetGamepadAxis(PadId, GamepadAxis::LeftX, c.x);
            in.SetGamepadAxis(PadId, GamepadAxis::LeftY, c.y);
        });
        EXPECT_NEAR(input.GetAxis(NamedAxis::Horizontal), c.horizontal, 1e-5f);
        EXPECT_NEAR(input.GetAxis(NamedAxis::Vertical), c.vertical, 1e-5f);
        // The raw stick is still there for whoever wants it.
        EXPECT_FLOAT_EQ(input.GetGamepadAxis(0, GamepadAxis::LeftX), c.x);
    }
}

// The rows that expect false matter as much as the others: Space must not submit, Return must not
// fire, and south confirms but does not cancel.
TEST_F(InputTest, NamedButtonsComeFromTheirSourcesOnly) {
    struct Case {
        const char* button;
        const char* source;
        std::function<void(Input&)> press;
        bool expected;
    };
    // These helpers return the function that does the press. It captures its argument by value
    // because it runs later, when the helper has already returned.
    auto key = [](Key k) { return [k](Input& in) { in.SetKey(k, true); }; };
    auto pad = [](GamepadButton b) { return [b](Input& in) { in.SetGamepadButton(PadId, b, true); }; };
    auto trigger = [](float v) {
        return [v](Input& in) { in.SetGamepadAxis(PadId, GamepadAxis::RightTrigger, v); };
    };
    const Case cases[] = {
        {"Fire1", "Space", key(Key::Space), true},
        {"Fire1", "Z", key(Key::Z), true},
        {"Fire1", "south", pad(GamepadButton::South), true},
        {"Fire1", "right trigger past half-way", trigger(0.6f), true},
        {"Fire1", "right trigger lightly", trigger(0.4f), false},
        {"Fire1", "Return", key(Key::Return), false},
        {"Submit", "Return", key(Key::Return), true},
        {"Submit", "keypad Enter", key(Key::KeypadEnter), true},
        {"Submit", "south", pad(GamepadButton::South), true},
        {"Submit", "Space", key(Key::Space), false},
        {"Cancel", "Escape", key(Key::Escape), true},
        {"Cancel", "Backspace", key(Key::Backspace), true},
        {"Cancel", "east", pad(GamepadButton::East), true},
        {"Cancel", "Start", pad(GamepadButton::Start), true},
        {"Cancel", "south", pad(GamepadButton::South), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " from " << c.source);
        Input fresh;
        // Without a fresh state, a source still held from the row before would keep the named
        // button down and hide the new down edge.
        input = fresh;
        ConnectPad();
        Frame(c.press);
        EXPECT_EQ(input.GetButton(c.button), c.expected);
        // The press happens in the first frame, so held and down must agree.
        EXPECT_EQ(input.GetButtonDown(c.button), c.expected);
    }
}

TEST_F(InputTest, EdgesLastExactlyOneFrame) {
    ConnectPad();
    // Each row holds a device across five frames: press, hold, hold, release, idle.
    struct Case {
        const char* name;
        // Presses the device when given true and releases it when given false. The three queries
        // below may read the device itself or a named button fed by it.
        std::function<void(Input&, bool)> set;
        std::function<bool(Input&)> held, down, up;
    };
    const Case cases[] = {
        {"key Space", [](Input& in, bool d) { in.SetKey(Key::Space, d); },
         [](Input& in) { return in.GetKey(Key::Space); }, [](Input& in) { return in.GetKeyDown(Key::Space); },
         [](Input& in) { return in.GetKeyUp(Key::Space); }},
        {"Fire1 by key", [](Input& in, bool d) { in.SetKey(Key::Z, d); },
         [](Input& in) { return in.GetButton("Fire1"); }, [](Input& in) { return in.GetButtonDown("Fire1"); },
         [](Input& in) { return in.GetButtonUp("Fire1"); }},
        {"mouse", [](Input& in, bool d) { in.SetMouseButton(MouseButton::Left, d); },
         [](Input& in) { return in.GetMouseButton(MouseButton::Left); },
         [](Input& in) { return in.GetMouseButtonDown(MouseButton::Left); },
         [](Input& in) { return in.GetMouseButtonUp(MouseButton::Left); }},
        {"pad east", [](Input& in, bool d) { in.SetGamepadButton(PadId, GamepadButton::East, d); },
         [](Input& in) { return in.GetGamepadButton(0, GamepadButton::East); },
         [](Input& in) { return in.GetGamepadButtonDown(0, GamepadButton::East); },
         [](Input& in) { return in.GetGamepadButtonUp(0, GamepadButton::East); }},
        {"Cancel by script", [](Input& in, bool d) { in.SetScriptedButton(NamedButton::Cancel, d); },
         [](Input& in) { return in.GetButton(NamedButton::Cancel); },
         [](Input& in) { return in.GetButtonDown(NamedButton::Cancel); },
         [](Input& in) { return in.GetButtonUp(NamedButton::Cancel); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Expect {
            bool held, down, up;
        };
        const Expect frames[] = {{true, true, false},
                                 {true, false, false},
                                 {true, false, false},
                                 {false, false, true},
                                 {false, false, false}};
        // Frames 1 and 4 write nothing, so they show that a held state persists and that an edge
        // fades by itself. Frame 4 also leaves the device idle for the next row.
        for (int f = 0; f < 5; ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            Frame([&](Input& in) {
                if (f == 0) c.set(in, true);
                if (f == 2) c.set(in, true); // a second down while held is no new press
                if (f == 3) c.set(in, false);
            });
            EXPECT_EQ(c.held(input), frames[f].held);
            EXPECT_EQ(c.down(input), frames[f].down);
            EXPECT_EQ(c.up(input), frames[f].up);
        }
    }
}

TEST_F(InputTest, TapInsideOneFrameShowsBothEdges) {
    // The key is up again when the frame is resolved, so comparing only the state at the end of
    // each frame would miss the press.
    Frame([](Input& in) {
        in.SetKey(Key::Return, true);
        in.SetKey(Key::Return, false);
    });
    EXPECT_FALSE(input.GetKey(Key::Return));
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
    EXPECT_TRUE(input.GetKeyUp(Key::Return));
    EXPECT_FALSE(input.GetButton("Submit"));
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    EXPECT_TRUE(input.GetButtonUp("Submit"));
    // An empty frame is enough to clear both edges.
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Return));
    EXPECT_FALSE(input.GetButtonDown("Submit"));
    EXPECT_FALSE(input.GetButtonUp("Submit"));
}

TEST_F(InputTest, NamedButtonIsOneButtonAcrossItsSources) {
    ConnectPad();
    Frame([](Input& in) { in.SetKey(Key::Space, true); });
    EXPECT_TRUE(input.GetButtonDown("Fire1"));
    // Space is still down from the frame before. The named button was therefore already held, and
    // a second source joining in makes no new down edge.
    Frame([](Input& in) { in.SetGamepadButton(PadId, GamepadButton::South, true); });
    EXPECT_FALSE(input.GetButtonDown("Fire1")) << "already held by Space";
    // The up edge comes only when the last source lets go.
    Frame([](Input& in) { in.SetKey(Key::Space, false); });
    EXPECT_TRUE(input.GetButton("Fire1"));
    EXPECT_FALSE(input.GetButtonUp("Fire1")) << "the pad still holds it";
    // Unplugging the pad lets go of what it held.
    Frame([](Input& in) { in.DisconnectGamepad(PadId); });
    // Losing the pad counts as a release, up edge included, so the button cannot stay stuck down.
    EXPECT_FALSE(input.GetButton("Fire1"));
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
}

TEST_F(InputTest, GamepadSlotsAreKeptWhileConnected) {
    // Connecting takes effect at once, without a frame around it.
    EXPECT_EQ(input.ConnectGamepad(10), 0);
    EXPECT_EQ(input.ConnectGamepad(11), 1);
    EXPECT_EQ(input.ConnectGamepad(10), 0) << "a known device keeps its slot";
    input.DisconnectGamepad(10);
    EXPECT_FALSE(input.IsGamepadConnected(0));
    // Device 11 stays in slot 1 although slot 0 is now empty; slots do not move up.
    EXPECT_EQ(input.GamepadDeviceId(1), 11);
    EXPECT_EQ(input.ConnectGamepad(12), 0) << "the lowest free slot is reused";
    EXPECT_EQ(input.ConnectGamepad(13), 2);
    EXPECT_EQ(input.ConnectGamepad(14), 3);
    EXPECT_EQ(input.GamepadCount(), 4);
    // The slots now hold devices 12, 11, 13 and 14, so a fifth pad gets -1 and a log line.
    EXPECT_EQ(input.ConnectGamepad(15), -1);
    EXPECT_TRUE(Log::Contains("Input: more than 4 gamepads; device 15 is ignored"));
    // Events for a device that is not connected change nothing.
    input.SetGamepadButton(15, GamepadButton::South, true);
    // Device 10 once had slot 0, which now belongs to device 12. A late event must be matched by
    // device id, or it would press a button on the wrong pad.
    input.SetGamepadButton(10, GamepadButton::South, true);
    // Resolves the named buttons; without it the check below would not see the writes above.
    input.EndFeed(Dt);
    EXPECT_FALSE(input.GetButton(NamedButton::Fire1));
}

TEST_F(InputTest, UnknownNamesLogOnceAndReadAsZero) {
    for (int i = 0; i < 3; ++i) {
        Frame([](Input& in) { in.SetKey(Key::Space, true); });
        EXPECT_EQ(input.GetAxis("horizontal"), 0.0f);
        EXPECT_FALSE(input.GetButton("Fire2"));
        EXPECT_FALSE(input.GetButtonDown("Fire2"));
        EXPECT_FALSE(input.GetButtonUp("Fire2"));
    }
    ASSERT_EQ(Log::Lines().size(), 2u);
    EXPECT_TRUE(::Testing::LineSays(Log::Lines()[0], "Input: ", {"no axis", "\"horizontal\"", "reads as 0"}));
    EXPECT_TRUE(::Testing::LineSays(Log::Lines()[1], "Input: ", {"no button", "\"Fire2\"", "not pressed"}));
}

// Each step feeds one frame and lists the touches expected after it, in list order.
TEST_F(InputTest, TouchPhasesFollowTwoFingersAcrossFrames) {
    struct Expect {
        int fingerId;
        TouchPhase phase;
        Vector2 position, delta;
    };
    using P = TouchPhase;
    struct Step {
        std::function<void(Input&)> feed;
        std::vector<Expect> touches;
    };
    // The delta covers the whole frame: two moves from {100, 100} to {120, 105} give {20, 5}. A
    // finger lifted at a new place still reports that last stretch, {5, 0}. An ended touch is
    // listed for one frame and then dropped, after which finger 1 moves from index 1 to index 0. A
    // cancelled touch keeps its last position.
    const Step steps[] = {
        {[](Input& in) {
             in.TouchBegin(0, {100, 100});
         },
         {{0, P::Began, {100, 100}, {}}}},
        {[](Input& in) {
             in.TouchMove(0, {110, 100});
             in.TouchMove(0, {120, 105}); // two moves in a frame add up
             in.TouchBegin(1, {300, 50});
         },
         {{0, P::Moved, {120, 105}, {20, 5}}, {1, P::Began, {300, 50}, {}}}},
        {{}, {{0, P::Stationary, {120, 105}, {}}, {1, P::Stationary, {300, 50}, {}}}},
        {[](Input& in) {
             in.TouchEnd(0, {125, 105});
             in.TouchMove(1, {300, 60});
         },
         {{0, P::Ended, {125, 105}, {5, 0}}, {1, P::Moved, {300, 60}, {0, 10}}}},
        {{}, {{1, P::Stationary, {300, 60}, {}}}},
        {[](Input& in) { in.TouchCancel(1); }, {{1, P::Canceled, {300, 60}, {}}}},
        {{}, {}},
    };
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << frame++);
        Frame(step.feed);
        // Has to stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(input.TouchCount(), static_cast<int>(step.touches.size()));
        for (int i = 0; i < input.TouchCount(); ++i) {
            Touch t = input.GetTouch(i);
            EXPECT_EQ(t.fingerId, step.touches[i].fingerId);
            EXPECT_EQ(t.phase, step.touches[i].phase);
            EXPECT_EQ(t.position, step.touches[i].position);
            EXPECT_EQ(t.deltaPosition, step.touches[i].delta);
        }
    }
}

TEST_F(InputTest, TouchShorterThanAFrameStillBeginsThenEnds) {
    Frame([](Input& in) {
        in.TouchBegin(3, {10, 10});
        in.TouchEnd(3, {12, 10});
    });
    ASSERT_EQ(input.TouchCount(), 1);
    // A touch shows one phase per frame, so the end is held back and appears in the next frame.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame([](Input& in) { in.TouchBegin(3, {50, 50}); }); // the same finger comes down again at once
    // The old touch of finger 3 is still being reported as Ended while the new one begins, so the
    // same finger id is listed twice. Code that looks up touches by finger id has to expect this.
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The late end keeps its own position and does not take on that of the new touch.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(12, 10));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(50, 50));
}

TEST_F(InputTest, TouchListHasRoomForTenFingers) {
    Frame([](Input& in) {
        // Offers one finger more than there is room for: ids 0 to 10, with finger 10 the one
        // refused.
        for (int id = 0; id < Input::MaxTouches + 1; ++id)
            in.TouchBegin(id, {float(id), 0});
    });
    EXPECT_EQ(input.TouchCount(), Input::MaxTouches);
    EXPECT_TRUE(Log::Contains("Input: more than 10 fingers down; finger 10 is ignored"));
    // Valid indices are 0 to 9. Reading past them gives a default touch and a log line.
    Touch outside = input.GetTouch(Input::MaxTouches);
    EXPECT_EQ(outside.position, Vector2());
    EXPECT_TRUE(Log::Contains("Input: touch index 10 is out of range (10 touches)"));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverything) {
    ConnectPad();
    Frame([](Input& in) {
        in.SetKey(Key::Escape, true);
        in.SetMouseButton(MouseButton::Right, true);
        in.TouchBegin(0, {1, 1});
        in.SetGamepadButton(PadId, GamepadButton::South, true);
        in.SetGamepadAxis(PadId, GamepadAxis::LeftX, 1);
    });
    // Called inside a frame, so that the releases are resolved by EndFeed and appear as ordinary
    // up edges.
    Frame([](Input& in) { in.ReleaseAll(); });
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_TRUE(input.GetButtonUp("Cancel"));
    // Fire1 was held only by the pad's south button, so this shows that pad buttons are released
    // along with the keys.
    EXPECT_TRUE(input.GetButtonUp("Fire1"));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    ASSERT_EQ(input.TouchCount(), 1);
    // The touch is reported as Canceled, not Ended, so a game can tell it from a finger that was
    // lifted.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.IsGamepadConnected(0)) << "the pad is still plugged in";
}

TEST_F(InputTest, NavigationFiresOnPushThenRepeatsWhileHeld) {
    // Held for 1.05 s in 0.05 s frames: a push at 0, repeats at 0.4, 0.5, ... 1.0.
    int fired = 0, firstRepeat = -1;
    // One push and seven repeats make 8. Adding up 0.05 in floating point may fall just short of
    // 0.4, so the first repeat may come on frame 8 or 9. Running on to frame 21 keeps the count
    // the same either way: 8, 10, ... 20 and 9, 11, ... 21 are both seven repeats.
    for (int f = 0; f <= 21; ++f) {
        Frame(
            [f](Input& in) {
                // Pressed once and never written again; the key stays down for the rest of the
                // loop.
                if (f == 0) in.SetKey(Key::Down, true);
            },
            0.05f);
        EXPECT_FALSE(input.NavigateUp() || input.NavigateLeft() || input.NavigateRight());
        if (!input.NavigateDown()) continue;
        ++fired;
        if (f > 0 && firstRepeat < 0) firstRepeat = f;
    }
    EXPECT_EQ(fired, 8);
    EXPECT_GE(firstRepeat, 8);
    EXPECT_LE(firstRepeat, 9);

    // Let go and push again: at once, from the stick this time.
    ConnectPad();
    Frame([](Input& in) { in.SetKey(Key::Down, false); });
    EXPECT_FALSE(input.NavigateDown());
    // 0.9 is well outside the dead zone and reads as 0.875 on the axis.
    Frame([](Input& in) { in.SetGamepadAxis(PadId, GamepadAxis::LeftX, 0.9f); });
    EXPECT_TRUE(input.NavigateRight());
    Frame();
    // The stick is still pushed, but only 1/60 s has passed, far less than the 0.4 s before a
    // repeat.
    EXPECT_FALSE(input.NavigateRight());
}

TEST_F(InputTest, NavigationSeesATapInsideOneFrame) {
    ConnectPad();
    Frame([](Input& in) {
        in.SetGamepadButton(PadId, GamepadButton::DpadLeft, true);
        in.SetGamepadButton(PadId, GamepadButton::DpadLeft, false);
    });
    // The pad button is up again when the frame is resolved, so navigation must react to the press
    // itself and not just to the direction held at the end.
    EXPECT_TRUE(input.NavigateLeft());
    Frame();
    EXPECT_FALSE(input.NavigateLeft());
}

// Key names ignore case, as "return" shows, unlike the axis names above. A misspelt name gives
// Key::Unknown, which the caller can test for.
TEST(InputKeyNames, ResolveAsSdlSpellsThem) {
    EXPECT_EQ(Input::KeyFromName("Space"), Key::Space);
    EXPECT_EQ(Input::KeyFromName("return"), Key::Return);
    EXPECT_EQ(Input::KeyFromName("Keypad Enter"), Key::KeypadEnter);
    EXPECT_EQ(Input::KeyFromName("W"), Key::W);
    EXPECT_EQ(Input::KeyFromName("Left"), Key::Left);
    EXPECT_EQ(Input::KeyFromName("Spcae"), Key::Unknown);
    EXPECT_EQ(Input::KeyFromName(""), Key::Unknown);
}

} // namespace
} // namespace Engine
