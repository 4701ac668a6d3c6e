// The sprite file format under content/sprites/. A file is either a vector drawing or the settings of a PNG:
//
//   { "size": [1.2, 1.4],            world units covered by the canvas (required for a drawing)
//     "canvas": [120, 140],          the shapes' own coordinate box, y up; defaults to "size"
//     "pixelsPerUnit": 128,          raster resolution (default 128)
//     "pivot": [0.5, 0.5],           0..1 in the canvas, from the bottom-left (default centre)
//     "shapes": [
//       { "type": "polygon", "points": [[x, y], ...], "fill": "#rrggbb" },
//       { "type": "circle", "center": [x, y], "radius": r | [rx, ry], "stroke": "#rrggbbaa", "strokeWidth": 2
//       }, { "type": "roundedRect", "rect": [x, y, w, h], "radius": r,
//         "fill": { "from": [x, y], "to": [x, y], "colors": ["#..", "#.."] } },
//       { "type": "line", "points": [[x, y], ...], "stroke": "#..", "strokeWidth": 3, "cap": "round" | "butt"
//       } ] }
//
//   { "image": "sprites/tile.png", "pixelsPerUnit": 100, "pivot": [0.5, 0.5] }
//
// Unknown fields are rejected so that a misspelt key is not silently ignored.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/render/VectorShape.h"

namespace Engine::Render {

struct SpriteDescription {
    Vector2 size{};
    float pixelsPerUnit = 128;
    Vector2 pivot{0.5f, 0.5f};
    std::string image; // a PNG's content path when the file describes an image
    VectorDrawing drawing;
};

class VectorSpriteFile {
public:
    static constexpr float DefaultPixelsPerUnit = 128;
    static constexpr int MaxPixels = 4096;

    // On failure returns false and sets `error` to "/json/pointer: reason".
    static bool Parse(const nlohmann::json& root, SpriteDescription& out, std::string& error);

    // "#rrggbb" or "#rrggbbaa".
    static bool ParseColor(std::string_view text, Color& out);
};

} // namespace Engine::Render
