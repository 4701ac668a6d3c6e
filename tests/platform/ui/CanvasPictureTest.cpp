// Draws a small pause-style screen offscreen with the software renderer and compares it with the picture
// kept in tests/fixtures/ui, within a tolerance for font rasterisation. A blank, shifted or recoloured
// screen fails; a missing reference fails too, leaving the new picture beside the build for a look.
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Theme.h"

#include "UiTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using namespace Engine;

namespace {

const char* ScreenScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Score", "components": [ { "type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1],
        "pivot": [0, 1], "position": [40, -40], "size": [500, 90] },
        { "type": "Text", "text": "Score : 1250", "alignment": "Left", "bold": true } ] },
    { "name": "Pause", "components": [ { "type": "UIRect", "anchorMin": [0.1, 0.25], "anchorMax": [0.9, 0.75],
        "offsetMin": [0, 0], "offsetMax": [0, 0] }, { "type": "Image", "color": "#0d1324d9", "cornerRadius": 40 } ],
      "children": [
      { "name": "Title", "components": [ { "type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "position": [0, -40], "size": [0, 120] },
          { "type": "Text", "text": "Paused", "fontSize": 96, "bold": true } ] },
      { "name": "Resume", "components": [ { "type": "UIRect", "position": [0, 170], "size": [600, 140] },
          { "type": "Image", "cornerRadius": 28 }, { "type": "Button" } ],
        "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Resume" } ] } ] },
      { "name": "Retry", "components": [ { "type": "UIRect", "position": [0, 0], "size": [600, 140] },
          { "type": "Image", "cornerRadius": 28 }, { "type": "Button", "interactable": false } ],
        "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Retry" } ] } ] },
      { "name": "Music", "components": [ { "type": "UIRect", "position": [0, -170], "size": [600, 100] },
          { "type": "Slider", "minValue": -80, "maxValue": 0, "value": -20 } ] },
      { "name": "AutoFire", "components": [ { "type": "UIRect", "position": [0, -300], "size": [600, 120] },
          { "type": "Toggle", "isOn": true } ] } ] } ] },
  { "name": "EventSystem", "components": [ { "type": "EventSystem", "firstSelected": { "object": "Canvas/Pause/Resume" } } ] }
] })";

constexpr int Width = 270, Height = 480;
const Render::Rgba8 Backdrop{10, 12, 22, 255};

bool LoadPng(const std::string& path, Render::PixelBuffer& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out = Render::PixelBuffer(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(reinterpret_cast<std::uint8_t*>(out.Data()) + y * out.PitchBytes(),
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch, out.PitchBytes());
    SDL_FreeSurface(rgba);
    return true;
}

int ChannelDistance(Render::Rgba8 a, Render::Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class CanvasPicture : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Graphics::SetScreenSize(Width, Height);
        renderer = Render::SdlRenderer::CreateOffscreen(Width, Height);
        ASSERT_NE(renderer, nullptr);
        Testing::BuildScene(ScreenScene);
        Frame();
        Render::DrawList list;
        list.SetCamera(Render::CameraGeometry(5, {0, 0}, Width, Height));
        list.SetBackground({Backdrop.r / 255.0f, Backdrop.g / 255.0f, Backdrop.b / 255.0f, 1});
        Canvas::DrawAll(list);
        renderer->Render(list);
        ASSERT_TRUE(renderer->ReadPixels(picture));
    }
    std::unique_ptr<Render::SdlRenderer> renderer;
    Render::PixelBuffer picture;
};

TEST_F(CanvasPicture, MatchesTheReferencePicture) {
    const std::string reference = ORVANE_SOURCE_DIR "/tests/fixtures/ui/pause_screen.png";
    Render::PixelBuffer expected;
    if (!LoadPng(reference, expected)) {
        renderer->SaveScreenshot("pause_screen.png");
        FAIL() << "no reference picture at " << reference << "; this run's picture is pause_screen.png in "
               << std::filesystem::current_path();
    }
    ASSERT_EQ(expected.Width(), Width);
    ASSERT_EQ(expected.Height(), Height);
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            differing += ChannelDistance(picture.At(x, y), expected.At(x, y)) > 48 ? 1 : 0;
    EXPECT_LT(differing, Width * Height / 100) << "pixels that differ clearly from the reference";
}

// Independent of the reference: the parts of the screen are where the layout puts them, in the theme's
// colours. At 270 x 480 a canvas unit is a quarter pixel.
TEST_F(CanvasPicture, DrawsEachPartInPlace) {
    auto near = [](Render::Rgba8 a, Color c, int tolerance) {
        Render::Rgba8 want{static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                           static_cast<std::uint8_t>(c.b * 255), 255};
        return ChannelDistance(a, want) <= tolerance;
    };
    EXPECT_TRUE(
        near(picture.At(2, 2), Color{Backdrop.r / 255.0f, Backdrop.g / 255.0f, Backdrop.b / 255.0f}, 2));
    // The focused Resume button (x 60..210): its focus ring just outside its left edge, its face inside.
    Render::Rgba8 ring = picture.At(59, 198);
    // The ring is a pixel and a half wide, so it is blended: far bluer than the button's face, not exact.
    EXPECT_GT(ring.b - ring.r, 90) << int(ring.r) << "," << int(ring.g) << "," << int(ring.b);
    EXPECT_TRUE(near(picture.At(70, 190), UI::Theme::SurfaceFocused, 8));
    // The slider's fill runs in the accent colour to three quarters of its track.
    EXPECT_TRUE(near(picture.At(100, 282), UI::Theme::Accent, 24));
    EXPECT_FALSE(near(picture.At(195, 282), UI::Theme::Accent, 60));
    // The panel's translucent face darkens nothing much but is not the backdrop's colour beside it.
    EXPECT_GT(ChannelDistance(picture.At(40, 300), picture.At(10, 300)), 0);
}

} // namespace
