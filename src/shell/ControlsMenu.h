// The Controls screen, opened from Settings: one row per named control with its keys and pad buttons.
// Pressing a row waits for the next key or pad button and binds it to that control; a key that another
// control used alongside it already has is refused with a message on the screen. "Reset to defaults"
// puts every binding back. Each change is saved to "Controls File.json" at once.
#pragma once
#include "platform/input/ControlBindings.h"
#include "shell/MainMenuSubMenu.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {
class Button;
class EventSystem;
class Text;
} // namespace Engine

namespace Orvane {

class ControlsMenu : public MainMenuSubMenu {
    ENGINE_COMPONENT(ControlsMenu)
public:
    bool Build(MainMenu& menu);
    Engine::Button* CancelButton() const override;
    void Update() override;
    void OnDisable() override;

    // Waits for the next key or pad button for `control`.
    void BeginCapture(Engine::Control control);
    std::optional<Engine::Control> Capturing() const { return capturing; }
    // Binds what was pressed (Key::Unknown / -1 for none of that kind); false, with the message shown, when
    // it is refused.
    bool Bind(Engine::Control control, Engine::Key key, int padButton);
    void ResetToDefaults();
    std::string Message() const;
    // "Fire1 · Space, Z · South, RightTrigger": a row's two lines, the name over "Space, Z · South,
    // RightTrigger".
    static std::string RowText(Engine::Control control, const Engine::ControlBindings& bindings);
    static std::string BindingsText(Engine::Control control, const Engine::ControlBindings& bindings);

private:
    // While a key is awaited the interface neither moves its focus nor presses what has it: the key chosen
    // does one thing, it becomes the binding. Held until the frame after the capture ends, whichever of the
    // two updates first in that frame.
    void HoldNavigation();
    void ReleaseNavigation();
    void Refresh();
    void Say(const std::string& text);

    Engine::Ref<Engine::GameObject> screen;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Text> message;
    std::array<Engine::Ref<Engine::Text>, Engine::ControlCount> rowTexts;
    std::array<float, Engine::ControlCount> rowFontSizes{}; // each row's size for a text of usual length
    float messageFontSize = 0;
    std::optional<Engine::Control> capturing;
    std::uint64_t captureFrame = 0; // the frame a capture began or ended: its own press is not a binding
    Engine::Ref<Engine::EventSystem> heldNavigation; // the system whose navigation this screen turned off
};

} // namespace Orvane
