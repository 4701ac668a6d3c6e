/*
 * Builds small scenes from JSON text and checks how a LevelCamera fits its view to the level's
 * background. Start sets a screen size, builds the scene and runs one frame; the tests then read
 * the viewfield in world units and the engine camera's size and viewport rect. The screen size is
 * state shared between tests, so TearDown puts it back. Tests that try several setups reset the
 * world between them, which ends the life of references taken from an earlier Start. The last
 * tests cover the Dimensions helpers.
 */
#include "space/LevelCamera.h"
#include "agents/Player.h"
#include "backgrounds/ScrollingBackground.h"
#include "level/Level.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "space/Dimensions.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>
#include <utility>

using namespace Orvane;

namespace {

struct CameraScene {
    std::string levelType = "VerticalScrolling2D";
    std::string background = "space/A"; // 10 x 20
    // Spliced in right after the LevelCamera type name, so a non-empty value must begin with a
    // comma.
    std::string cameraFields;
    bool withBackground = true;
};

std::string Json(const CameraScene& s) {
    std::string json = R"({"objects": [
      {"name": "Level", "components": [{"type": "Level", "levelType": ")" +
                       s.levelType + R"(", "spaceBetween2DDepthIndices": 2}]},
      {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "LevelCamera")" +
                       s.cameraFields + "}]}";
    if (s.withBackground)
        json +=
            R"(, {"name": "Backgrounds", "components": [{"type": "ScrollingBackground", "backgroundLayers": [
          {"Backgrounds": [{"Template": {"template": ")" +
            s.background + R"("}, "Count": 3}], "Speed": 0}]}]})";
    return json + "]}";
}

class LevelCameraTest : public Testing::WorldTest {
protected:
    // The screen size outlives the test's world, so the headless default is restored for whichever
    // test runs next.
    void TearDown() override {
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        Testing::WorldTest::TearDown();
    }
    // The screen size has to be in place before the first frame, because the viewfield is fixed at
    // start-up and a later size refits just the viewport.
    LevelCamera& Start(const CameraScene& scene, int screenWidth, int screenHeight) {
        Engine::Graphics::SetScreenSize(screenWidth, screenHeight);
        Testing::BuildScene(Json(scene));
        Testing::RunFrames(1);
        EXPECT_NE(LevelCamera::Instance(), nullptr);
        return *LevelCamera::Instance();
    }
    Engine::Camera& Cam() { return *LevelCamera::Instance()->GetComponent<Engine::Camera>(); }
};

struct FitCase {
    const char* name;
    CameraScene scene;
    int screenWidth, screenHeight;
    // Half the visible height in world units, as usual for an orthographic size, so 10 stands for
    // a view 20 high.
    float displayedSize;
    Engine::Vector2 cameraPosition;
    Engine::Rect viewfield;
};

