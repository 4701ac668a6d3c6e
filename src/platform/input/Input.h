// Input: the state of every input device for the current frame, in one place.
//
// Sources (the SDL event pump, an input script) write device events between BeginFeed() and EndFeed();
// the game then reads held states, one-frame edges and the named controls until the next BeginFeed().
// The one idea: edges are flags cleared at BeginFeed(), so "pressed this frame" lasts exactly one frame
// and a press and release inside one frame shows both edges. A source never reads back what another
// wrote, so a scripted run and a window run drive the game through the same state.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up, like the rest of the
// engine. Named axes are raw (no smoothing). Nothing here allocates in a steady frame.
//
// Frame protocol, once per frame:
//     input.BeginFeed();
//     auto requests = PumpSdlEvents(input);   // window runs (SdlEvents.h)
//     script.Play(frameNumber, input);        // scripted runs (InputScript.h)
//     input.EndFeed(unscaledDeltaTime);
#pragma once
#include "platform/input/ControlBindings.h"
#include "platform/input/InputTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One call a source made into the input, as a recorder hears it and a player repeats it. Calls that change
// nothing (a key pressed again while held, a position set to where it is) are not heard.
struct InputFeedEvent {
    enum class Type : std::uint8_t {
        Key,               // a: key, b: down
        MousePosition,     // position
        MouseButton,       // a: button, b: down
        MouseWheel,        // position: the delta
        TouchBegin,        // a: finger, position
        TouchMove,         // a: finger, position
        TouchEnd,          // a: finger, position
        TouchEndWhereItIs, // a: finger
        TouchCancel,       // a: finger
        GamepadConnect,    // a: device
        GamepadDisconnect, // a: device
        GamepadButton,     // a: device, b: button, c: down
        GamepadAxis,       // a: device, b: axis, value
        ScriptedButton,    // b: button, c: down
        ScriptedAxis,      // b: axis, value
        ReleaseAll,
        ScreenSize, // a: width, b: height
    };
    static constexpr int TypeCount = 17;
    Type type = Type::Key;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    Vector2 position{};
    float value = 0;
};

// Hears every feeding call that changes the input (a replay recorder).
class InputFeedListener {
public:
    virtual ~InputFeedListener() = default;
    virtual void OnInputFed(const InputFeedEvent& event) = 0;
};

class Input {
public:
    static constexpr int MaxTouches = 10;
    static constexpr int MaxGamepads = 4;
    // Radial dead zone of the left stick; the live range is rescaled so the axis still starts at 0.
    static constexpr float StickDeadZone = 0.2f;
    // How far a trigger or a stick must go to count as a press.
    static constexpr float PressThreshold = 0.5f;
    // Menu navigation repeats while a direction is held.
    static constexpr float NavigateRepeatDelay = 0.4f;
    static constexpr float NavigateRepeatInterval = 0.1f;

    // The process-wide input the app feeds and the game reads.
    static Input& Instance();

    // --- Frame ---
    void BeginFeed();
    void EndFeed(float unscaledDeltaTime);
    // Lets go of every key, button and finger (focus lost, app sent to the background).
    void ReleaseAll();

