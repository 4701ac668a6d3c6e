/*
 * Walks a panel's object tree and gathers a line of text for each layout fault: something drawn
 * outside the bounds, text too small or too big for its rectangle, or siblings that cover one
 * another. Visit goes down the tree and runs the text and sibling checks on active objects, adding
 * to the one list that LayoutFaults returns. Canvas rectangles are first scaled to screen pixels,
 * so the comparisons share the units of the rules' bounds and tolerance.
 */
#include "support/LayoutCheck.h"

#include "platform/render/FontSet.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollArea.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

namespace Testing {
namespace {

using Engine::GameObject;
using Engine::Rect;

// Made on first use, then shared by later checks and never deleted.
Engine::Render::FontSet& Fonts() {
    static auto* fonts = new Engine::Render::FontSet();
    return *fonts;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* g = object.Parent(); g; g = g->Parent())
        path = g->Name() + "/" + path;
    return path;
}

std::string Show(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

float ScaleOf(const GameObject& object) {
    const Engine::Canvas* canvas = Engine::UIRect::RootCanvasOf(object);
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// At scale 1.5 a canvas rectangle (10, 20, 100 x 30) becomes (15, 30, 150 x 45).
Rect ScreenRectOf(const GameObject& object) {
    Rect r = Engine::UIRect::CanvasRectOf(object);
    float s = ScaleOf(object);
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

const Engine::Text* DrawnText(const GameObject& object) {
    const auto* text = object.GetComponent<Engine::Text>();
    return text && text->enabled() && !text->text().empty() ? text : nullptr;
}

const Engine::Selectable* Control(const GameObject& object) {
    const auto* control = object.GetComponent<Engine::Selectable>();
    return control && control->enabled() ? control : nullptr;
}

// An image with no sprite and a clear fill still counts when its outline is visible.
bool DrawsImage(const GameObject& object) {
    const auto* image = object.GetComponent<Engine::Image>();
    if (!image || !image->enabled()) return false;
    return image->GetSprite() || image->DrawColor().a > 0 ||
           (image->outlineThickness > 0 && image->outlineColor.a > 0);
}

bool Draws(const GameObject& object) {
    return DrawsImage(object) || DrawnText(object) || Control(object);
}

// A plain panel behind other items: it may hold them.
bool IsBackdrop(const GameObject& object) {
    return DrawsImage(object) && !DrawnText(object) && !Control(object);
}

bool Contains(const Rect& outer, const Rect& inner, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.xMax() <= outer.xMax() + tolerance && inner.yMax() <= outer.yMax() + tolerance;
}

// An extent goes negative when the rectangles are apart on that axis. Both must exceed the
// tolerance, so items that merely touch or share a thin strip do not overlap.
bool Overlap(const Rect& a, const Rect& b, float tolerance) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > tolerance && h > tolerance;
}

// An empty rectangle is left out, or its position would stretch the box over an area where nothing
// is drawn.
std::optional<Rect> Union(std::optional<Rect> a, const Rect& b) {
    if (b.width <= 0 || b.height <= 0) return a;
    if (!a) return b;
    float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    float x1 = std::max(a->xMax(), b.xMax()), y1 = std::max(a->yMax(), b.yMax());
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// The screen area an object and what it holds draw into; nothing when it draws nothing.
std::optional<Rect> DrawnBox(const GameObject& object) {
    if (!object.activeSelf()) return std::nullopt;
    std::optional<Rect> box;
    if (Draws(object)) box = Union(box, ScreenRectOf(object));
    for (const auto& child : object.Children())
        if (auto inner = DrawnBox(*child)) box = Union(box, *inner);
    return box;
}

struct Checker {
    const LayoutRules& rules;
    std::vector<std::string> faults;

    void Fault(const std::string& line) { faults.push_back(line); }

    // An inactive object ends the walk for its whole subtree. Below an enabled scroll area the
    // bounds check is dropped at every depth, since content there may lie outside the view, but
    // the text and sibling checks still run.
    void Visit(const GameObject& object, const Rect& bounds, bool scrolled) {
        if (!object.activeSelf()) return;
        Rect r = ScreenRectOf(object);
        if (Draws(object) && !scrolled && !Contains(bounds, r, rules.tolerance))
            Fault(PathOf(object) + " at " + Show(r) + " leaves " + Show(bounds));
        if (const Engine::Text* text = DrawnText(object)) CheckText(object, *text, r);
        CheckSiblings(object);
        const auto* scroll = object.GetComponent<Engine::ScrollArea>();
        bool clips = scroll && scroll->enabled();
        for (const auto& child : object.Children())
            Visit(*child, bounds, scrolled || clips);
    }

    void CheckText(const GameObject& object, const Engine::Text& text, const Rect& r) {
        // The size on screen is what counts: font size 20 on a canvas scaled by 0.5 is judged as
        // 10 pixels.
        float pixels = text.fontSize * ScaleOf(object);
        if (pixels < rules.minTextPixels)
            Fault(PathOf(object) + ": \"" + text.text() + "\" is drawn " + std::to_string(pixels) +
                  " pixels high, too small to read");
        Engine::Vector2 size = Fonts().Measure(text.text(), pixels, text.bold);
        if (size.x > r.width + rules.tolerance || size.y > r.height + rules.tolerance)
            Fault(PathOf(object) + ": \"" + text.text() + "\" needs " + std::to_string(size.x) + " x " +
                  std::to_string(size.y) + " pixels but has " + Show(r));
    }

    // Compares each pair once, by boxes that include what the siblings hold, so objects deep in
    // different branches are covered through their ancestors here.
    void CheckSiblings(const GameObject& parent) {
        const auto& children = parent.Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto a = DrawnBox(*children[i]);
            if (!a) continue;
            for (std::size_t j = i + 1; j < children.size(); ++j) {
                auto b = DrawnBox(*children[j]);
                if (!b || !Overlap(*a, *b, rules.tolerance)) continue;
                // A backdrop is excused only when its own rectangle holds the other sibling's
                // whole drawn box; a button that sticks out of its panel is still a fault. Either
                // of the two may be the backdrop, whatever their order.
                if (IsBackdrop(*children[i]) && Contains(ScreenRectOf(*children[i]), *b, rules.tolerance))
                    continue;
                if (IsBackdrop(*children[j]) && Contains(ScreenRectOf(*children[j]), *a, rules.tolerance))
                    continue;
                Fault(PathOf(*children[i]) + " " + Show(*a) + " overlaps " + children[j]->Name() + " " +
                      Show(*b));
            }
        }
    }
};

} // namespace

// An empty result means that no fault was found. A missing font is itself a fault, but the walk
// still goes on; a panel that is not active in the hierarchy is not walked.
std::vector<std::string> LayoutFaults(const Engine::GameObject& panel, const LayoutRules& rules) {
    Checker checker{rules, {}};
    if (!Fonts().Available()) checker.Fault("no font to measure texts with");
    if (panel.activeInHierarchy()) checker.Visit(panel, rules.bounds, false);
    return checker.faults;
}

Engine::Rect ScreenBounds() {
    return {0, 0, static_cast<float>(Engine::Graphics::ScreenWidth()),
            static_cast<float>(Engine::Graphics::ScreenHeight())};
}

} // namespace Testing