// The background's extent across the scrolling direction sets the scale, and the view starts at
// the low end of the other axis. At aspect 0.75 a width of 10 gives a height of 10 / 0.75 = 13.33,
// so the size is 6.67 and the camera sits at -10 + 6.67 = -3.33. The input field of 8 by 40 starts
// at -20 and shows 8 / 0.5 = 16 units of height, which puts the camera at -12.
TEST_F(LevelCameraTest, FitsTheViewToTheMainBackgroundAcrossTheScrollingDirection) {
    const float third = 20.0f / 3.0f;
    const FitCase cases[] = {
        {"vertical, aspect 0.5", {}, 500, 1000, 10, {0, 0}, {-5, -10, 10, 20}},
        {"vertical, aspect 0.75", {}, 750, 1000, third, {0, third - 10}, {-5, -10, 10, 2 * third}},
        {"horizontal, aspect 2",
         {"HorizontalScrolling2D", "space/Wide", "", true},
         2000,
         1000,
         5,
         {-5, 0},
         {-15, -5, 20, 10}},
        {"zoom 2 halves only the displayed size",
         {"VerticalScrolling2D", "space/A", R"(, "zoomFactor": 2)", true},
         500,
         1000,
         5,
         {0, 0},
         {-5, -10, 10, 20}},
        {"an editor size instead of the background",
         {"VerticalScrolling2D", "space/A", R"(, "viewfieldSource": "Input", "inputFieldSize": [8, 40])",
          true},
         500,
         1000,
         8,
         {0, -12},
         {-4, -20, 8, 16}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ResetWorld();
        LevelCamera& camera = Start(c.scene, c.screenWidth, c.screenHeight);
        EXPECT_NEAR(Cam().orthographicSize, c.displayedSize, 1e-4f);
        Engine::Vector3 p = camera.transform().position();
        EXPECT_NEAR(p.x, c.cameraPosition.x, 1e-4f);
        EXPECT_NEAR(p.y, c.cameraPosition.y, 1e-4f);
        // Depth is counted in indices that lie 2 apart, the spacing given in the scene, so index
        // -99 puts the camera at z = -198.
        EXPECT_FLOAT_EQ(p.z, -99.0f * 2);
        Engine::Rect v = camera.Viewfield();
        EXPECT_NEAR(v.x, c.viewfield.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewfield.y, 1e-4f);
        EXPECT_NEAR(v.width, c.viewfield.width, 1e-4f);
        EXPECT_NEAR(v.height, c.viewfield.height, 1e-4f);
        EXPECT_FLOAT_EQ(Level::SpaceBetweenIndices(), 2.0f);
    }
}

// At aspect 0.75 the view is shorter than the background, so the shift is a real -3.33 and not 0.
// ChangeCameraSize(4) divides the displayed size, 6.67 / 4 = 1.67, while the viewfield keeps its
// height of 13.33.
TEST_F(LevelCameraTest, ShiftedPositionMatchesTheCameraPlacement) {
    Start({}, 750, 1000);
    Engine::Vector2 shift = LevelCamera::Instance()->GetCameraShiftedPosition();
    EXPECT_NEAR(shift.y, LevelCamera::Instance()->transform().position().y, 1e-4f);
    EXPECT_FLOAT_EQ(shift.x, 0);
    LevelCamera::Instance()->ChangeCameraSize(4);
    EXPECT_NEAR(Cam().orthographicSize, 20.0f / 3.0f / 4.0f, 1e-4f);
    EXPECT_NEAR(LevelCamera::Instance()->Viewfield().height, 40.0f / 3.0f, 1e-4f);
}

// Without a background object even the input size has no effect: the viewfield stays a zero rect
// and the camera keeps its full viewport.
TEST_F(LevelCameraTest, WithoutBackgroundTheViewfieldStaysEmpty) {
    CameraScene scene;
    scene.withBackground = false;
    scene.cameraFields = R"(, "viewfieldSource": "Input", "inputFieldSize": [8, 16])";
    LevelCamera& camera = Start(scene, 500, 1000);
    EXPECT_EQ(camera.Viewfield(), Engine::Rect{});
    EXPECT_FLOAT_EQ(Cam().orthographicSize, 5.0f); // the editor's value
    EXPECT_EQ(Cam().rect, (Engine::Rect{0, 0, 1, 1}));
}

// With no forced ratio the strip falls back to 9:16. On 1600 by 900 the 3:4 strip is 900 * 0.75 =
// 675 pixels wide, 0.42 of the screen, and the fallback strip 506.25 pixels, 0.32 of it.
TEST_F(LevelCameraTest, LandscapeScreenShowsAVerticalLevelAsACentredStrip) {
    struct Case {
        const char* ratioField;
        float ratio;
    };
    for (Case c : {Case{R"(, "verticalAspectRatio": "Aspect3By4")", 0.75f}, Case{"", 0.5625f}}) {
        SCOPED_TRACE(c.ratio);
        Testing::ResetWorld();
        CameraScene scene;
        scene.cameraFields = c.ratioField;
        LevelCamera& camera = Start(scene, 1600, 900);
        Engine::Rect r = Cam().rect;
        EXPECT_NEAR(r.width, 900.0f / 1600.0f * c.ratio, 1e-4f);
        EXPECT_NEAR(r.x + r.width * 0.5f, 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(r.height, 1.0f);
        EXPECT_NEAR(Cam().aspect(), c.ratio, 1e-3f);
        // The background's width fills the strip exactly.
        EXPECT_NEAR(camera.Viewfield().width, 10.0f, 1e-3f);
        EXPECT_NEAR(camera.Viewfield().yMin(), -10.0f, 1e-3f);
        EXPECT_FLOAT_EQ(camera.OriginalCameraAspect(), 1600.0f / 900.0f);
    }
}

// A 540 by 960 screen is already 9:16, so the forced strip covers it whole. The horizontal level
// carries the same ratio field to show that it has no effect there.
TEST_F(LevelCameraTest, PortraitScreenAndHorizontalLevelsKeepTheFullViewport) {
    CameraScene vertical;
    vertical.cameraFields = R"(, "verticalAspectRatio": "Aspect9By16")";
    Start(vertical, 540, 960);
    EXPECT_EQ(Cam().rect, (Engine::Rect{0, 0, 1, 1}));
    Testing::ResetWorld();
    Start({"HorizontalScrolling2D", "space/Wide", R"(, "verticalAspectRatio": "Aspect9By16")", true}, 1600,
          900);
    EXPECT_EQ(Cam().rect, (Engine::Rect{0, 0, 1, 1}));
}

// What counts is that the screen is wider than the ratio, not that it is landscape: the strip
// takes 1024 * 0.5625 = 576 of 768 pixels, a viewport width of 0.75.
TEST_F(LevelCameraTest, APortraitScreenWiderThanTheForcedRatioShowsTheStripToo) {
    CameraScene scene;
    scene.cameraFields = R"(, "verticalAspectRatio": "Aspect9By16")";
    LevelCamera& camera = Start(scene, 768, 1024); // a 3:4 tablet
    Engine::Rect r = Cam().rect;
    EXPECT_NEAR(r.width, 1024 * 0.5625f / 768, 1e-4f);
    EXPECT_NEAR(r.x + r.width * 0.5f, 0.5f, 1e-4f);
    EXPECT_NEAR(camera.Viewfield().width / camera.Viewfield().height, 0.5625f, 1e-4f);
    // Without a forced ratio a portrait screen keeps its whole width.
    Testing::ResetWorld();
    Start({}, 768, 1024);
    EXPECT_EQ(Cam().rect, (Engine::Rect{0, 0, 1, 1}));
}

// A horizontal level on a portrait screen shows the field it shows on a 16:9 landscape screen, in a
// full-width strip with bars above and below, not magnified to the screen's height.
TEST_F(LevelCameraTest, PortraitScreenShowsAHorizontalLevelAsAWideStrip) {
    const CameraScene horizontal{"HorizontalScrolling2D", "space/Wide", "", true};
    Start(horizontal, 960, 540);
    EXPECT_EQ(Cam().rect, (Engine::Rect{0, 0, 1, 1}));
    const Engine::Rect landscape = LevelCamera::Instance()->Viewfield();
    const float landscapeSize = Cam().orthographicSize;
    for (auto [width, height] : {std::pair{540, 960}, std::pair{540, 1200}, std::pair{768, 1024}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Testing::ResetWorld();
        LevelCamera& camera = Start(horizontal, width, height);
        Engine::Rect r = Cam().rect;
        EXPECT_FLOAT_EQ(r.width, 1.0f);
        // For 540 by 960 this is 0.5625 * 9 / 16 = 0.316, a strip about 304 pixels high. Without
        // the cast, width / height would be an integer division and give 0.
        EXPECT_NEAR(r.height, static_cast<float>(width) / height * 9.0f / 16.0f, 1e-4f);
        EXPECT_NEAR(r.y + r.height * 0.5f, 0.5f, 1e-4f);
        EXPECT_NEAR(Cam().aspect(), 16.0f / 9.0f, 1e-3f);
        EXPECT_NEAR(Cam().orthographicSize, landscapeSize, 1e-4f);
        Engine::Rect v = camera.Viewfield();
        EXPECT_NEAR(v.x, landscape.x, 1e-3f);
        EXPECT_NEAR(v.y, landscape.y, 1e-3f);
        EXPECT_NEAR(v.width, landscape.width, 1e-3f);
        EXPECT_NEAR(v.height, landscape.height, 1e-3f);
    }
}

// After start-up the viewfield is fixed (every field derives from it); a new screen size fits the
// viewport to it again, with bars where it does not fill the screen.
TEST_F(LevelCameraTest, AResizedScreenShowsTheSameViewfield) {
    struct Case {
        const char* name;
        CameraScene scene;
        int startWidth, startHeight;
    };
    const Case cases[] = {
        {"vertical level",
         {"VerticalScrolling2D", "space/A", R"(, "verticalAspectRatio": "Aspect9By16")", true},
         540,
         960},
        {"vertical level started on a desktop", {}, 1280, 720},
        {"horizontal level", {"HorizontalScrolling2D", "space/Wide", "", true}, 960, 540},
    };
    const std::pair<int, int> screens[] = {{1280, 720}, {540, 1200}, {1920, 1080}, {400, 900}, {1024, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ResetWorld();
        LevelCamera& camera = Start(c.scene, c.startWidth, c.startHeight);
        const Engine::Rect fitted = camera.Viewfield();
        for (auto [width, height] : screens) {
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            Engine::Graphics::SetScreenSize(width, height);
            // The camera needs a frame after the size change to refit its viewport.
            Testing::RunFrames(1);
            Engine::Rect shown = Cam().VisibleWorldRect();
            EXPECT_NEAR(shown.x, fitted.x, 1e-3f);
            EXPECT_NEAR(shown.y, fitted.y, 1e-3f);
            EXPECT_NEAR(shown.width, fitted.width, 1e-3f);
            EXPECT_NEAR(shown.height, fitted.height, 1e-3f);
            // Compared exactly, because the stored viewfield must not be worked out again; the
            // visible rect comes from the refitted viewport and may differ by rounding.
            EXPECT_EQ(camera.Viewfield(), fitted);
            Engine::Rect r = Cam().rect;
            // One axis is filled, the other is centred between bars.
            EXPECT_TRUE(std::abs(r.width - 1) < 1e-4f || std::abs(r.height - 1) < 1e-4f);
            EXPECT_NEAR(r.x + r.width * 0.5f, 0.5f, 1e-4f);
            EXPECT_NEAR(r.y + r.height * 0.5f, 0.5f, 1e-4f);
        }
    }
}

// The unused width is what the canvas has beyond a 9:16 strip of its own height, held at 0 or
// above. A canvas of 1600 by 900 leaves 1600 - 506.25 = 1093.75, while 540 by 1200 would need 675
// and so yields 0.
TEST_F(LevelCameraTest, UnusedCanvasWidthNarrowsCanvasOffsets) {
    CameraScene scene;
    scene.cameraFields = R"(, "verticalAspectRatio": "Aspect9By16")";
    LevelCamera& camera = Start(scene, 540, 960);
    float unused = camera.GetUnusedWidth({1600, 900});
    EXPECT_FLOAT_EQ(unused, 1600 - 900 * 0.5625f);
    // A phone narrower than 9:16 has no spare width: the interface must not grow past the screen.
    const Engine::Vector2 narrower[] = {{540, 1200}, {400, 900}, {1080, 2400}};
    for (Engine::Vector2 canvas : narrower)
        EXPECT_FLOAT_EQ(camera.GetUnusedWidth(canvas), 0) << canvas.x << "x" << canvas.y;
    EXPECT_NEAR(camera.GetUnusedWidth({540, 960}), 0, 1e-3f);
    Engine::Vector2 offsetMin{10, 5}, offsetMax{-10, -5};
    // Half of the 100 goes to each side: the left offset moves in from 10 to 60, the right one
    // from -10 to -60, and y is untouched.
    LevelCamera::AdujstCanvasToForceAspect(offsetMin, offsetMax, 100);
    EXPECT_EQ(offsetMin, (Engine::Vector2{60, 5}));
    EXPECT_EQ(offsetMax, (Engine::Vector2{-60, -5}));
}

// The numbers are width over height, so 3 gives 9 / 16 = 0.5625. Values 0 and 5 give 0, which a
// caller must rule out before dividing by the ratio.
TEST(DimensionsTest, AspectRatioNumbers) {
    const std::pair<int, float> cases[] = {{0, 0}, {1, 0.75f}, {2, 0.8f}, {3, 0.5625f}, {4, 0.625f}, {5, 0}};
    for (auto [value, number] : cases)
        EXPECT_FLOAT_EQ(Dimensions::VerticalAspectRatioToFloat(static_cast<VerticalAspectRatio>(value)),
                        number)
            << value;
    EXPECT_EQ(Dimensions::Vector2ToRect({4, 6}), (Engine::Rect{-2, -3, 4, 6}));
}

// An object that cannot be measured is reported by one log line and a width of 0, not by a
// failure.
TEST_F(LevelCameraTest, MeasuringAnObjectWithoutSpriteLogsAndGivesZero) {
    Engine::GameObject* bare = Engine::GameObject::Create("Rock");
    EXPECT_FLOAT_EQ(Dimensions::FindWidth(*bare), 0);
    EXPECT_EQ(
        Testing::CountLogLines("Dimensions: game object named: Rock which you are trying to find its size "
                               "is neither a mesh nor a sprite. The FindWidth/Height method cannot "
                               "function."),
        1);
}

} // namespace
