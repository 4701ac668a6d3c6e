#include "platform/ui/UIRect.h"
#include "platform/ui/Canvas.h"

#include "UiTestSupport.h"

#include <cmath>

using namespace Engine;

namespace {

using UiScene = Testing::UiTest;

// Reference 1080 x 1920, following the width: a 540-wide screen halves every canvas unit.
const char* LayoutScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "matchWidthOrHeight": 0 } ], "children": [
    { "name": "Panel", "components": [ { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "offsetMin": [40, 100], "offsetMax": [-40, -60] } ], "children": [
      { "name": "Corner", "components": [ { "type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1],
          "pivot": [1, 1], "position": [-20, -20], "size": [200, 100] } ] },
      { "name": "Group", "children": [
        { "name": "Bar", "components": [ { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 0],
            "offsetMin": [0, 0], "offsetMax": [0, 50] } ] } ] } ] } ] } ] })";

struct LayoutCase {
    int width, height;
    const char* path;
    Rect expected; // screen pixels from the bottom-left
};

class UIRectLayout : public Testing::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Corner at 540 x 960: Panel ends at (1040, 1860) units, the position moves the pivot to (1020,
// 1840), and 200 x 100 hangs down and left from there to (820, 1740), which halves to (410, 870).
// Group has no UIRect, so Bar takes its half width from Panel: 500 units, 250 pixels.
TEST_P(UIRectLayout, PlacesByAnchorsOffsetsAndPivot) {
    const LayoutCase& c = GetParam();
    // Replaces the 540 x 960 set by the fixture, whose TearDown puts the headless default back.
    Graphics::SetScreenSize(c.width, c.height);
    Testing::BuildScene(LayoutScene);
    Rect r = Get<UIRect>(c.path)->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
}

// At 540 x 960 the scale is 0.5 and the canvas is 1080 x 1920 units; at 1080 x 2400 (a taller phone) the
// scale is 1 and the canvas is 2400 units high, so stretched elements grow and pinned ones keep their size.
INSTANTIATE_TEST_SUITE_P(
    TwoScreens, UIRectLayout,
    ::testing::Values(LayoutCase{540, 960, "Canvas/Panel", {20, 50, 500, 880}},
                      LayoutCase{540, 960, "Canvas/Panel/Corner", {410, 870, 100, 50}},
                      LayoutCase{540, 960, "Canvas/Panel/Group/Bar", {20, 50, 250, 25}},
                      LayoutCase{1080, 2400, "Canvas/Panel", {40, 100, 1000, 2240}},
                      LayoutCase{1080, 2400, "Canvas/Panel/Corner", {820, 2220, 200, 100}},
                      LayoutCase{1080, 2400, "Canvas/Panel/Group/Bar", {40, 100, 500, 50}}));

TEST_F(UiScene, CanvasScaleBlendsWidthAndHeightGeometrically) {
    Testing::BuildScene(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ] } ] })");
    Canvas* canvas = Get<Canvas>("Canvas");
    Graphics::SetScreenSize(1920, 1080); // landscape: wider by 16/9 and shorter by 9/16
    // The two ratios are 16/9 and 9/16, and their geometric mean is exactly 1; a plain average
    // would give about 1.17.
    EXPECT_NEAR(canvas->ScaleFactor(), 1.0f, 1e-4f);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->ScaleFactor(), 1080.0f / 1920.0f, 1e-4f);
    // Matching the height alone gives a scale of 0.5625, so 1920 pixels hold about 3413 canvas
    // units.
    EXPECT_NEAR(canvas->CanvasRect().width, 1920.0f / (1080.0f / 1920.0f), 0.1f);
}

// Expand keeps the whole 1080 x 1920 reference on every screen, with the spare room on the longer side;
// Shrink keeps the screen inside the reference.
TEST_F(UiScene, ExpandAndShrinkTakeTheSmallerOrTheLargerScale) {
    Testing::BuildScene(R"({ "objects": [
      { "name": "Expand", "components": [ { "type": "Canvas", "screenMatchMode": "Expand" } ] },
      { "name": "Shrink", "components": [ { "type": "Canvas", "screenMatchMode": "Shrink" } ] } ] })");
    struct Case {
        int width, height;
        float expandScale, shrinkScale;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 0.5f},              // the reference's own shape: both agree
        {1280, 720, 0.375f, 1280.0f / 1080}, // landscape: the height decides
        {540, 1200, 0.5f, 0.625f},           // a tall phone: the width decides
        {768, 1024, 1024.0f / 1920, 768.0f / 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Graphics::SetScreenSize(c.width, c.height);
        Canvas* expand = Get<Canvas>("Expand");
        EXPECT_NEAR(expand->ScaleFactor(), c.expandScale, 1e-4f);
        Rect units = expand->CanvasRect();
        EXPECT_GE(units.width, 1080 - 0.01f);
        EXPECT_GE(units.height, 1920 - 0.01f);
        EXPECT_TRUE(std::abs(units.width - 1080) < 0.01f || std::abs(units.height - 1920) < 0.01f);
        Canvas* shrink = Get<Canvas>("Shrink");
        EXPECT_NEAR(shrink->ScaleFactor(), c.shrinkScale, 1e-4f);
        EXPECT_LE(shrink->CanvasRect().width, 1080 + 0.01f);
        EXPECT_LE(shrink->CanvasRect().height, 1920 + 0.01f);
    }
}

TEST_F(UiScene, PositionAndSizeSettersTurnAboutThePivot) {
    Testing::BuildScene(LayoutScene);
    UIRect* corner = Get<UIRect>("Canvas/Panel/Corner");
    Rect before = corner->CanvasRect();
    // Growing by 100 x 50 units therefore moves only the left and bottom edges.
    corner->SetSizeDelta({300, 150}); // pivot at the top-right: that corner stays put
    Rect after = corner->CanvasRect();
    EXPECT_FLOAT_EQ(after.xMax(), before.xMax());
    EXPECT_FLOAT_EQ(after.yMax(), before.yMax());
    EXPECT_FLOAT_EQ(after.width, 300);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-20, -20}));

    UIRect* bar = Get<UIRect>("Canvas/Panel/Group/Bar");
    bar->SetHeight(80); // stretched horizontally, fixed vertically
    EXPECT_FLOAT_EQ(bar->height(), 80);
    EXPECT_FLOAT_EQ(bar->width(), 500);
}

TEST_F(UiScene, RejectsAnEmptyReferenceResolution) {
    // The reference width divides the screen width, so zero has to fail while the scene is built,
    // before any layout uses it.
    Engine::Application::ResetWorld();
    EXPECT_ANY_THROW(Engine::BuildScene(nlohmann::json::parse(R"({ "objects": [ { "name": "Canvas",
        "components": [ { "type": "Canvas", "referenceResolution": [0, 1920] } ] } ] })"),
                                        "test.json"));
}

} // namespace
