/*
 * Shifts a content rectangle vertically behind its own rectangle's window. Dragging, the wheel,
 * the normalized position and newly focused elements are each turned into a distance in canvas
 * units and passed to ScrollBy, the one place that applies the bounds and writes the content's
 * offsets. Without content nothing moves.
 */
#include "platform/ui/ScrollArea.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace Engine {

ENGINE_REGISTER_COMPONENT(ScrollArea);

namespace {
Rect ViewOf(const GameObject& object) {
    return UIRect::CanvasRectOf(object);
}
} // namespace

void ScrollArea::Reflect(Fields& f) {
    f.Field("content", content);
    f.Field("scrollSensitivity", scrollSensitivity);
}

void ScrollArea::LateUpdate() {
    EventSystem* events = EventSystem::Current();
    GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
    // Losing focus leaves shownFocus as it is, so focusing the same element again does not scroll
    // back to it.
    if (!focused || shownFocus == focused) return;
    shownFocus = focused;
    UIRect* c = content.Get();
    bool inside = false;
    for (const GameObject* g = focused; g && !inside; g = g->Parent())
        inside = c && g == &c->gameObject();
    if (!inside || focused == &c->gameObject()) return;
    Rect view = ViewOf(gameObject());
    Rect item = UIRect::CanvasRectOf(*focused);
    // The top edge is tested first, so it wins when an item sticks out at both ends.
    if (item.yMax() > view.yMax())
        ScrollBy(view.yMax() - item.yMax());
    else if (item.yMin() < view.yMin())
        ScrollBy(view.yMin() - item.yMin());
}

void ScrollArea::ScrollBy(float units) {
    UIRect* c = content.Get();
    if (!c) return;
    Rect view = ViewOf(gameObject());
    Rect inner = c->CanvasRect();
    // Where the content's top may go: from the view's top (showing the start) up to where its bottom meets
    // the view's bottom.
    float lowestTop = view.yMax();
    // With a view from 100 to 900, content 1200 high may have its top from 900 to 1300. Content
    // 500 high would give 600, so max raises it to 900 and clamp keeps a valid range.
    float highestTop = std::max(lowestTop, view.yMin() + inner.height);
    float top = std::clamp(inner.yMax() + units, lowestTop, highestTop);
    float shift = top - inner.yMax();
    // Both offsets move by the same amount, so the content's height stays unchanged.
    c->offsetMin.y += shift;
    c->offsetMax.y += shift;
}

float ScrollArea::verticalNormalizedPosition() const {
    const UIRect* c = content.Get();
    if (!c) return 1;
    Rect view = ViewOf(gameObject());
    Rect inner = c->CanvasRect();
    float travel = inner.height - view.height;
    // Content that fits counts as being at the top, which also avoids dividing by zero.
    if (travel <= 0) return 1;
    return Clamp(1 - (inner.yMax() - view.yMax()) / travel, 0, 1);
}

void ScrollArea::SetVerticalNormalizedPosition(float t) {
    const UIRect* c = content.Get();
    if (!c) return;
    Rect view = ViewOf(gameObject());
    Rect inner = c->CanvasRect();
    float travel = std::max(0.0f, inner.height - view.height);
    float wantedTop = view.yMax() + (1 - Clamp(t, 0, 1)) * travel;
    ScrollBy(wantedTop - inner.yMax());
}

void ScrollArea::OnDrag(const PointerEvent& e) {
    const Canvas* canvas = UIRect::RootCanvasOf(gameObject());
    float scale = canvas ? canvas->ScaleFactor() : 1;
    ScrollBy(e.delta.y / scale);
}

void ScrollArea::OnScroll(const PointerEvent& e) {
    // A wheel turned away from the user (positive) shows what lies above.
    ScrollBy(-e.scrollDelta.y * scrollSensitivity);
}

} // namespace Engine
