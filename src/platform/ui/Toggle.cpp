/*
 * Clicks and Submit both flip the state through SetIsOn, which updates the graphic before it tells
 * the listeners.
 */
#include "platform/ui/Toggle.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Image.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Toggle);

void Toggle::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f.Field("isOn", on);
    f.Field("graphic", graphic);
}

// Loading sets the state without touching the graphic, so the two are matched here.
void Toggle::Start() {
    UpdateVisuals();
}

void Toggle::SetIsOn(bool value) {
    // Setting the state it already has raises nothing.
    if (value == on) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    UpdateVisuals();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!on);
}

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    ShowPressed(UI::Theme::SubmitPressSeconds);
    SetIsOn(!on);
}

void Toggle::UpdateVisuals() {
    if (Image* mark = graphic.Get()) mark->SetEnabled(on);
}

} // namespace Engine
