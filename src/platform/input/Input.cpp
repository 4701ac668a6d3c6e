/*
 * Turns raw key, mouse, touch and gamepad changes into per-frame state and into named axes, named
 * buttons and menu navigation. A frame starts with BeginFeed, which drops the one-frame flags and
 * ages the touches. The setters then record changes, and EndFeed resolves the named state, with
 * axes before navigation because navigation reads them. Held, Pressed and Released share one byte
 * per input and are changed through SetFlags. Setters pass their changes to Tell as events, and
 * Apply turns such an event back into the setter call.
 */
#include "platform/input/Input.h"

#include "platform/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Engine {

// Keys are cast straight to SDL scancodes and back, so a shift in the numbering must stop the
// build. These checks sample several places in it and compare the total.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Num0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE &&
              static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP &&
              static_cast<int>(Key::KeypadEnter) == SDL_SCANCODE_KP_ENTER);
static_assert(static_cast<int>(Key::RightGui) == SDL_SCANCODE_RGUI && KeyCount == SDL_NUM_SCANCODES);

namespace {

// The order must match the slots that ResolveAxes fills: horizontal at 0, vertical at 1.
constexpr std::string_view AxisNames[NamedAxisCount] = {"Horizontal", "Vertical"};
constexpr std::string_view ButtonNames[NamedButtonCount] = {"Fire1", "Submit", "Cancel", "Pause"};
// Entry i is the control whose bindings feed ButtonNames[i], so the two arrays must stay in step.
constexpr Control ButtonControls[NamedButtonCount] = {Control::Fire1, Control::Submit, Control::Cancel,
                                                      Control::Pause};

// Up, Down, Left, Right, as NavigateState is indexed.
struct NavigateBinding {
    Key keys[2];
    GamepadButton pad;
};
// These inputs are fixed and do not follow the player's bindings. They serve to catch taps; a held
// direction comes from the axes, which do follow the bindings.
constexpr NavigateBinding NavigateBindings[4] = {
    {{Key::Up, Key::W}, GamepadButton::DpadUp},
    {{Key::Down, Key::S}, GamepadButton::DpadDown},
    {{Key::Left, Key::A}, GamepadButton::DpadLeft},
    {{Key::Right, Key::D}, GamepadButton::DpadRight},
};

// A touch that is no longer live stays readable for the rest of its frame and is removed by the
// next BeginFeed.
bool Live(TouchPhase phase) {
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

// Radial, so a diagonal push keeps its direction; rescaled, so the output starts at 0 past the edge.
Vector2 ApplyDeadZone(Vector2 stick) {
    float m = stick.Magnitude();
    // Returning here also keeps a stick at rest, with m = 0, away from the division below.
    if (m <= Input::StickDeadZone) return {};
    // A magnitude halfway between the dead zone and 1 comes out as 0.5. The cap handles corners: a
    // stick at (1, 1) has magnitude 1.41 and is brought back to length 1.
    float scaled = std::min(1.0f, (m - Input::StickDeadZone) / (1.0f - Input::StickDeadZone));
    return stick * (scaled / m);
}

} // namespace

Input& Input::Instance() {
    static Input input;
    return input;
}

// Acts only when `down` differs from the held state and returns whether it did, so repeated
// key-down reports neither press again nor reach the listener. Pressed and Released stay set until
// BeginFeed: a tap within one frame leaves both set and Held clear.
bool Input::SetFlags(std::uint8_t& flags, bool down) {
    bool held = (flags & Held) != 0;
    if (down && !held)
        flags |= Held | Pressed;
    else if (!down && held)
        flags = static_cast<std::uint8_t>((flags & ~Held) | Released);
    else
        return false;
    return true;
}

// Must run before the frame's changes are fed, or their Pressed and Released flags would be wiped
// before anyone reads them. Axes and the mouse position are levels rather than events, so they
// keep their values.
void Input::BeginFeed() {
    constexpr std::uint8_t keepHeld = Held;
    for (auto& k : keys)
        k &= keepHeld;
    for (auto& b : mouseButtons)
        b &= keepHeld;
    for (auto& b : scriptedButtons)
        b &= keepHeld;
    for (auto& pad : gamepads)
        for (auto& b : pad.buttons)
            b &= keepHeld;
    mouseWheel = {};

    // Fingers shown as ended last frame leave; the rest start the frame still.
    int kept = 0;
    for (int i = 0; i < touchCount; ++i) {
        TouchSlot& slot = touches[i];
        if (!Live(slot.touch.phase)) continue;
        // The finger began and ended within the last frame, and FinishTouch held the end back so
        // that Began could be seen. It is delivered now, with the whole way from the begin
        // position to the end position as its delta.
        if (slot.endPending) {
            slot.endPending = false;
            slot.frameStart = slot.touch.position;
            slot.touch.position = slot.endPosition;
            slot.touch.deltaPosition = slot.endPosition - slot.frameStart;
            slot.touch.phase = slot.endPhase;
        } else {
            slot.frameStart = slot.touch.position;
            slot.touch.deltaPosition = {};
            slot.touch.phase = TouchPhase::Stationary;
        }
        // Closes gaps in place; `kept` never passes i, so no slot is overwritten before it is
        // read. A touch's index can thus change between frames, and a finger has to be followed by
        // its fingerId.
        if (kept != i) touches[kept] = slot;
        ++kept;
    }
    touchCount = kept;
}

void Input::EndFeed(float unscaledDeltaTime) {
    ResolveAxes();
    ResolveButtons();
    ResolveNavigation(unscaledDeltaTime);
}

void Input::ReleaseAll() {
    // One event stands for the whole release. SetFlags and FinishTouch do not call Tell
    // themselves, so the listener does not also get an event per key or finger. Scripted buttons
    // and axes are left as they are.
    Tell(InputFeedEvent::Type::ReleaseAll);
    for (auto& k : keys)
        SetFlags(k, false);
    for (auto& b : mouseButtons)
        SetFlags(b, false);
    // A touch whose end is already pending keeps that end. One that began in this frame shows as
    // cancelled in the next, through the same delay in FinishTouch.
    for (int i = 0; i < touchCount; ++i)
        if (Live(touches[i].touch.phase) && !touches[i].endPending)
            FinishTouch(i, touches[i].touch.position, TouchPhase::Canceled);
    for (auto& pad : gamepads) {
        for (auto& b : pad.buttons)
            SetFlags(b, false);
        pad.axes = {};
    }
}

void Input::SetScreenSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Compared after the negative values have become 0, so an unchanged size is not reported
    // again.
    if (width == screenWidth && height == screenHeight) return;
    screenWidth = width;
    screenHeight = height;
    Tell(InputFeedEvent::Type::ScreenSize, width, height);
}

