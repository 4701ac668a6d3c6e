// Turns vector drawings into pixels, once per sprite at load.
// One idea: every shape becomes closed contours filled with the non-zero rule; coverage is exact along x
// (span ends add their fractional overlap) and sampled on SubScanlines rows per pixel along y, which gives
// smooth anti-aliased edges without a per-pixel sample grid. Strokes and lines become contours too, so
// overlapping pieces merge instead of doubling their alpha. Painting is source-over in premultiplied floats.
// It does not hint, does not do curves beyond circles and rounded corners, and is not meant for per-frame
// use.
#pragma once
#include <vector>

#include "platform/render/PixelBuffer.h"
#include "platform/render/VectorShape.h"

namespace Engine::Render {

class Rasterizer {
public:
    static constexpr int SubScanlines = 16;
    using Contour = std::vector<Vector2>;

    // Pixel coordinates: x right, y down, pixel (i, j) covers [i, i+1) x [j, j+1).
    // Writes coverage 0..1 per pixel (row-major, width x height) of the contours under the non-zero rule.
    static void Coverage(const std::vector<Contour>& contours, int width, int height,
                         std::vector<float>& out);

    // Rasterises a whole drawing into width x height pixels; the canvas is stretched to fill them.
    static PixelBuffer Rasterize(const VectorDrawing& drawing, int width, int height);

    // The contours of a shape's interior and of its stroke, in pixel space, for a canvas-to-pixel scale.
    static void FillContours(const VectorShape& shape, Vector2 scale, float canvasHeight,
                             std::vector<Contour>& out);
    static void StrokeContours(const VectorShape& shape, Vector2 scale, float canvasHeight,
                               std::vector<Contour>& out);
};

} // namespace Engine::Render
