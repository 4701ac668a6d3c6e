// A screen-space interface root. Its elements are laid out in canvas units that are pixels at a
// reference resolution; the canvas scales them to the real screen by matching its width, its height or a
// blend of both (a 0..1 weight, geometric, so a screen twice as wide and half as tall keeps the scale at 1).
// Expand instead takes the smaller of the two scales, so the whole reference rectangle always fits on the
// screen and the spare room goes to the longer side: a layout made for a phone stays whole on a desktop
// window or a tall phone. Shrink takes the larger one (the screen always lies inside the reference).
// Drawing and hit testing walk the active canvases by sorting order, then each in hierarchy order: later
// elements draw on top and are hit first. A canvas inside another canvas is only a group of its parent.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <span>

namespace Engine {

namespace Render {
class DrawList;
}

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
std::span<const char* const> EnumNames(ScreenMatchMode);

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Canvas();
    ~Canvas() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f; // 0: follow the width, 1: follow the height
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The canvas's own rectangle in canvas units (the screen, divided by the scale factor).
    Rect CanvasRect() const;
    bool IsRootCanvas() const;
    // Order of enabling, which breaks ties between canvases of equal sorting order.
    unsigned SerialNumber() const { return serial; }

    // Adds every active root canvas to the frame as interface commands, after the world sprites.
    static void DrawAll(Render::DrawList& list);
    // The topmost element under a screen point (pixels from the bottom-left) that takes pointer hits: an
    // image or text marked as a hit target, or an object with a pointer handler. Null over empty space.
    static GameObject* Raycast(Vector2 screenPoint);
    // Another element that takes pointer hits lies over `object` at the point (scrolling areas do not
    // count as covering what they have scrolled away).
    static bool IsCovered(const GameObject& object, Vector2 screenPoint);

private:
    int registryIndex = -1;
    unsigned serial = 0;
};

} // namespace Engine