// --- Named controls ---

int Input::AxisIndex(std::string_view name) {
    for (int i = 0; i < NamedAxisCount; ++i)
        if (AxisNames[i] == name) return i;
    return -1;
}

int Input::ButtonIndex(std::string_view name) {
    for (int i = 0; i < NamedButtonCount; ++i)
        if (ButtonNames[i] == name) return i;
    return -1;
}

float Input::GetAxis(std::string_view name) {
    int i = AxisIndex(name);
    if (i < 0) {
        ReportUnknown("axis", name);
        return 0;
    }
    // This is the value from the last ResolveAxes; a key fed after EndFeed does not show here
    // until the next one.
    return axes[i];
}

bool Input::GetButton(std::string_view name) {
    int i = ButtonIndex(name);
    if (i < 0) ReportUnknown("button", name);
    return i >= 0 && (buttons[i] & Held) != 0;
}

bool Input::GetButtonDown(std::string_view name) {
    int i = ButtonIndex(name);
    if (i < 0) ReportUnknown("button", name);
    return i >= 0 && (buttons[i] & Pressed) != 0;
}

bool Input::GetButtonUp(std::string_view name) {
    int i = ButtonIndex(name);
    if (i < 0) ReportUnknown("button", name);
    return i >= 0 && (buttons[i] & Released) != 0;
}

