// The on-screen fire button: pressed from pointer down to pointer up, showing its pressed sprite meanwhile.
// The interface's event system calls the pointer methods; "rect" is where it sits on the screen (pixels
// from the bottom-left) for the event system's hit test. The look goes through a sprite renderer on the
// same object when there is one.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

#include <string>

namespace Engine {
class SpriteRenderer;
}

namespace Orvane {

class HoldButton : public Engine::Component, public Engine::PointerHandler {
    ENGINE_COMPONENT(HoldButton)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;

    // The interface's event system hands pointers over here; the on-screen rectangle follows the element's.
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const Engine::PointerEvent& e) override { OnPointerDown(e.position, e.pointerId); }
    void OnPointerUp(const Engine::PointerEvent& e) override { OnPointerUp(e.position, e.pointerId); }
    void LateUpdate() override;
    void OnPointerDown(Engine::Vector2 screenPosition, int pointerId);
    void OnPointerUp(Engine::Vector2 screenPosition, int pointerId);

    bool IsPressed() const { return isPressed; }
    const Engine::Rect& ScreenRect() const { return rect; }
    void SetScreenRect(Engine::Rect value) { rect = value; }
    bool Contains(Engine::Vector2 screenPosition) const { return rect.Contains(screenPosition); }
    // The sprite the button shows now.
    const std::string& CurrentImage() const { return isPressed ? PressedImage : originalImage; }

    // Content path of the sprite shown while pressed.
    std::string PressedImage;

private:
    void Show(const std::string& sprite);

    std::string originalImage;
    Engine::Ref<Engine::SpriteRenderer> image;
    Engine::Rect rect{};
    bool isPressed = false;
};

} // namespace Orvane
