/*
 * Routes a pointer click or Submit into one press, which raises the button's own listeners first
 * and then the list shared by all buttons.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentRegistry.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Button);

ListenerList<Button&>& Button::AnyPressed() {
    static ListenerList<Button&>* list = new ListenerList<Button&>;
    return *list;
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
    AnyPressed().Invoke(*this);
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::OnSubmit() {
    // Checked here as well as in Press, so that an unusable button shows no pressed look.
    if (!IsInteractable()) return;
    ShowPressed(UI::Theme::SubmitPressSeconds);
    RefreshLook();
    Press();
}

} // namespace Engine
