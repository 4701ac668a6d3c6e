// Where an interface element sits: a rectangle placed inside its parent's rectangle.
// The one idea: anchors are fractions of the parent's rectangle and offsets are distances from those
// anchor points, in canvas units (pixels at the canvas's reference resolution):
//     lower-left  = parent.min + parent.size * anchorMin + offsetMin
//     upper-right = parent.min + parent.size * anchorMax + offsetMax
// Equal anchors give a fixed-size element pinned to a point; spread anchors stretch with the parent.
// The pivot is the element's own reference point for its position and size setters.
// An object without a UIRect fills its parent. Canvas units grow upwards (y up), like screen input.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Engine {

class Canvas;

class UIRect : public Component {
    ENGINE_COMPONENT(UIRect)
public:
    void Reflect(Fields& f) override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{-50, -50};
    Vector2 offsetMax{50, 50};
    Vector2 pivot{0.5f, 0.5f};

    // Size and the pivot's place relative to the anchors' reference point (the pivot's fraction between
    // the anchors).
    Vector2 sizeDelta() const { return offsetMax - offsetMin; }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Changes the size around the pivot, on top of what the anchors already spread.
    void SetSizeDelta(Vector2 size);
    // Sets the resulting width or height (in canvas units) around the pivot, whatever the anchors.
    void SetWidth(float width);
    void SetHeight(float height);

    // The element's rectangle in its canvas's units, lower-left origin of the canvas.
    Rect CanvasRect() const;
    float width() const { return CanvasRect().width; }
    float height() const { return CanvasRect().height; }
    // The element's rectangle on the screen, in pixels from the bottom-left.
    Rect ScreenRect() const;

    // The rectangle this element occupies given its parent's rectangle and the units-to-target scale.
    Rect Place(Rect parent, float scale) const;

    // The root canvas above (or on) this object, or null.
    Canvas* RootCanvas() const { return RootCanvasOf(gameObject()); }

    // The same for any object, with or without a UIRect of its own.
    static Rect CanvasRectOf(const GameObject& object);
    static Canvas* RootCanvasOf(const GameObject& object);
};

} // namespace Engine