// Logs each unknown name once per kind, so a wrong name read every frame does not flood the log.
// Kind and name form the key together: "axis:Fire1" and "button:Fire1" are separate entries.
void Input::ReportUnknown(std::string_view kind, std::string_view name) {
    std::string key;
    key.reserve(kind.size() + 1 + name.size());
    key.append(kind).append(":").append(name);
    if (std::find(reportedNames.begin(), reportedNames.end(), key) != reportedNames.end()) return;
    reportedNames.push_back(key);
    std::string line = "Input: there is no ";
    line.append(kind).append(" named \"").append(name).append("\"; it reads as ");
    line.append(kind == "axis" ? "0" : "not pressed");
    Log::Write(line);
}

void Input::ResolveAxes() {
    auto held = [this](Control c) {
        const ControlBinding& b = bindings[c];
        // Either key gives 1, so holding both keys of a control does not count twice.
        return GetKey(b.keys[0]) || GetKey(b.keys[1]) ? 1.0f : 0.0f;
    };
    float h = held(Control::HorizontalPositive) - held(Control::HorizontalNegative);
    float v = held(Control::VerticalPositive) - held(Control::VerticalNegative);
    for (const Gamepad& pad : gamepads) {
        if (!pad.connected) continue;
        auto button = [&pad, this](Control c) {
            // Empty slots hold -1 and must be skipped before the value is used as an index.
            for (std::int8_t b : bindings[c].pad)
                if (b >= 0 && b < GamepadButtonCount && (pad.buttons[b] & Held) != 0) return 1.0f;
            return 0.0f;
        };
        h += button(Control::HorizontalPositive) - button(Control::HorizontalNegative);
        v += button(Control::VerticalPositive) - button(Control::VerticalNegative);
        Vector2 stick = ApplyDeadZone(
            {pad.axes[static_cast<int>(GamepadAxis::LeftX)], pad.axes[static_cast<int>(GamepadAxis::LeftY)]});
        h += stick.x;
        // Y is added as it comes, so whoever feeds the axis must supply up as positive, to agree
        // with VerticalPositive.
        v += stick.y;
    }
    // Clamping comes after all devices are summed, so opposite inputs cancel across them. A right
    // key at 1 and a stick contributing -0.4 give 0.6, while a right key and the right pad button
    // together give 2, cut to 1.
    axes[0] = Clamp(h + scriptedAxes[0], -1.0f, 1.0f);
    axes[1] = Clamp(v + scriptedAxes[1], -1.0f, 1.0f);
}

// Merges the flags of the script, the bound keys and the bound pad buttons into one named button.
// It goes down with the first source and up with the last: while Space holds Fire1, pressing Z as
// well gives no second press.
void Input::ResolveButtons() {
    for (int b = 0; b < NamedButtonCount; ++b) {
        const ControlBinding& binding = bindings[ButtonControls[b]];
        std::uint8_t sources = scriptedButtons[b];
        for (Key k : binding.keys)
            sources |= KeyFlags(k);
        for (const Gamepad& pad : gamepads) {
            if (!pad.connected) continue;
            for (std::int8_t p : binding.pad)
                if (p >= 0 && p < GamepadButtonCount) sources |= pad.buttons[p];
        }
        bool held = (sources & Held) != 0;
        bool pressedAnywhere = (sources & Pressed) != 0;
        // buttons[b] still holds the previous frame's result here, so it must be read before it is
        // overwritten below.
        bool wasHeld = (buttons[b] & Held) != 0;
        std::uint8_t out = held ? Held : 0;
        // A tap within one frame arrives as Pressed without Held. It then reads as both down and
        // up in this frame, although GetButton is false.
        if (!wasHeld && (held || pressedAnywhere)) out |= Pressed;
        // Released when the last source lets go, or when a tap came and went inside this frame.
        if ((wasHeld && !held) || (!wasHeld && !held && pressedAnywhere)) out |= Released;
        buttons[b] = out;
    }
}

