// A horizontal slider between minValue and maxValue. Pointer or finger down on it jumps the value there
// and dragging follows; left and right step it by a tenth of the range while it has focus (one whole step
// at least with wholeNumbers). Its look: a track, an accent fill up to the value and a round handle, drawn
// by the canvas unless the content gives its own fillRect / handleRect elements, which it then positions.
#pragma once
#include "platform/ui/ListenerList.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class UIRect;

class Slider : public Selectable {
    ENGINE_COMPONENT(Slider)
public:
    void Reflect(Fields& f) override;
    void Start() override;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;

    float value() const { return current; }
    // Clamps (and rounds with wholeNumbers), then raises onValueChanged if the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    ListenerList<float> onValueChanged;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool OnMove(MoveDirection direction) override;

private:
    float Constrain(float v) const;
    void FollowPointer(Vector2 screenPoint);
    void UpdateVisuals();
    float current = 0;
};

} // namespace Engine
