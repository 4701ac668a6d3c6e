#include "input/Joystick.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Joystick);

void Joystick::Reflect(Engine::Fields& f) {
    f.Field("StickLimit", StickLimit);
    f.Field("Stick", Stick);
    f.Field("minimumThreshold", minimumThreshold);
    f.Field("rect", rect);
}

void Joystick::Start() {
    if (Engine::UIRect* placed = GetComponent<Engine::UIRect>()) rect = placed->ScreenRect();
    if (!Measure())
        Engine::Log::Write("Joystick: Have you applied a joystick script to the wrong component? The joystic "
                           "script needs to be applied to a UI element with a Rect Transform.");
}

void Joystick::SetScreenRect(Engine::Rect value) {
    rect = value;
    Measure();
}

// A widget with no area on the screen has nothing to measure; it keeps its defaults.
bool Joystick::Measure() {
    if (!(rect.width > 0 && rect.height > 0)) return false;
    // The width alone sets the radius: a 200 by 100 rectangle gives 100, and a minimumThreshold of
    // 0.1 then makes a dead zone of 10 pixels.
    backgroundRadius = rect.width * 0.5f;
    minimumSensitivityRadius = backgroundRadius * minimumThreshold;
    backgroundPosition = rect.Center();
    return true;
}

void Joystick::OnPointerDown(Engine::Vector2 screenPosition, int pointerId) {
    OnDrag(screenPosition, pointerId);
}

void Joystick::OnDrag(Engine::Vector2 screenPosition, int) {
    // A zero radius means nothing was measured yet; leaving here avoids dividing by it.
    if (backgroundRadius <= 0) return;
    Engine::Vector2 d = screenPosition - backgroundPosition;
    float m = d.Magnitude();
    // With radius 100, a drag of (30, 40) gives (0.3, 0.4), and (300, 400) is held at (0.6, 0.8).
    Engine::Vector2 v = m > backgroundRadius ? d.Normalized() : d / backgroundRadius;
    PlaceStick(v * backgroundRadius * StickLimit);
    // Applied after the knob is placed, so the knob follows small drags while the direction stays
    // zero.
    if (m < minimumSensitivityRadius) v = {};
    direction = v;
}

void Joystick::OnPointerUp(Engine::Vector2, int) {
    direction = {};
    PlaceStick({});
}

// An interface knob is placed by its rectangle (the layout ignores the transform), in canvas units: the
// pixels of the offset divided by the canvas's scale. A knob that is a plain object moves its transform.
void Joystick::PlaceStick(Engine::Vector2 position) {
    stickPosition = position;
    Engine::GameObject* knob = Stick.Get();
    if (!knob) return;
    if (Engine::UIRect* knobRect = knob->GetComponent<Engine::UIRect>()) {
        const Engine::Canvas* canvas = knobRect->RootCanvas();
        float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        knobRect->SetAnchoredPosition(scale > 0 ? position / scale : position);
        return;
    }
    knob->transform.localPosition.x = position.x;
    knob->transform.localPosition.y = position.y;
}

void Joystick::LateUpdate() {
    if (Engine::UIRect* placed = GetComponent<Engine::UIRect>()) {
        Engine::Rect screen = placed->ScreenRect();
        if (!(screen == ScreenRect())) SetScreenRect(screen);
    }
}

} // namespace Orvane
