/*
 * Supplies the default key and pad assignments, the name tables and the rules for rebinding.
 * BindKey and BindPad first ask the matching conflict check, and change the control's slots only
 * if no other control of the same group has the input. InPlay forms the groups: Submit and Cancel
 * are one, the remaining controls the other. The name tables are indexed by enum value, so their
 * order must follow the enums.
 */
#include "platform/input/ControlBindings.h"

#include <SDL.h>

namespace Engine {
namespace {

constexpr std::string_view Labels[ControlCount] = {"Horizontal +", "Horizontal -", "Vertical +", "Vertical -",
                                                   "Fire1",        "Submit",       "Cancel",     "Pause"};
// FromId compares these exactly, case included, so changing one makes text that holds the earlier
// spelling unknown.
constexpr std::string_view Ids[ControlCount] = {"HorizontalPositive",
                                                "HorizontalNegative",
                                                "VerticalPositive",
                                                "VerticalNegative",
                                                "Fire1",
                                                "Submit",
                                                "Cancel",
                                                "Pause"};
constexpr std::string_view PadNames[GamepadButtonCount] = {
    "South",    "East",      "West",       "North",        "Back",          "Guide",
    "Start",    "LeftStick", "RightStick", "LeftShoulder", "RightShoulder", "DpadUp",
    "DpadDown", "DpadLeft",  "DpadRight",  "Misc",         "Paddle1",       "Paddle2",
    "Paddle3",  "Paddle4",   "Touchpad",   "LeftTrigger",  "RightTrigger"};

// Play's controls are used together, and so are the menus'; a key may serve one of each (Escape both
// cancels in a menu and pauses a level).
bool InPlay(Control c) {
    switch (c) {
    case Control::Submit:
    case Control::Cancel:
        return false;
    // A control added to the enum counts as one of play unless it is listed above.
    default:
        return true;
    }
}

// Pad numbers arrive as int so that -1 can mark an empty slot.
ControlBinding Make(Key k0, Key k1, int p0, int p1) {
    ControlBinding b;
    b.keys = {k0, k1};
    b.pad = {static_cast<std::int8_t>(p0), static_cast<std::int8_t>(p1)};
    return b;
}

int Pad(GamepadButton b) {
    return static_cast<int>(b);
}

} // namespace

ControlBindings ControlBindings::Defaults() {
    using G = GamepadButton;
    ControlBindings d;
    d[Control::HorizontalPositive] = Make(Key::Right, Key::D, Pad(G::DpadRight), -1);
    d[Control::HorizontalNegative] = Make(Key::Left, Key::A, Pad(G::DpadLeft), -1);
    d[Control::VerticalPositive] = Make(Key::Up, Key::W, Pad(G::DpadUp), -1);
    d[Control::VerticalNegative] = Make(Key::Down, Key::S, Pad(G::DpadDown), -1);
    d[Control::Fire1] = Make(Key::Space, Key::Z, Pad(G::South), Pad(G::RightTrigger));
    d[Control::Submit] = Make(Key::Return, Key::KeypadEnter, Pad(G::South), -1);
    // Cancel and Pause have the same keys and buttons. The conflict rule allows this because they
    // belong to different groups, as it does South for both Fire1 and Submit.
    d[Control::Cancel] = Make(Key::Escape, Key::Backspace, Pad(G::East), Pad(G::Start));
    d[Control::Pause] = Make(Key::Escape, Key::Backspace, Pad(G::East), Pad(G::Start));
    return d;
}

std::string_view ControlBindings::Label(Control c) {
    return Labels[static_cast<int>(c)];
}

std::string_view ControlBindings::Id(Control c) {
    return Ids[static_cast<int>(c)];
}

std::optional<Control> ControlBindings::FromId(std::string_view id) {
    for (int i = 0; i < ControlCount; ++i)
        if (Ids[i] == id) return static_cast<Control>(i);
    return std::nullopt;
}

std::string_view ControlBindings::PadName(GamepadButton b) {
    int i = static_cast<int>(b);
    // A value outside the table gives an empty view.
    return i >= 0 && i < GamepadButtonCount ? PadNames[i] : std::string_view();
}

// The -1 for an unknown name is also the mark of an empty pad slot.
int ControlBindings::FromPadName(std::string_view name) {
    for (int i = 0; i < GamepadButtonCount; ++i)
        if (PadNames[i] == name) return i;
    return -1;
}

std::string ControlBindings::KeyName(Key key) {
    if (key == Key::Unknown) return {};
    // Key values are SDL scancodes, which Input.cpp asserts for several keys, so a cast is enough.
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
}

// Returns the first match in enum order. With the defaults, D for Fire1 reports
// HorizontalPositive, while Escape for Cancel reports nothing although Pause has it. Key::Unknown
// never conflicts, since HasKey rejects it.
std::optional<Control> ControlBindings::KeyConflict(Control control, Key key) const {
    for (int i = 0; i < ControlCount; ++i) {
        auto other = static_cast<Control>(i);
        if (other != control && InPlay(other) == InPlay(control) && controls[i].HasKey(key)) return other;
    }
    return std::nullopt;
}

std::optional<Control> ControlBindings::PadConflict(Control control, GamepadButton button) const {
    for (int i = 0; i < ControlCount; ++i) {
        auto other = static_cast<Control>(i);
        if (other != control && InPlay(other) == InPlay(control) && controls[i].HasPad(button)) return other;
    }
    return std::nullopt;
}

// Starting from Space and Z, binding a free key K gives K and Space, while binding Z merely swaps
// the two. An empty result covers both a change and a key that was already first; only a returned
// control means refusal.
std::optional<Control> ControlBindings::BindKey(Control control, Key key) {
    if (auto other = KeyConflict(control, key)) return other;
    ControlBinding& b = (*this)[control];
    if (b.keys[0] == key) return std::nullopt;
    b.keys[1] = b.keys[0]; // the old first key stays as the second (a second that was `key` goes)
    b.keys[0] = key;
    return std::nullopt;
}

std::optional<Control> ControlBindings::BindPad(Control control, GamepadButton button) {
    if (auto other = PadConflict(control, button)) return other;
    ControlBinding& b = (*this)[control];
    auto v = static_cast<std::int8_t>(button);
    if (b.pad[0] == v) return std::nullopt;
    // The order matters: the first button must be copied before it is overwritten. East and Start
    // become Start and East when Start is bound.
    b.pad[1] = b.pad[0];
    b.pad[0] = v;
    return std::nullopt;
}

} // namespace Engine
