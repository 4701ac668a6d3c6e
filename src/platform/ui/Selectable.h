// The base of the widgets that take focus and presses: buttons, sliders and toggles.
// A selectable shows one of four looks by colouring its target image (by default the image on its own
// object): normal, focused (the event system's selected element; a focus ring is drawn around it too),
// pressed (held by a pointer, or briefly after Submit) and disabled (not interactable). The event system
// moves focus between selectables and hands them Submit and the arrow keys.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Theme.h"

#include <span>

namespace Engine {

class Image;

enum class MoveDirection { Up, Down, Left, Right };

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Focused, Pressed, Disabled };

    ~Selectable() override;
    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Color normalColor = UI::Theme::Surface;
    Color focusedColor = UI::Theme::SurfaceFocused;
    Color pressedColor = UI::Theme::SurfacePressed;
    Color disabledColor = UI::Theme::SurfaceDisabled;
    Ref<Image> targetGraphic;

    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value);
    // Interactable, enabled and in the active hierarchy.
    bool IsInteractable() const;

    bool IsSelected() const;
    bool IsPressed() const { return pointerHeld || submitTimer > 0; }
    // A pointer (the mouse or a finger) is over this element and nothing above it.
    bool IsPointerOver() const;
    State CurrentState() const;
    // Gives this element the focus of the current event system.
    void Select();

    virtual void OnSelect() { RefreshLook(); }
    virtual void OnDeselect() { RefreshLook(); }
    virtual void OnSubmit() {}
    // True when the widget used the move itself (a slider takes left and right), so focus stays.
    virtual bool OnMove(MoveDirection) { return false; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    // Every enabled selectable, for focus navigation.
    static std::span<Selectable* const> All();

protected:
    void ShowPressed(float realSeconds) { submitTimer = realSeconds; }
    void RefreshLook();

private:
    bool interactableFlag = true;
    bool pointerHeld = false;
    float submitTimer = 0;
    int registryIndex = -1;
};

} // namespace Engine
