// Which keys and pad buttons drive the named controls. Each control has up to two keys and two pad buttons;
// the left stick always steers as well. The player may change them (the Controls screen); two controls that
// are used at the same time (those of play, or those of the menus) may not share a key or a button.
#pragma once
#include "platform/input/InputTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class Control : std::uint8_t {
    HorizontalPositive, // right
    HorizontalNegative, // left
    VerticalPositive,   // up
    VerticalNegative,   // down
    Fire1,
    Submit,
    Cancel,
    Pause,
};
constexpr int ControlCount = 8;

struct ControlBinding {
    static constexpr int Slots = 2;
    std::array<Key, Slots> keys{Key::Unknown, Key::Unknown};
    std::array<std::int8_t, Slots> pad{-1, -1}; // GamepadButton values; -1 for none

    bool HasKey(Key key) const { return key != Key::Unknown && (keys[0] == key || keys[1] == key); }
    bool HasPad(GamepadButton b) const {
        auto v = static_cast<std::int8_t>(b);
        return pad[0] == v || pad[1] == v;
    }
    bool operator==(const ControlBinding&) const = default;
};

struct ControlBindings {
    std::array<ControlBinding, ControlCount> controls{};

    static ControlBindings Defaults();
    // "Horizontal +", "Fire1", ... as the Controls screen shows them.
    static std::string_view Label(Control control);
    // "HorizontalPositive", ... as the controls file names them.
    static std::string_view Id(Control control);
    static std::optional<Control> FromId(std::string_view id);
    // "South", "DpadUp", ...; FromPadName gives -1 for an unknown name.
    static std::string_view PadName(GamepadButton button);
    static int FromPadName(std::string_view name);
    // Key names as SDL spells them ("Space", "Left"); empty for none.
    static std::string KeyName(Key key);

    const ControlBinding& operator[](Control c) const { return controls[static_cast<std::size_t>(c)]; }
    ControlBinding& operator[](Control c) { return controls[static_cast<std::size_t>(c)]; }

    // The other control used alongside `control` that already has `key` (or `button`), if any.
    std::optional<Control> KeyConflict(Control control, Key key) const;
    std::optional<Control> PadConflict(Control control, GamepadButton button) const;
    // Makes `key` the control's first key (its old first key becomes the second). Refused, with nothing
    // changed, when another control in use alongside it has the key: that control is returned.
    std::optional<Control> BindKey(Control control, Key key);
    std::optional<Control> BindPad(Control control, GamepadButton button);

    bool operator==(const ControlBindings&) const = default;
};

} // namespace Engine
