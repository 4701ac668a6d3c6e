// Checks that an interface panel fits the screen as a player sees it, whatever the window's shape:
// - everything it draws lies inside the given bounds (the screen, or the strip the level is shown in), and
//   the items of a scrolling area inside that area;
// - no two sibling items overlap, unless one is a plain backdrop (an image with no control or text of its
//   own) that holds the other whole;
// - every text fits its rectangle when drawn at the canvas's scale, and is drawn at least minTextPixels
//   high, so it stays readable.
// Only active objects count: a hidden sub-menu or screen is not checked.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <vector>

namespace Testing {

struct LayoutRules {
    Engine::Rect bounds;      // screen pixels from the bottom-left
    float minTextPixels = 10; // the smallest text size a player can still read
    float tolerance = 0.5f;   // pixels
};

// One line per fault, naming the objects by their paths; empty when the panel fits.
std::vector<std::string> LayoutFaults(const Engine::GameObject& panel, const LayoutRules& rules);

// The whole screen as bounds.
Engine::Rect ScreenBounds();

} // namespace Testing
