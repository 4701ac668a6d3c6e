// An on/off switch: a click or Submit flips isOn and raises onValueChanged. The content may name a
// graphic (a checkmark image) that is shown only while on; without one the canvas draws a box at the
// element's left, filled with the accent colour while on.
#pragma once
#include "platform/ui/ListenerList.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
    ENGINE_COMPONENT(Toggle)
public:
    void Reflect(Fields& f) override;
    void Start() override;

    Ref<Image> graphic;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ListenerList<bool> onValueChanged;

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;

private:
    void UpdateVisuals();
    bool on = false;
};

} // namespace Engine
