/*
 * Raises onClick from a pointer click or Submit; both go through Press, and Submit first shows the
 * pressed look.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::OnSubmit() {
    if (!IsInteractable()) return;
    ShowPressed(UI::Theme::SubmitPressSeconds);
    RefreshLook();
    Press();
}

} // namespace Engine
