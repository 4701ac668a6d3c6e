// A vertical scrolling viewport: its `content` child moves up and down inside it, by drag (the content
// follows the finger) and by the mouse wheel, and stays within bounds: a taller content never leaves a gap
// at either end, a shorter one stays at the top. What lies outside the area is clipped, for drawing and
// for pointer hits alike. When the keys or the pad move focus to an element of the content that is cut
// off, the content scrolls just enough to show it.
#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace Engine {

class UIRect;

class ScrollArea : public Component, public PointerHandler {
    ENGINE_COMPONENT(ScrollArea)
public:
    void Reflect(Fields& f) override;
    void LateUpdate() override;

    Ref<UIRect> content;
    float scrollSensitivity = 90; // canvas units per wheel notch

    // Moves the content up by this many canvas units (down for negative), within bounds.
    void ScrollBy(float units);
    // 1 at the top of the content, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

private:
    // The focus last brought into view: a list scrolled by hand is left where it is until focus moves.
    Ref<GameObject> shownFocus;
};

} // namespace Engine
