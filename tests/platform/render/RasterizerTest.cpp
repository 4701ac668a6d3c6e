#include "platform/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::Render;

namespace {

// A single fill colour makes a plain fill; the gradient test replaces the colours and sets the end
// points afterwards.
VectorShape Polygon(std::vector<Vector2> points, Color fill) {
    VectorShape s;
    s.kind = ShapeKind::Polygon;
    s.points = std::move(points);
    s.hasFill = true;
    s.fill.colors = {fill};
    return s;
}

PixelBuffer Draw(std::vector<VectorShape> shapes, int w, int h) {
    VectorDrawing d;
    // Canvas and buffer get the same size, so no scaling enters the expected numbers.
    d.canvas = {static_cast<float>(w), static_cast<float>(h)};
    d.shapes = std::move(shapes);
    return Rasterizer::Rasterize(d, w, h);
}

TEST(Rasterizer, FilledSquareCoversExactlyItsPixels) {
    PixelBuffer px = Draw({Polygon({{2, 2}, {6, 2}, {6, 6}, {2, 6}}, {1, 0, 0, 1})}, 8, 8);
    int covered = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            Rgba8 p = px.At(x, y);
            EXPECT_EQ(p.a, inside ? 255 : 0) << x << "," << y;
            if (inside) {
                EXPECT_EQ(p, (Rgba8{255, 0, 0, 255}));
            }
            covered += p.a == 255;
        }
    }
    // Edges on whole coordinates leave no partly covered pixels: 4 x 4 = 16.
    EXPECT_EQ(covered, 16);
}

TEST(Rasterizer, EdgesThroughPixelsGiveFractionalCoverage) {
    // Pixel space: x from 2.5 to 5.25, y from 2 to 6.5. The left column is half covered, the right one a
    // quarter, and the row cut by the bottom edge half.
    std::vector<float> cov;
    std::vector<Rasterizer::Contour> contours{{{2.5f, 2}, {5.25f, 2}, {5.25f, 6.5f}, {2.5f, 6.5f}}};
    Rasterizer::Coverage(contours, 8, 8, cov);
    // Coverage is stored row by row, eight values to a row.
    auto at = [&](int x, int y) { return cov[static_cast<std::size_t>(y) * 8 + x]; };
    EXPECT_NEAR(at(2, 4), 0.5f, 1e-4f);
    EXPECT_NEAR(at(3, 4), 1.0f, 1e-4f);
    EXPECT_NEAR(at(5, 4), 0.25f, 1e-4f);
    EXPECT_NEAR(at(3, 6), 0.5f, 1e-4f);
    // The corner pixel is cut both ways: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(at(2, 6), 0.25f, 1e-4f);
    EXPECT_EQ(at(6, 4), 0.0f);
    // A diagonal through a pixel's corners covers half of it.
    Rasterizer::Coverage({{{0, 0}, {4, 4}, {0, 4}}}, 4, 4, cov);
    // The triangle fills the side where y exceeds x. Pixel (1, 1) lies on the diagonal and may be
    // off by one sub-scanline; the pixel to its left is wholly inside.
    EXPECT_NEAR(cov[1 * 4 + 1], 0.5f, 1.0f / Rasterizer::SubScanlines);
    EXPECT_NEAR(cov[1 * 4 + 0], 1.0f, 1e-4f);
    EXPECT_NEAR(cov[0 * 4 + 1], 0.0f, 1.0f / Rasterizer::SubScanlines);
}

TEST(Rasterizer, CircleAreaAndRingHole) {
    VectorShape circle;
    circle.kind = ShapeKind::Circle;
    circle.center = {20, 20};
    circle.radii = {12, 12};
    circle.hasFill = true;
    circle.fill.colors = {Color::White()};
    PixelBuffer px = Draw({circle}, 40, 40);
    double area = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            area += px.At(x, y).a / 255.0;
    // Summed alpha approximates the area, about 452 pixels, and 1% allows roughly 4.5 pixels of
    // error from the curve and from 8-bit rounding.
    EXPECT_NEAR(area, Pi * 144.0, Pi * 144.0 * 0.01);

    circle.hasFill = false;
    circle.hasStroke = true;
    circle.stroke.colors = {Color::White()};
    // A stroke of 4 centred on radius 12 spans radii 10 to 14. The sample at row 8 is about 11.5
    // from the centre, the one at row 3 about 16.5.
    circle.strokeWidth = 4;
    PixelBuffer ring = Draw({circle}, 40, 40);
    EXPECT_EQ(ring.At(20, 20).a, 0);
    EXPECT_EQ(ring.At(20, 8).a, 255); // on the outline, top
    EXPECT_EQ(ring.At(20, 3).a, 0);
}