void Input::ResolveNavigation(float dt) {
    const float h = axes[0], v = axes[1];
    // The order is that of NavigateBindings. A diagonal can push two directions at once, and each
    // keeps its own timer.
    const bool pushed[4] = {v >= PressThreshold, v <= -PressThreshold, h <= -PressThreshold,
                            h >= PressThreshold};
    for (int d = 0; d < 4; ++d) {
        const NavigateBinding& binding = NavigateBindings[d];
        // The axes see just the inputs still held when the frame is resolved, so a quick tap has
        // to be found through the Pressed flags.
        bool tapped = GetKeyDown(binding.keys[0]) || GetKeyDown(binding.keys[1]);
        for (const Gamepad& pad : gamepads)
            if (pad.connected && (pad.buttons[static_cast<int>(binding.pad)] & Pressed)) tapped = true;

        NavigateState& n = navigate[d];
        n.fired = false;
        if (pushed[d]) {
            if (!n.held) {
                n.fired = true;
                n.repeatTimer = NavigateRepeatDelay;
            } else if ((n.repeatTimer -= dt) <= 0) {
                n.fired = true;
                // Adding the interval instead of setting it carries the overshoot along: if the
                // timer ran 5 ms past zero, the next wait is 5 ms shorter, and the average rate
                // holds.
                n.repeatTimer += NavigateRepeatInterval;
                if (n.repeatTimer <= 0) n.repeatTimer = NavigateRepeatInterval; // a long stall fires once
            }
        } else if (tapped && !n.held) {
            n.fired = true; // pressed and let go within one frame
        }
        // Follows the axis and not the tap, so a tap starts no repeat and a push in the next frame
        // fires again.
        n.held = pushed[d];
    }
}

Key Input::FirstKeyDown() const {
    // Index 0 is skipped because SetKey never records it. When several keys go down in one frame,
    // the lowest number wins.
    for (int k = 1; k < KeyCount; ++k)
        if (keys[k] & Pressed) return static_cast<Key>(k);
    return Key::Unknown;
}

// Gives the button's number but not the pad it came from; earlier slots are looked at first.
int Input::FirstGamepadButtonDown() const {
    for (const Gamepad& pad : gamepads)
        if (pad.connected)
            for (int b = 0; b < GamepadButtonCount; ++b)
                if (pad.buttons[b] & Pressed) return b;
    return -1;
}

// --- Keyboard and mouse ---

Key Input::KeyFromName(std::string_view name) {
    // SDL expects a terminated string and a string_view need not be one, so the name is copied.
    // The buffer takes up to 63 characters plus the terminator; an empty or longer name gives
    // Key::Unknown.
    char buffer[64];
    if (name.empty() || name.size() >= sizeof buffer) return Key::Unknown;
    std::memcpy(buffer, name.data(), name.size());
    buffer[name.size()] = '\0';
    return static_cast<Key>(SDL_GetScancodeFromName(buffer));
}

void Input::SetKey(Key key, bool down) {
    int k = static_cast<int>(key);
    if (k > 0 && k < KeyCount && SetFlags(keys[k], down)) Tell(InputFeedEvent::Type::Key, k, down);
}

void Input::SetMousePosition(Vector2 position) {
    if (position == mousePosition) return;
    mousePosition = position;
    Tell(InputFeedEvent::Type::MousePosition, 0, 0, 0, position);
}

void Input::AddMouseWheel(Vector2 delta) {
    if (delta == Vector2{}) return;
    // Several wheel steps within a frame add up until BeginFeed clears the sum, while the listener
    // hears each step by itself.
    mouseWheel += delta;
    Tell(InputFeedEvent::Type::MouseWheel, 0, 0, 0, delta);
}

