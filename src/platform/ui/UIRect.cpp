/*
 * Converts between the stored anchors and offsets and the position, size and rectangles that
 * callers work with. The setters rewrite only the offsets. Rectangles are not cached: each query
 * climbs the parents to the root canvas and places every level on the way back down, so a change
 * to an ancestor shows in the next query.
 */
#include "platform/ui/UIRect.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Canvas.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(UIRect);

void UIRect::Reflect(Fields& f) {
    f.Field("anchorMin", anchorMin);
    f.Field("anchorMax", anchorMax);
    f.Field("pivot", pivot);
    f.Field("offsetMin", offsetMin);
    f.Field("offsetMax", offsetMax);
    // A pinned element reads better in content as a position and a size; both are applied on top of the
    // offsets, and only offsets are written back.
    if (f.Loading()) {
        // Starting from the default offsets, a size of 200 x 80 gives offsets of -100 to 100 and
        // -40 to 40. A position of (30, 0) then shifts the horizontal pair to -70 and 130.
        if (f.Find("size")) {
            Vector2 size = sizeDelta();
            f.Field("size", size);
            SetSizeDelta(size);
        }
        if (f.Find("position")) {
            Vector2 position = anchoredPosition();
            f.Field("position", position);
            SetAnchoredPosition(position);
        }
    }
}

Vector2 UIRect::anchoredPosition() const {
    Vector2 size = sizeDelta();
    return {offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y};
}

void UIRect::SetAnchoredPosition(Vector2 position) {
    Vector2 size = sizeDelta();
    offsetMin = {position.x - size.x * pivot.x, position.y - size.y * pivot.y};
    offsetMax = offsetMin + size;
}

void UIRect::SetSizeDelta(Vector2 size) {
    // Read before the offsets change, since the position is derived from them; this is what holds
    // the pivot still.
    Vector2 position = anchoredPosition();
    offsetMin = {position.x - size.x * pivot.x, position.y - size.y * pivot.y};
    offsetMax = offsetMin + size;
}

void UIRect::SetWidth(float width) {
    // Only the difference is added, so whatever the anchors contribute stays out of the sum. With
    // a parent span of 400 and a size delta of 100, asking for 300 gives a spread of -200 and a
    // delta of -100.
    float spread = width - CanvasRect().width;
    SetSizeDelta({sizeDelta().x + spread, sizeDelta().y});
}

void UIRect::SetHeight(float height) {
    float spread = height - CanvasRect().height;
    SetSizeDelta({sizeDelta().x, sizeDelta().y + spread});
}

Rect UIRect::Place(Rect parent, float scale) const {
    // Only the offsets are scaled; the parent rectangle must already be in the target units.
    float x0 = parent.x + parent.width * anchorMin.x + offsetMin.x * scale;
    float y0 = parent.y + parent.height * anchorMin.y + offsetMin.y * scale;
    float x1 = parent.x + parent.width * anchorMax.x + offsetMax.x * scale;
    float y1 = parent.y + parent.height * anchorMax.y + offsetMax.y * scale;
    return {x0, y0, x1 - x0, y1 - y0};
}

// An object's rectangle is its parent's, placed by its own UIRect when it has one.
Rect UIRect::CanvasRectOf(const GameObject& object) {
    const GameObject* parent = object.Parent();
    const UIRect* rect = object.GetComponent<UIRect>();
    const Canvas* canvas = object.GetComponent<Canvas>();
    // The climb ends here, and a UIRect on the root canvas's own object is not applied. A nested
    // canvas is placed like any other element.
    if (canvas && canvas->IsRootCanvas()) return canvas->CanvasRect();
    if (!parent) return rect ? rect->Place({}, 1) : Rect{};
    Rect outer = CanvasRectOf(*parent);
    return rect ? rect->Place(outer, 1) : outer;
}

Rect UIRect::CanvasRect() const {
    return CanvasRectOf(gameObject());
}

Rect UIRect::ScreenRect() const {
    Rect r = CanvasRect();
    const Canvas* canvas = RootCanvas();
    // Without a canvas above, canvas units count as pixels.
    float s = canvas ? canvas->ScaleFactor() : 1;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Canvas* UIRect::RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // The walk goes on to the top, so the outermost canvas wins over nested ones.
    for (const GameObject* g = &object; g; g = g->Parent())
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

} // namespace Engine
