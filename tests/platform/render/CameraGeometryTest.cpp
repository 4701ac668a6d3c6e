/*
 * Pins down the arithmetic of CameraGeometry, which turns a half-height, a centre position and a
 * target size in pixels into a visible world rectangle and into conversions between world, screen
 * and viewport coordinates. Parameterised cases check the visible rectangle alone. The remaining
 * tests check the conversions against hand-computed pixels, then how a viewport or a set aspect
 * changes the result. No window or renderer is involved, and each test builds its own camera.
 */
#include "platform/render/CameraGeometry.h"

#include <gtest/gtest.h>

using Engine::Rect;
using Engine::Vector2;
using Engine::Render::CameraGeometry;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h, float tolerance = 1e-3f) {
    EXPECT_NEAR(r.x, x, tolerance);
    EXPECT_NEAR(r.y, y, tolerance);
    EXPECT_NEAR(r.width, w, tolerance);
    EXPECT_NEAR(r.height, h, tolerance);
}

// The level camera's fitting cases: a background fitted across the scrolling direction and the camera shifted
// to the background's near edge must give these visible rectangles.
struct FitCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    int pixelsWide, pixelsHigh;
    // Half the visible height in world units; the width follows from the pixel aspect.
    float size;
    Vector2 position;
    // Lower-left corner, then width and height, with y growing upwards.
    Rect visible;
};

class CameraFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(CameraFitting, VisibleRectangleMatchesFittedView) {
    const FitCase& c = GetParam();
    CameraGeometry camera(c.size, c.position, c.pixelsWide, c.pixelsHigh);
    ExpectRect(camera.VisibleWorldRect(), c.visible.x, c.visible.y, c.visible.width, c.visible.height);
}

// In the three-quarters case the size is 10 * 0.5 / 0.75 = 6.667, so the view is 13.333 high and
// 13.333 * 0.75 = 10 wide. Its centre at y = -3.333 keeps the lower edge at -10.
INSTANTIATE_TEST_SUITE_P(
    LevelShapes, CameraFitting,
    ::testing::Values(FitCase{"vertical_half", 500, 1000, 10, {0, 0}, {-5, -10, 10, 20}},
                      FitCase{"vertical_three_quarters",
                              750,
                              1000,
                              10.0f * 0.5f / 0.75f,
                              {0, 10.0f * 0.5f / 0.75f - 10},
                              {-5, -10, 10, 40.0f / 3.0f}},
                      FitCase{"horizontal_double", 2000, 1000, 5, {-5, 0}, {-15, -5, 20, 10}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(CameraGeometry, ScreenYGrowsDownAndCornersMapToViewportPixels) {
    CameraGeometry camera(5, {1, 2}, 400, 800); // 80 pixels per unit
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 80);
    Vector2 centre = camera.WorldToScreen({1, 2});
    EXPECT_FLOAT_EQ(centre.x, 200);
    EXPECT_FLOAT_EQ(centre.y, 400);
    Vector2 above = camera.WorldToScreen({1, 3});
    EXPECT_FLOAT_EQ(above.y, 320);
    Rect view = camera.VisibleWorldRect();
    Vector2 topLeft = camera.WorldToScreen({view.xMin(), view.yMax()});
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0, 1e-3f);
    // Viewport coordinates start at the lower left, unlike screen pixels, which start at the top
    // left.
    Vector2 uv = camera.WorldToViewport({view.xMin(), view.yMin()});
    EXPECT_NEAR(uv.x, 0, 1e-6f);
    EXPECT_NEAR(uv.y, 0, 1e-6f);
}

TEST(CameraGeometry, RoundTripsThroughALetterboxedViewport) {
    CameraGeometry camera(8, {-3, 40}, 1600, 900);
    camera.SetViewport(CameraGeometry::FitAspect(9.0f / 16.0f, 1600, 900));
    for (Vector2 p : {Vector2{-3, 40}, Vector2{0.5f, 44.25f}, Vector2{-7, 33}}) {
        Vector2 back = camera.ScreenToWorld(camera.WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        Vector2 viaViewport = camera.ViewportToWorld(camera.WorldToViewport(p));
        EXPECT_NEAR(viaViewport.x, p.x, 1e-3f);
        EXPECT_NEAR(viaViewport.y, p.y, 1e-3f);
    }
    // The strip starts after the left bar: the view's left edge lands on the strip's first pixel column.
    Rect px = camera.ViewportPixels();
    // 506.25 pixels wide with bars of 546.875: the strip is not rounded to whole pixels.
    EXPECT_NEAR(px.width, 900.0f * 9.0f / 16.0f, 1e-2f);
    EXPECT_NEAR(px.x, (1600 - px.width) / 2, 1e-2f);
    EXPECT_NEAR(camera.WorldToScreen({camera.VisibleWorldRect().xMin(), 40}).x, px.x, 1e-2f);
    EXPECT_NEAR(camera.Aspect(), 9.0f / 16.0f, 1e-4f);
}

TEST(CameraGeometry, AspectFollowsViewportUntilSet) {
    CameraGeometry camera(5, {}, 1000, 1000);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1);
    camera.SetViewport({0.25f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    ExpectRect(camera.VisibleWorldRect(), -2.5f, -5, 5, 10);
    // A set aspect overrides the viewport's until ResetAspect.
    camera.SetAspect(2);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    // A viewport poking out of the target is cut to it.
    camera.SetViewport({0.8f, -0.5f, 0.5f, 2});
    // 0.8 + 0.5 passes the right edge, leaving 0.2 of width; vertically, -0.5 to 1.5 becomes 0 to
    // 1.
    ExpectRect(camera.Viewport(), 0.8f, 0, 0.2f, 1);
}

TEST(CameraGeometry, FitAspectLeavesBarsOnTheUnfilledSides) {
    // The target's aspect is 2, so a 0.5 strip takes 0.5 / 2 = 0.25 of the width, centred at
    // 0.375.
    ExpectRect(CameraGeometry::FitAspect(0.5f, 2000, 1000), 0.375f, 0, 0.25f, 1);
    ExpectRect(CameraGeometry::FitAspect(4.0f, 2000, 1000), 0, 0.25f, 1, 0.5f);
    ExpectRect(CameraGeometry::FitAspect(2.0f, 2000, 1000), 0, 0, 1, 1);
    // An aspect of zero gives the full target.
    ExpectRect(CameraGeometry::FitAspect(0, 2000, 1000), 0, 0, 1, 1);
}

} // namespace
