// The on-screen stick. The interface's event system hands it the pointer's screen position (pixels from
// the bottom-left, y up) on pointer down, drag and up; its Direction is 0..1 long, with a dead zone.
// Its place on the screen is its interface rectangle's, or the designer's "rect" without one.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace Orvane {

class Joystick : public Engine::Component, public Engine::PointerHandler {
    ENGINE_COMPONENT(Joystick)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;

    // What the event system calls; a pointer down counts as a drag.
    // The interface's event system hands pointers over here; the on-screen rectangle follows the element's.
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const Engine::PointerEvent& e) override { OnPointerDown(e.position, e.pointerId); }
    void OnPointerUp(const Engine::PointerEvent& e) override { OnPointerUp(e.position, e.pointerId); }
    bool HandlesDrag() const override { return true; }
    void OnDrag(const Engine::PointerEvent& e) override { OnDrag(e.position, e.pointerId); }
    void LateUpdate() override;
    void OnPointerDown(Engine::Vector2 screenPosition, int pointerId);
    void OnDrag(Engine::Vector2 screenPosition, int pointerId);
    void OnPointerUp(Engine::Vector2 screenPosition, int pointerId);

    // Moves the widget (layout, screen resize) and measures it again.
    void SetScreenRect(Engine::Rect value);
    const Engine::Rect& ScreenRect() const { return rect; }

    Engine::Vector2 Direction() const { return direction; }
    // The knob's offset from the centre, in pixels.
    Engine::Vector2 StickPosition() const { return stickPosition; }
    float BackgroundRadius() const { return backgroundRadius; }
    float MinimumSensitivityRadius() const { return minimumSensitivityRadius; }
    Engine::Vector2 BackgroundPosition() const { return backgroundPosition; }

    float StickLimit = 1.0f;
    // The knob's object, optional: its rectangle (or, without one, its local x and y) follows the knob.
    Engine::Ref<Engine::GameObject> Stick;

private:
    bool Measure();
    void PlaceStick(Engine::Vector2 position);

    float minimumThreshold = 0;
    Engine::Rect rect{};
    float backgroundRadius = 0;
    float minimumSensitivityRadius = 0;
    Engine::Vector2 backgroundPosition{};
    Engine::Vector2 direction{};
    Engine::Vector2 stickPosition{};
};

} // namespace Orvane
