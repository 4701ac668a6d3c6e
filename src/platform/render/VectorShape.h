// The contents of a vector sprite file once read: shapes in the file's own canvas units (y up, origin at the
// canvas's bottom-left corner), painted in order, each with an optional fill and an optional stroke.
#pragma once
#include <vector>

#include "platform/base/Math.h"

namespace Engine::Render {

enum class ShapeKind { Polygon, Circle, RoundedRect, Line };

// A solid colour, or a linear gradient from `from` to `to` through evenly spaced colours.
struct Paint {
    std::vector<Color> colors; // none reads as white
    Vector2 from{}, to{};
    bool IsGradient() const { return colors.size() > 1; }
};

struct VectorShape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vector2> points; // polygon corners or line vertices
    Vector2 center{};            // circle
    Vector2 radii{};             // circle (x and y radius)
    Rect rect{};                 // rounded rectangle
    float cornerRadius = 0;      // rounded rectangle
    bool roundCaps = true;       // line ends
    bool hasFill = false;
    Paint fill;
    bool hasStroke = false;
    Paint stroke;
    float strokeWidth = 1;
};

struct VectorDrawing {
    Vector2 canvas{1, 1};
    std::vector<VectorShape> shapes;
};

} // namespace Engine::Render