    // Size in pixels of the screen positions are measured in; sources use it to place normalised
    // positions. Zero until the app sets it (the SDL pump then falls back to the window size).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    // --- Named controls ("Horizontal", "Vertical", "Fire1", "Submit", "Cancel", "Pause") ---
    // The keys and pad buttons behind them (ControlBindings::Defaults() until changed).
    void SetBindings(const ControlBindings& value) { bindings = value; }
    const ControlBindings& Bindings() const { return bindings; }
    // The first key and pad button pressed this frame (Key::Unknown / -1 when none): a binding being chosen.
    Key FirstKeyDown() const;
    int FirstGamepadButtonDown() const;
    // Unknown names log once and read as zero.
    float GetAxis(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    float GetAxis(NamedAxis axis) const { return axes[static_cast<int>(axis)]; }
    bool GetButton(NamedButton button) const { return (buttons[static_cast<int>(button)] & Held) != 0; }
    bool GetButtonDown(NamedButton button) const {
        return (buttons[static_cast<int>(button)] & Pressed) != 0;
    }
    bool GetButtonUp(NamedButton button) const { return (buttons[static_cast<int>(button)] & Released) != 0; }
    static int AxisIndex(std::string_view name);   // -1 when unknown
    static int ButtonIndex(std::string_view name); // -1 when unknown

    // Menu focus moves: true on the frame a direction is first pushed and then at the repeat rate.
    bool NavigateUp() const { return navigate[0].fired; }
    bool NavigateDown() const { return navigate[1].fired; }
    bool NavigateLeft() const { return navigate[2].fired; }
    bool NavigateRight() const { return navigate[3].fired; }

    // --- Keyboard ---
    bool GetKey(Key key) const { return (KeyFlags(key) & Held) != 0; }
    bool GetKeyDown(Key key) const { return (KeyFlags(key) & Pressed) != 0; }
    bool GetKeyUp(Key key) const { return (KeyFlags(key) & Released) != 0; }
    // Case-insensitive key names as SDL spells them ("Space", "Return", "Left", "A", "Keypad Enter").
    static Key KeyFromName(std::string_view name);

    // --- Mouse ---
    Vector2 MousePosition() const { return mousePosition; }
    Vector2 MouseWheel() const { return mouseWheel; }
    bool GetMouseButton(MouseButton b) const { return (mouseButtons[static_cast<int>(b)] & Held) != 0; }
    bool GetMouseButtonDown(MouseButton b) const {
        return (mouseButtons[static_cast<int>(b)] & Pressed) != 0;
    }
    bool GetMouseButtonUp(MouseButton b) const { return (mouseButtons[static_cast<int>(b)] & Released) != 0; }

    // --- Touches, oldest finger first ---
    int TouchCount() const { return touchCount; }
    Touch GetTouch(int index) const;

    // --- Gamepads, by slot 0..MaxGamepads-1 (a slot keeps its pad while it stays connected) ---
    int GamepadCount() const;
    bool IsGamepadConnected(int slot) const;
    std::int32_t GamepadDeviceId(int slot) const; // -1 for an empty slot
    bool GetGamepadButton(int slot, GamepadButton button) const;
    bool GetGamepadButtonDown(int slot, GamepadButton button) const;
    bool GetGamepadButtonUp(int slot, GamepadButton button) const;
    float GetGamepadAxis(int slot, GamepadAxis axis) const;

    // --- Feeding, for sources only ---
    // At most one listener; null stops listening.
    void SetFeedListener(InputFeedListener* listener) { feedListener = listener; }
    // Makes the call the event describes (a replay player).
    void Apply(const InputFeedEvent& event);
    void SetKey(Key key, bool down);
    void SetMousePosition(Vector2 position);
    void SetMouseButton(MouseButton button, bool down);
    void AddMouseWheel(Vector2 delta);
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position);
    void TouchEnd(int fingerId); // where the finger last was
    void TouchCancel(int fingerId);
    // Returns the slot, or -1 when every slot is taken; connecting a known device returns its slot.
    int ConnectGamepad(std::int32_t deviceId);
    void DisconnectGamepad(std::int32_t deviceId);
    void SetGamepadButton(std::int32_t deviceId, GamepadButton button, bool down);
    void SetGamepadAxis(std::int32_t deviceId, GamepadAxis axis, float value);
    // A scripted named control: held or set until the script changes it, combined with the devices.
    void SetScriptedButton(NamedButton button, bool down);
    void SetScriptedAxis(NamedAxis axis, float value);

private:
    enum Flag : std::uint8_t { Held = 1, Pressed = 2, Released = 4 };
    struct Gamepad {
        bool connected = false;
        std::int32_t deviceId = -1;
        std::array<std::uint8_t, GamepadButtonCount> buttons{};
        std::array<float, GamepadAxisCount> axes{};
    };
    struct TouchSlot {
        Touch touch;
        Vector2 frameStart; // position at the start of this frame, for the delta
        Vector2 endPosition;
        bool endPending = false; // lifted on the frame it began: shown as Ended on the next frame
        TouchPhase endPhase = TouchPhase::Ended;
    };
    struct NavigateState {
        bool held = false;
        bool fired = false;
        float repeatTimer = 0;
    };

    std::uint8_t KeyFlags(Key key) const {
        int k = static_cast<int>(key);
        return k >= 0 && k < KeyCount ? keys[k] : 0;
    }
    // True when the held state changed.
    static bool SetFlags(std::uint8_t& flags, bool down);
    void Tell(InputFeedEvent::Type type, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
              Vector2 position = {}, float value = 0) {
        if (feedListener) feedListener->OnInputFed({type, a, b, c, position, value});
    }
    Gamepad* FindGamepad(std::int32_t deviceId);
    const Gamepad* Slot(int slot) const;
    int FindLiveTouch(int fingerId) const;
    void FinishTouch(int index, Vector2 position, TouchPhase phase);
    void ResolveButtons();
    void ResolveAxes();
    void ResolveNavigation(float dt);
    void ReportUnknown(std::string_view kind, std::string_view name);

    std::array<std::uint8_t, KeyCount> keys{};
    std::array<std::uint8_t, MouseButtonCount> mouseButtons{};
    Vector2 mousePosition;
    Vector2 mouseWheel;
    std::array<TouchSlot, MaxTouches> touches{};
    int touchCount = 0;
    std::array<Gamepad, MaxGamepads> gamepads{};
    std::array<std::uint8_t, NamedButtonCount> scriptedButtons{};
    std::array<float, NamedAxisCount> scriptedAxes{};
    std::array<std::uint8_t, NamedButtonCount> buttons{};
    std::array<float, NamedAxisCount> axes{};
    std::array<NavigateState, 4> navigate{};
    int screenWidth = 0, screenHeight = 0;
    InputFeedListener* feedListener = nullptr;
    ControlBindings bindings = ControlBindings::Defaults();
    std::vector<std::string> reportedNames; // grows only on a misspelt name, once per name
};

} // namespace Engine