void Input::SetMouseButton(MouseButton button, bool down) {
    int b = static_cast<int>(button);
    if (b >= 0 && b < MouseButtonCount && SetFlags(mouseButtons[b], down))
        Tell(InputFeedEvent::Type::MouseButton, b, down);
}

// --- Touches ---

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount) {
        Log::Write("Input: touch index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touchCount) + " touches)");
        return {};
    }
    return touches[index].touch;
}

// Leaves out touches that have ended or whose end is pending. A finger id used again in the same
// frame therefore gets a new slot instead of reviving the old touch.
int Input::FindLiveTouch(int fingerId) const {
    for (int i = 0; i < touchCount; ++i) {
        const TouchSlot& slot = touches[i];
        if (slot.touch.fingerId == fingerId && Live(slot.touch.phase) && !slot.endPending) return i;
    }
    return -1;
}

void Input::TouchBegin(int fingerId, Vector2 position) {
    Tell(InputFeedEvent::Type::TouchBegin, fingerId, 0, 0, position);
    InputFeedListener* listener = std::exchange(feedListener, nullptr); // heard once, as a begin
    // The destructor puts the listener back on each way out of the function.
    struct Restore {
        Input& input;
        InputFeedListener* listener;
        ~Restore() { input.feedListener = listener; }
    } restore{*this, listener};
    // A second begin for a finger that is still down counts as a move, so one finger never has two
    // live slots.
    if (FindLiveTouch(fingerId) >= 0) {
        TouchMove(fingerId, position);
        return;
    }
    // A finger refused here gets no slot, so its later moves and its end find nothing and change
    // nothing.
    if (touchCount == MaxTouches) {
        Log::Write("Input: more than " + std::to_string(MaxTouches) + " fingers down; finger " +
                   std::to_string(fingerId) + " is ignored");
        return;
    }
    TouchSlot& slot = touches[touchCount++];
    slot = TouchSlot{};
    slot.touch = Touch{fingerId, position, {}, TouchPhase::Began};
    slot.frameStart = position;
}

void Input::TouchMove(int fingerId, Vector2 position) {
    // Told before the lookup, so the listener also hears moves of fingers that have no slot.
    Tell(InputFeedEvent::Type::TouchMove, fingerId, 0, 0, position);
    int i = FindLiveTouch(fingerId);
    if (i < 0) return;
    Touch& t = touches[i].touch;
    // Began is kept for the whole frame even if the finger already moves; the position is updated,
    // but the delta stays zero.
    if (t.phase != TouchPhase::Began && !(position == t.position)) t.phase = TouchPhase::Moved;
    t.position = position;
    // Measured from where the frame started and not from the previous move: going from 10 to 13
    // and then 17 within a frame gives 7, not 4.
    t.deltaPosition = t.phase == TouchPhase::Began ? Vector2{} : position - touches[i].frameStart;
}

void Input::TouchEnd(int fingerId, Vector2 position) {
    Tell(InputFeedEvent::Type::TouchEnd, fingerId, 0, 0, position);
    int i = FindLiveTouch(fingerId);
    if (i >= 0) FinishTouch(i, position, TouchPhase::Ended);
}

void Input::TouchEnd(int fingerId) {
    // This has its own event type because no position is given; Apply then calls this same
    // overload, which ends the touch where it stands.
    Tell(InputFeedEvent::Type::TouchEndWhereItIs, fingerId);
    int i = FindLiveTouch(fingerId);
    if (i >= 0) FinishTouch(i, touches[i].touch.position, TouchPhase::Ended);
}

void Input::TouchCancel(int fingerId) {
    Tell(InputFeedEvent::Type::TouchCancel, fingerId);
    int i = FindLiveTouch(fingerId);
    if (i >= 0) FinishTouch(i, touches[i].touch.position, TouchPhase::Canceled);
}