TEST(Rasterizer, OverlappingStrokePiecesDoNotDoubleTheirAlpha) {
    VectorShape line;
    line.kind = ShapeKind::Line;
    // Three connected segments with two corners, one of them sharp, so the pieces overlap at the
    // joins.
    line.points = {{4, 4}, {28, 4}, {28, 28}, {6, 20}};
    line.hasStroke = true;
    line.stroke.colors = {{0, 1, 0, 0.5f}};
    line.strokeWidth = 5;
    PixelBuffer px = Draw({line}, 32, 32);
    int maxAlpha = 0, solid = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            maxAlpha = std::max(maxAlpha, static_cast<int>(px.At(x, y).a));
            solid += px.At(x, y).a == 128;
        }
    }
    // Alpha 0.5 is stored as 128; blending two pieces separately would reach about 191 where they
    // overlap.
    EXPECT_EQ(maxAlpha, 128); // joins and caps merge with the segments instead of stacking
    EXPECT_GT(solid, 100);
}

TEST(Rasterizer, CanvasIsYUpAndGradientsRunBetweenTheirPoints) {
    // Canvas y from 6 to 8 out of 8 lands on pixel rows 0 and 1.
    VectorShape bar = Polygon({{0, 6}, {16, 6}, {16, 8}, {0, 8}}, Color::White());
    bar.fill.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    bar.fill.from = {0, 0};
    bar.fill.to = {16, 0};
    PixelBuffer px = Draw({bar}, 16, 8);
    EXPECT_EQ(px.At(0, 0).a, 255); // top of the canvas is the first pixel row
    EXPECT_EQ(px.At(0, 7).a, 0);
    // Colours are taken near pixel centres: at 0.5 / 16 red is still about 247 and blue about 8.
    EXPECT_GT(px.At(0, 1).r, 240);
    EXPECT_LT(px.At(0, 1).b, 15);
    EXPECT_GT(px.At(15, 1).b, 240);
    // The centre of column 8 is 8.5 / 16 = 0.531 along the gradient, leaving red at about 119.5.
    EXPECT_NEAR(px.At(8, 1).r, 120, 10);
}

// Gradient points a file places far apart (found by the sprite fuzz target): the square of their distance
// is beyond a float, yet every pixel gets a colour of the gradient, from its nearer end.
TEST(Rasterizer, AGradientWithFarApartPointsStillPaintsItsColours) {
    struct Case {
        Vector2 from, to;
        int red; // of the pixels, all alike: the gradient is flat at this scale
    } cases[] = {
        {{0, 1.1e33f}, {0, 8}, 0},      // all pixels lie at the blue end
        {{0, -3e38f}, {0, 3e38f}, 128}, // the middle of an endless gradient
        {{1e30f, 0}, {1e30f, 0}, 255},  // both points alike: the first colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.y);
        VectorShape square = Polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}, Color::White());
        square.fill.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        square.fill.from = c.from;
        square.fill.to = c.to;
        PixelBuffer px = Draw({square}, 8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(px.At(x, y).a, 255);
                EXPECT_NEAR(px.At(x, y).r, c.red, 1);
                EXPECT_NEAR(px.At(x, y).b, 255 - c.red, 1);
            }
    }
}

TEST(Rasterizer, LaterShapesPaintOverEarlierOnes) {
    PixelBuffer px = Draw({Polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {1, 0, 0, 1}),
                           Polygon({{0, 0}, {4, 0}, {4, 8}, {0, 8}}, {0, 0, 1, 0.5f})},
                          8, 8);
    EXPECT_EQ(px.At(6, 4), (Rgba8{255, 0, 0, 255}));
    Rgba8 mixed = px.At(1, 4);
    EXPECT_EQ(mixed.a, 255);
    // Half of the blue over opaque red gives 127.5 for each, so either rounding passes.
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 128, 1);
}

} // namespace
