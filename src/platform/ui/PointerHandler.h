// What the event system tells interface components about pointers (the mouse and each finger).
// A component that wants pointer events also derives from PointerHandler and says which kinds it takes:
// a press goes to the nearest press handler at or above the element hit, a drag to the nearest drag
// handler (so dragging a button inside a scroll area scrolls the area and cancels the press), a wheel
// turn to the nearest scroll handler. Positions are screen pixels from the bottom-left, y up.
#pragma once
#include "platform/base/Math.h"

namespace Engine {

struct PointerEvent {
    int pointerId = -1;    // -1 for the mouse, else the finger id
    Vector2 position;      // where the pointer is now
    Vector2 delta;         // movement since the previous event of this pointer
    Vector2 pressPosition; // where it went down
    Vector2 scrollDelta;   // wheel notches (scroll events only)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual bool HandlesScroll() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    // Always sent to the component that took the down, wherever the pointer is let go.
    virtual void OnPointerUp(const PointerEvent&) {}
    // Sent after the up when the pointer was let go over the same component and no drag took the press.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

} // namespace Engine