// `index` must belong to a live touch with no pending end, as FindLiveTouch returns it. A touch
// still in Began only has its end noted, and the next BeginFeed delivers it; without that delay a
// quick tap would never be seen to begin. Any other touch ends at once.
void Input::FinishTouch(int index, Vector2 position, TouchPhase phase) {
    TouchSlot& slot = touches[index];
    if (slot.touch.phase == TouchPhase::Began) {
        slot.endPending = true;
        slot.endPosition = position;
        slot.endPhase = phase;
        return;
    }
    slot.touch.position = position;
    slot.touch.deltaPosition = position - slot.frameStart;
    slot.touch.phase = phase;
}

// --- Gamepads ---

Input::Gamepad* Input::FindGamepad(std::int32_t deviceId) {
    for (Gamepad& pad : gamepads)
        if (pad.connected && pad.deviceId == deviceId) return &pad;
    return nullptr;
}

// Turns a slot number into a pad, or null if the number is out of range or the slot is empty. The
// readers below go by slot, while the feeding calls go by device id through FindGamepad.
const Input::Gamepad* Input::Slot(int slot) const {
    if (slot < 0 || slot >= MaxGamepads || !gamepads[slot].connected) return nullptr;
    return &gamepads[slot];
}

int Input::GamepadCount() const {
    return static_cast<int>(
        std::count_if(gamepads.begin(), gamepads.end(), [](const Gamepad& p) { return p.connected; }));
}

bool Input::IsGamepadConnected(int slot) const {
    return Slot(slot) != nullptr;
}

std::int32_t Input::GamepadDeviceId(int slot) const {
    const Gamepad* pad = Slot(slot);
    return pad ? pad->deviceId : -1;
}

bool Input::GetGamepadButton(int slot, GamepadButton button) const {
    const Gamepad* pad = Slot(slot);
    return pad && (pad->buttons[static_cast<int>(button)] & Held);
}

bool Input::GetGamepadButtonDown(int slot, GamepadButton button) const {
    const Gamepad* pad = Slot(slot);
    return pad && (pad->buttons[static_cast<int>(button)] & Pressed);
}

bool Input::GetGamepadButtonUp(int slot, GamepadButton button) const {
    const Gamepad* pad = Slot(slot);
    return pad && (pad->buttons[static_cast<int>(button)] & Released);
}

float Input::GetGamepadAxis(int slot, GamepadAxis axis) const {
    const Gamepad* pad = Slot(slot);
    return pad ? pad->axes[static_cast<int>(axis)] : 0.0f;
}

int Input::ConnectGamepad(std::int32_t deviceId) {
    Tell(InputFeedEvent::Type::GamepadConnect, deviceId);
    // A device that is already connected keeps its slot and its state.
    for (int i = 0; i < MaxGamepads; ++i)
        if (gamepads[i].connected && gamepads[i].deviceId == deviceId) return i;
    // The first free slot is taken and other pads never move: if slot 0 is left while slot 1 is in
    // use, the next device gets 0.
    for (int i = 0; i < MaxGamepads; ++i) {
        if (gamepads[i].connected) continue;
        gamepads[i] = Gamepad{};
        gamepads[i].connected = true;
        gamepads[i].deviceId = deviceId;
        return i;
    }
    Log::Write("Input: more than " + std::to_string(MaxGamepads) + " gamepads; device " +
               std::to_string(deviceId) + " is ignored");
    return -1;
}

void Input::DisconnectGamepad(std::int32_t deviceId) {
    Tell(InputFeedEvent::Type::GamepadDisconnect, deviceId);
    // The pad's own buttons show no Released after this. A named button it held still does,
    // because ResolveButtons compares with the frame before.
    if (Gamepad* pad = FindGamepad(deviceId)) *pad = Gamepad{};
}

void Input::SetGamepadButton(std::int32_t deviceId, GamepadButton button, bool down) {
    int b = static_cast<int>(button);
    Gamepad* pad = FindGamepad(deviceId);
    if (pad && b < GamepadButtonCount && SetFlags(pad->buttons[b], down))
        Tell(InputFeedEvent::Type::GamepadButton, deviceId, b, down);
}

