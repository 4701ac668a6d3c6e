/*
 * Keeps a number within a range and maps it to and from a horizontal position. Pointer input
 * becomes a fraction of the slider's screen width, arrow moves become a step, and both end in
 * SetValue, which constrains the number, redraws and then notifies listeners.
 */
#include "platform/ui/Slider.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/UIRect.h"

#include <cmath>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f.Field("minValue", minValue);
    f.Field("maxValue", maxValue);
    f.Field("wholeNumbers", wholeNumbers);
    f.Field("value", current);
    f.Field("fillRect", fillRect);
    f.Field("handleRect", handleRect);
    // The value is constrained only after the limits and wholeNumbers have been read, since
    // Constrain uses all three.
    if (f.Loading()) current = Constrain(current);
}

void Slider::Start() {
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // Ordering the limits here lets minValue be the larger one, for a slider that runs backwards.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = current;
    SetValueWithoutNotify(v);
    // The constrained result is compared, so dragging on past an end raises nothing more.
    if (current != before) onValueChanged.Invoke(current);
}

void Slider::SetValueWithoutNotify(float v) {
    current = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    // A reversed range works too: from 10 to 0, a value of 3 gives -7 / -10 = 0.7.
    return range == 0 ? 0 : Clamp((current - minValue) / range, 0, 1);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue, maxValue, Clamp(t, 0, 1)));
}

void Slider::FollowPointer(Vector2 screenPoint) {
    if (!IsInteractable()) return;
    const UIRect* rect = GetComponent<UIRect>();
    if (!rect) return;
    Rect r = rect->ScreenRect();
    if (r.width <= 0) return;
    SetNormalizedValue((screenPoint.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    FollowPointer(e.position);
}

bool Slider::OnMove(MoveDirection direction) {
    if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
    // The move still counts as used, so focus does not leave a slider that cannot be changed.
    if (!IsInteractable()) return true;
    float step = (maxValue - minValue) * 0.1f;
    // A range of 0 to 4 gives a step of 0.4, which rounds to 0 and is raised to 1. copysign
    // restores the direction of a reversed range.
    if (wholeNumbers) step = std::copysign(std::fmax(1.0f, std::round(std::fabs(step))), step);
    SetValue(current + (direction == MoveDirection::Right ? step : -step));
    return true;
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (UIRect* fill = fillRect.Get()) {
        // The fill grows from its own left anchor: with that at 0.2 and t at 0.5, the right anchor
        // lands at 0.6.
        fill->anchorMax.x = fill->anchorMin.x + (1 - fill->anchorMin.x) * t;
        fill->offsetMax.x = 0;
    }
    if (UIRect* handleBox = handleRect.Get()) {
        Vector2 position = handleBox->anchoredPosition();
        handleBox->anchorMin.x = handleBox->anchorMax.x = t;
        handleBox->SetAnchoredPosition({0, position.y});
    }
}

} // namespace Engine
