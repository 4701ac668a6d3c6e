/*
 * Draws the user interface and finds the object under a screen point, both by walking object trees
 * down from the root canvases. Enabled canvases keep themselves in a shared list, which each draw
 * or hit test filters down to active roots and sorts back to front. Both walks place objects with
 * the same function and scale and visit them in the same order, so the last object hit is the one
 * drawn on top. Layout rectangles have y growing upward and are flipped only on their way into the
 * draw list.
 */
#include "platform/ui/Canvas.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Canvas);

namespace {
// Allocated once and never freed, so a canvas destroyed while the program exits can still take
// itself off the list.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*>* list = new std::vector<Canvas*>;
    return *list;
}
std::vector<Canvas*>& rootCanvases() {
    static std::vector<Canvas*>* list = new std::vector<Canvas*>;
    return *list;
}
unsigned nextSerial = 0;
std::size_t liveCanvases = 0;

// Root canvases in the order they draw; refilled each call into memory that stays.
const std::vector<Canvas*>& RootsInOrder() {
    // The result is valid only until the next call, which clears and refills the same vector, so
    // nothing run while walking it may come back here.
    std::vector<Canvas*>* roots = &rootCanvases();
    roots->clear();
    for (Canvas* c : enabledCanvases())
        if (c->IsRootCanvas() && c->gameObject().activeInHierarchy()) roots->push_back(c);
    // Removal from the enabled list shuffles it, so ties need the serial number: with equal
    // sortingOrder, serial 7 draws after serial 3 and ends up on top.
    std::sort(roots->begin(), roots->end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->SerialNumber() < b->SerialNumber();
    });
    return *roots;
}

Rect ScreenRectOfRoot() {
    return {0, 0, static_cast<float>(Graphics::ScreenWidth()), static_cast<float>(Graphics::ScreenHeight())};
}

// Gives the object's rectangle in pixels from its parent's. An object without a UIRect takes the
// parent's whole rectangle, so its children are laid out as if it were not there.
Rect Placed(const GameObject& object, Rect parent, float scale) {
    // A root canvas fills the screen whatever its UIRect says.
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return parent;
    const UIRect* rect = object.GetComponent<UIRect>();
    return rect ? rect->Place(parent, scale) : parent;
}

struct Painter {
    Render::DrawList& list;
    float scale;
    float screenHeight;

    // Flips a y-up rectangle to one measured from the top: on a screen 1080 high, y 100 with
    // height 50 becomes y 930.
    Rect TopLeft(Rect r) const { return {r.x, screenHeight - (r.y + r.height), r.width, r.height}; }

    // Built-in look for a slider without a fillRect. The track is shortened by half a handle at
    // both ends so that the knob stays within the rectangle: 200 wide with a handle of 40 leaves
    // 160 of travel, putting the knob at 0 to 40 for value 0 and at 160 to 200 for value 1.
    void SliderLook(const Slider& slider, Rect r) {
        float handle = std::min(UI::Theme::SliderHandleDiameter * scale, r.height);
        float track = std::min(UI::Theme::SliderTrackHeight * scale, r.height);
        float left = r.x + handle * 0.5f, width = std::max(0.0f, r.width - handle);
        float cy = r.y + r.height * 0.5f;
        float t = slider.normalizedValue();
        bool live = slider.IsInteractable();
        Rect trackRect{left, cy - track * 0.5f, width, track};
        list.FillRoundedRect(TopLeft(trackRect), track * 0.5f, UI::Theme::Surface);
        Rect fill{left, trackRect.y, width * t, track};
        if (fill.width > 0)
            list.FillRoundedRect(TopLeft(fill), track * 0.5f,
                                 live ? UI::Theme::Accent : UI::Theme::TextDisabled);
        Rect knob{left + width * t - handle * 0.5f, cy - handle * 0.5f, handle, handle};
        Color knobColor = !live                ? UI::Theme::TextDisabled
                          : slider.IsPressed() ? UI::Theme::AccentPressed
                                               : UI::Theme::TextPrimary;
        list.FillRoundedRect(TopLeft(knob), handle * 0.5f, knobColor);
    }

    // Sizes everything from the height, not the width: 50 high gives a box of 30 with a margin of
    // 10 at the left, above and below.
    void ToggleLook(const Toggle& toggle, Rect r) {
        float side = r.height * 0.6f;
        Rect box{r.x + r.height * 0.2f, r.y + (r.height - side) * 0.5f, side, side};
        float radius = side * 0.2f;
        list.FillRoundedRect(TopLeft(box), radius, UI::Theme::Surface);
        list.OutlineRoundedRect(TopLeft(box), radius, 4 * scale, UI::Theme::Accent);
        if (toggle.isOn()) {
            float inset = side * 0.22f;
            Rect mark{box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset};
            list.FillRoundedRect(TopLeft(mark), radius * 0.5f,
                                 toggle.IsInteractable() ? UI::Theme::Accent : UI::Theme::TextDisabled);
        }
    }