void Input::SetGamepadAxis(std::int32_t deviceId, GamepadAxis axis, float value) {
    int a = static_cast<int>(axis);
    Gamepad* pad = FindGamepad(deviceId);
    if (!pad || a >= GamepadAxisCount) return;
    bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    // Triggers run from 0 to 1, sticks from -1 to 1. The comparison below uses the clamped value,
    // so going further past the limit is no change.
    value = trigger ? Clamp(value, 0.0f, 1.0f) : Clamp(value, -1.0f, 1.0f);
    if (pad->axes[a] == value) return;
    pad->axes[a] = value;
    Tell(InputFeedEvent::Type::GamepadAxis, deviceId, a, 0, {}, value);
    if (trigger) {
        auto b = axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
        // A trigger also acts as a button, held from PressThreshold upwards. No button event is
        // told, since applying the axis event derives the button again.
        SetFlags(pad->buttons[static_cast<int>(b)], pad->axes[a] >= PressThreshold);
    }
}

void Input::SetScriptedButton(NamedButton button, bool down) {
    int b = static_cast<int>(button);
    // Scripted events leave the first number 0, as they have no device, and carry the index in the
    // second. Apply reads them the same way.
    if (b < NamedButtonCount && SetFlags(scriptedButtons[b], down))
        Tell(InputFeedEvent::Type::ScriptedButton, 0, b, down);
}

void Input::SetScriptedAxis(NamedAxis axis, float value) {
    int a = static_cast<int>(axis);
    if (a >= NamedAxisCount) return;
    value = Clamp(value, -1.0f, 1.0f);
    if (scriptedAxes[a] == value) return;
    scriptedAxes[a] = value;
    Tell(InputFeedEvent::Type::ScriptedAxis, 0, a, 0, {}, value);
}

// Each case reads the fields in the layout its setter passes to Tell: for a pad button, a is the
// device, b the button and c the state. The setters call Tell again, so applied events are told
// like fresh ones. They must be applied in their original order, since a move or an end needs the
// begin before it.
void Input::Apply(const InputFeedEvent& e) {
    using T = InputFeedEvent::Type;
    switch (e.type) {
    case T::Key:
        SetKey(static_cast<Key>(e.a), e.b != 0);
        break;
    case T::MousePosition:
        SetMousePosition(e.position);
        break;
    case T::MouseButton:
        SetMouseButton(static_cast<MouseButton>(e.a), e.b != 0);
        break;
    case T::MouseWheel:
        AddMouseWheel(e.position);
        break;
    case T::TouchBegin:
        TouchBegin(e.a, e.position);
        break;
    case T::TouchMove:
        TouchMove(e.a, e.position);
        break;
    case T::TouchEnd:
        TouchEnd(e.a, e.position);
        break;
    case T::TouchEndWhereItIs:
        TouchEnd(e.a);
        break;
    case T::TouchCancel:
        TouchCancel(e.a);
        break;
    case T::GamepadConnect:
        ConnectGamepad(e.a);
        break;
    case T::GamepadDisconnect:
        DisconnectGamepad(e.a);
        break;
    case T::GamepadButton:
        SetGamepadButton(e.a, static_cast<GamepadButton>(e.b), e.c != 0);
        break;
    case T::GamepadAxis:
        SetGamepadAxis(e.a, static_cast<GamepadAxis>(e.b), e.value);
        break;
    case T::ScriptedButton:
        SetScriptedButton(static_cast<NamedButton>(e.b), e.c != 0);
        break;
    case T::ScriptedAxis:
        SetScriptedAxis(static_cast<NamedAxis>(e.b), e.value);
        break;
    case T::ReleaseAll:
        ReleaseAll();
        break;
    case T::ScreenSize:
        SetScreenSize(e.a, e.b);
        break;
    }
}

} // namespace Engine
