/*
 * Tracks whether a widget can be used, is held or has the focus, and tints its image to match.
 * Enabled instances sit in a shared list that EventSystem searches to move the focus. The focus
 * itself is not stored here but asked of the current EventSystem, so RefreshLook works the state
 * out afresh each time it runs.
 */
#include "platform/ui/Selectable.h"

#include "platform/content/Fields.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

#include <vector>

namespace Engine {

namespace {
// Never deleted, so that destructors running at program exit can still unregister.
std::vector<Selectable*>& enabledSelectables() {
    static std::vector<Selectable*>* list = new std::vector<Selectable*>;
    return *list;
}
} // namespace

Selectable::~Selectable() {
    OnDisable();
}

void Selectable::Reflect(Fields& f) {
    f.Field("interactable", interactableFlag);
    f.Field("normalColor", normalColor);
    f.Field("focusedColor", focusedColor);
    f.Field("pressedColor", pressedColor);
    f.Field("disabledColor", disabledColor);
    f.Field("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
    // A graphic set beforehand is kept; otherwise the image on the same object is used.
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
    RefreshLook();
}

void Selectable::OnEnable() {
    if (registryIndex < 0) {
        registryIndex = static_cast<int>(enabledSelectables().size());
        enabledSelectables().push_back(this);
    }
    RefreshLook();
}

void Selectable::OnDisable() {
    // Cleared before the early return, so a hold does not outlast disabling.
    pointerHeld = false;
    submitTimer = 0;
    if (registryIndex < 0) return;
    auto& list = enabledSelectables();
    std::size_t i = static_cast<std::size_t>(registryIndex);
    // Removes in constant time by moving the last entry into the gap: taking index 1 out of four
    // puts entry 3 at index 1. This changes the list's order. If this is the last entry it
    // overwrites itself, so its own index must be set to -1 afterwards.
    list[i] = list.back();
    list[i]->registryIndex = static_cast<int>(i);
    list.pop_back();
    registryIndex = -1;
}

void Selectable::Update() {
    if (submitTimer > 0) submitTimer -= Time::unscaledDeltaTime();
    // Repeated each frame, so a change of focus or the end of the submit timer shows without a
    // call from elsewhere.
    RefreshLook();
}

void Selectable::SetInteractable(bool value) {
    interactableFlag = value;
    if (!value) pointerHeld = false;
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return interactableFlag && enabled() && gameObject().activeInHierarchy();
}

bool Selectable::IsSelected() const {
    EventSystem* events = EventSystem::Current();
    return events && events->currentSelectedGameObject() == &gameObject();
}

bool Selectable::IsPointerOver() const {
    EventSystem* events = EventSystem::Current();
    return events && events->IsPointerOver(gameObject());
}

Selectable::State Selectable::CurrentState() const {
    // The order sets the priority: disabled hides pressed, and pressed hides focused.
    if (!interactableFlag) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (IsSelected()) return State::Focused;
    return State::Normal;
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pointerHeld = true;
    Select();
    RefreshLook();
}

// Does not ask IsInteractable, so a hold also ends on a widget that was switched off while
// pressed.
void Selectable::OnPointerUp(const PointerEvent&) {
    pointerHeld = false;
    RefreshLook();
}

void Selectable::RefreshLook() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    switch (CurrentState()) {
    case State::Normal:
        image->stateTint = normalColor;
        break;
    case State::Focused:
        image->stateTint = focusedColor;
        break;
    case State::Pressed:
        image->stateTint = pressedColor;
        break;
    case State::Disabled:
        image->stateTint = disabledColor;
        break;
    }
}

// A view of the live list: enabling or disabling a Selectable while walking it can reorder or
// invalidate it.
std::span<Selectable* const> Selectable::All() {
    return enabledSelectables();
}

} // namespace Engine