    // Paints the object's own image, control look and text, then its children over them, and the
    // focus ring last. An inactive object hides its whole subtree, while a disabled component
    // hides only what it would have drawn itself.
    void Draw(const GameObject& object, Rect parent, bool dimmed) {
        if (!object.activeSelf()) return;
        Rect r = Placed(object, parent, scale);
        Rect tl = TopLeft(r);
        float radius = 0;
        if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
            radius = image->cornerRadius * scale;
            Color c = image->DrawColor();
            if (const Render::Sprite* sprite = image->GetSprite())
                list.Image(sprite, tl, c);
            else if (c.a > 0)
                list.FillRoundedRect(tl, radius, c);
            if (image->outlineThickness > 0 && image->outlineColor.a > 0)
                list.OutlineRoundedRect(tl, radius, image->outlineThickness * scale, image->outlineColor);
        }
        const Selectable* selectable = object.GetComponent<Selectable>();
        // A disabled selectable counts as none at all: no built-in look, no dimming and no focus
        // ring.
        if (selectable && !selectable->enabled()) selectable = nullptr;
        if (selectable) {
            if (auto* slider = dynamic_cast<const Slider*>(selectable); slider && !slider->fillRect)
                SliderLook(*slider, r);
            if (auto* toggle = dynamic_cast<const Toggle*>(selectable); toggle && !toggle->graphic)
                ToggleLook(*toggle, r);
            // Passed down by value, so it reaches this object's text and its descendants but not
            // its siblings. Being a flag, it fades text once however many ancestors are switched
            // off: alpha 0.8 becomes 0.36.
            dimmed = dimmed || !selectable->interactable();
        }
        if (const Text* text = object.GetComponent<Text>();
            text && text->enabled() && !text->text().empty()) {
            Color c = text->color;
            if (dimmed) c.a *= 0.45f;
            list.Text(text->text(), tl, text->fontSize * scale, c, text->bold, text->alignment,
                      text->verticalAlignment);
        }
        const ScrollArea* scroll = object.GetComponent<ScrollArea>();
        bool clips = scroll && scroll->enabled();
        // Pushed after the object's own image and text, so only the children are clipped. It has
        // to be popped before the focus ring, which lies outside the rectangle and would be cut
        // away.
        if (clips) list.PushClip(tl);
        for (const auto& child : object.Children())
            Draw(*child, r, dimmed);
        if (clips) list.PopClip();
        if (selectable && selectable->IsSelected() && selectable->IsInteractable()) {
            float ring = UI::Theme::FocusRingThickness * scale;
            Rect outer{tl.x - ring, tl.y - ring, tl.width + 2 * ring, tl.height + 2 * ring};
            list.OutlineRoundedRect(outer, radius + ring, ring, UI::Theme::Accent);
        }
    }
};

// One enabled component that accepts the pointer is enough. An image or text with raycastTarget
// off does not rule the object out, as a later component may still accept.
bool TakesHits(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            if (image->raycastTarget) return true;
        } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
            if (text->raycastTarget) return true;
        } else if (dynamic_cast<const PointerHandler*>(c.get())) {
            return true;
        }
    }
    return false;
}

// Visits objects in the order Draw paints them and overwrites `topmost` at each match, so the last
// one written is the frontmost. Children are tested even when the point is outside their parent,
// since they may reach beyond it; only an enabled scroll area cuts them off, and only while `clip`
// is set.
void Hit(GameObject& object, Rect parent, float scale, Vector2 point, GameObject*& topmost,
         bool clip = true) {
    if (!object.activeSelf()) return;
    Rect r = Placed(object, parent, scale);
    bool inside = r.Contains(point);
    if (inside && TakesHits(object)) topmost = &object;
    const ScrollArea* scroll = object.GetComponent<ScrollArea>();
    if (clip && scroll && scroll->enabled() && !inside) return; // its content is clipped away here
    for (const auto& child : object.Children())
        Hit(*child, r, scale, point, topmost, clip);
}

// Starts at the object itself, so an object counts as inside itself. A null object gives false.
bool IsInside(const GameObject* object, const GameObject& ancestor) {
    for (const GameObject* g = object; g; g = g->Parent())
        if (g == &ancestor) return true;
    return false;
}
} // namespace

namespace {
constexpr const char* screenMatchModeNames[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
}

std::span<const char* const> EnumNames(ScreenMatchMode) {
    return screenMatchModeNames;
}

Canvas::Canvas() {
    // Any canvas that exists may be enabled, and be a root, at once: both lists make room as canvases are
    // made, so that a screen shown in play (a pause or level-end canvas) grows neither.
    ++liveCanvases;
    // At least doubling keeps reallocations rare: with room for 4, the fifth canvas reserves 8.
    for (std::vector<Canvas*>* list : {&enabledCanvases(), &rootCanvases()})
        if (list->capacity() < liveCanvases) list->reserve(std::max(liveCanvases, list->capacity() * 2));
}

// Takes the canvas off the enabled list if it is still there, as the list holds plain pointers
// that would otherwise dangle. After an earlier OnDisable the call does nothing.
Canvas::~Canvas() {
    OnDisable();
    --liveCanvases;
}

void Canvas::Reflect(Fields& f) {
    f.Field("referenceResolution", referenceResolution);
    f.Field("screenMatchMode", screenMatchMode);
    f.Field("matchWidthOrHeight", matchWidthOrHeight);
    f.Field("sortingOrder", sortingOrder);
    // Checked only on loading. The resolution is a divisor in ScaleFactor, so zero is reported as
    // a failure, while an out-of-range match value is just pulled in: 1.5 becomes 1.
    if (f.Loading()) {
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
            f.Fail("referenceResolution must be above 0 on both axes");
        matchWidthOrHeight = Clamp(matchWidthOrHeight, 0, 1);
    }
}

void Canvas::OnEnable() {
    // Taken anew at each enable, so a canvas shown again moves in front of others with the same
    // sortingOrder.
    serial = ++nextSerial;
    if (registryIndex >= 0) return;
    registryIndex = static_cast<int>(enabledCanvases().size());
    enabledCanvases().push_back(this);
}

// Removes in constant time by moving the last canvas into the gap: taking A out of A, B, C leaves
// C, B. The moved canvas must learn its new index. When this canvas is itself the last, that step
// writes its own index, so the reset to -1 has to come afterwards.
void Canvas::OnDisable() {
    if (registryIndex < 0) return;
    auto& list = enabledCanvases();
    std::size_t i = static_cast<std::size_t>(registryIndex);
    list[i] = list.back();
    list[i]->registryIndex = static_cast<int>(i);
    list.pop_back();
    registryIndex = -1;
}

// Pixels per reference unit. With ratios of 1.5 by width and 1 by height, Expand takes 1, so the
// whole reference area fits, and Shrink takes 1.5, so the area may overrun the screen on one axis.
float Canvas::ScaleFactor() const {
    float w = static_cast<float>(Graphics::ScreenWidth()), h = static_cast<float>(Graphics::ScreenHeight());
    // Keeps zero sizes out of the divisions and logarithms below; the result is also a divisor in
    // CanvasRect.
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float byWidth = w / referenceResolution.x;
    float byHeight = h / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending the logarithms lets opposite ratios cancel out: 2 by width and 0.5 by height,
    // matched at 0.5, give 1, where a plain average would give 1.25.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

// The screen's size in reference units: 1920 pixels at a scale of 1.5 are 1280 units.
Rect Canvas::CanvasRect() const {
    float s = ScaleFactor();
    Rect screen = ScreenRectOfRoot();
    return {0, 0, screen.width / s, screen.height / s};
}

// A disabled canvas further up still counts, so disabling a root canvas also hides the canvases
// nested in it instead of turning them into roots.
bool Canvas::IsRootCanvas() const {
    for (const GameObject* g = gameObject().Parent(); g; g = g->Parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::DrawAll(Render::DrawList& list) {
    float screenHeight = static_cast<float>(Graphics::ScreenHeight());
    for (Canvas* canvas : RootsInOrder()) {
        // Nested canvases are painted within their root's tree at the root's scale; their own
        // sortingOrder and scale settings play no part.
        Painter painter{list, canvas->ScaleFactor(), screenHeight};
        painter.Draw(canvas->gameObject(), ScreenRectOfRoot(), false);
    }
}

// Later roots overwrite the hits of earlier ones, so the frontmost canvas wins. Returns null where
// nothing takes the pointer.
GameObject* Canvas::Raycast(Vector2 screenPoint) {
    GameObject* topmost = nullptr;
    Rect screen = ScreenRectOfRoot();
    for (Canvas* canvas : RootsInOrder()) {
        Hit(canvas->gameObject(), screen, canvas->ScaleFactor(), screenPoint, topmost);
    }
    return topmost;
}

bool Canvas::IsCovered(const GameObject& object, Vector2 screenPoint) {
    GameObject* topmost = nullptr;
    Rect screen = ScreenRectOfRoot();
    // Walks without clipping, so an object scrolled out of its scroll area's view can still be
    // found at the point and is not reported as covered merely for being clipped.
    for (Canvas* canvas : RootsInOrder())
        Hit(canvas->gameObject(), screen, canvas->ScaleFactor(), screenPoint, topmost, false);
    // A hit on the object's own descendant, such as a label on a button, does not cover it, and
    // neither does an empty point.
    return topmost && !IsInside(topmost, object);
}

} // namespace Engine
