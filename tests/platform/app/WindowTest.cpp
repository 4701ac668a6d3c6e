// A desktop window opened in two halves: made on a thread of its own while the caller builds its scene, or
// on the caller's, it shows the same first frame, keeps the screen size asked for until it is made, and
// closes cleanly while still being made. Run under the dummy video driver.
#include "platform/app/Window.h"

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "support/TestWorld.h"

#include <SDL.h>

#include <string>

using namespace Engine;
using Background = Render::WindowSettings::Background;

namespace {

constexpr int Width = 160, Height = 120;
const std::string Landscape = "LandscapeLeft LandscapeRight";

Render::WindowSettings Settings(Background background) {
    Render::WindowSettings settings;
    settings.width = Width;
    settings.height = Height;
    settings.accelerated = false; // the dummy driver draws in software only
    settings.vsync = false;
    settings.background = background;
    return settings;
}

// A camera that clears to a colour of its own and a canvas with a filled panel in its lower-left quarter.
const char* const Scene = R"({ "objects": [
  { "name": "Main Camera", "components": [ { "type": "Camera", "backgroundColor": "#30a050" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Panel", "components": [
      { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "offsetMin": [0, 0],
        "offsetMax": [0, 0] },
      { "type": "Image", "color": "#c02040" } ] } ] } ] })";

class WindowOpening : public Testing::WorldTest {
protected:
    void TearDown() override {
        Screen::ResetOrientations();
        Graphics::SetScreenSize(Graphics::DefaultHeadlessWidth, Graphics::DefaultHeadlessHeight);
        Input::Instance().SetScreenSize(Graphics::DefaultHeadlessWidth, Graphics::DefaultHeadlessHeight);
        Testing::WorldTest::TearDown();
    }

    // Opens, builds the scene while the window is made, plays one frame as the game's loop does and returns
    // the frame it showed.
    Render::PixelBuffer FirstFrame(Background background) {
        Window window;
        EXPECT_TRUE(window.BeginOpenDesktop(Settings(background)));
        EXPECT_TRUE(window.IsOpen());
        EXPECT_TRUE(window.IsDesktop());
        EXPECT_EQ(Graphics::ScreenWidth(), Width);
        EXPECT_EQ(Graphics::ScreenHeight(), Height);
        window.KeepLastFrame(true); // asked for before the window may exist
        Testing::BuildScene(Scene);
        // SDL's hints are the opening thread's to read until the window is made.
        Screen::AutorotateLandscapeOnly();
        const char* hint = SDL_GetHint(SDL_HINT_ORIENTATIONS);
        EXPECT_EQ(std::string(hint ? hint : ""), background == Background::Always ? "" : Landscape);
        Input& input = Input::Instance();
        input.BeginFeed();
        window.PumpEvents(input); // nothing to pump while the window is being made
        input.EndFeed(1 / 60.0f);
        Testing::RunFrames(1);
        window.Draw();
        EXPECT_FALSE(window.OpeningFailed());
        hint = SDL_GetHint(SDL_HINT_ORIENTATIONS);
        EXPECT_EQ(std::string(hint ? hint : ""), Landscape);
        Screen::ResetOrientations();
        EXPECT_NE(window.GetRenderer(), nullptr);
        Render::PixelBuffer shown;
        if (Render::Renderer* renderer = window.GetRenderer()) {
            EXPECT_EQ(renderer->Width(), Width);
            EXPECT_EQ(renderer->Height(), Height);
            EXPECT_TRUE(renderer->ReadPixels(shown)) << "the kept last frame";
        }
        // The next frame pumps events (and starts pads) as any window does.
        input.BeginFeed();
        window.PumpEvents(input);
        input.EndFeed(1 / 60.0f);
        EXPECT_FALSE(window.CloseRequested());
        return shown;
    }
};

TEST_F(WindowOpening, MadeInTheBackgroundShowsTheSameFirstFrameAsMadeHere) {
    const Render::PixelBuffer here = FirstFrame(Background::Never);
    Testing::ResetWorld();
    const Render::PixelBuffer background = FirstFrame(Background::Always);
    ASSERT_EQ(here.Width(), Width);
    ASSERT_EQ(here.Height(), Height);
    ASSERT_EQ(background.Width(), Width);
    ASSERT_EQ(background.Height(), Height);
    // The picture holds both the camera's colour (top right) and the panel's (bottom left).
    EXPECT_EQ(here.At(Width * 3 / 4, Height / 4), (Render::Rgba8{0x30, 0xa0, 0x50, 255}));
    EXPECT_EQ(here.At(Width / 4, Height * 3 / 4), (Render::Rgba8{0xc0, 0x20, 0x40, 255}));
    int differing = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            differing += here.At(x, y) == background.At(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(WindowOpening, ClosesWhileStillBeingMadeAndOpensAgain) {
    for (Background background : {Background::Always, Background::Never}) {
        SCOPED_TRACE(background == Background::Always ? "in the background" : "here");
        Window window;
        ASSERT_TRUE(window.BeginOpenDesktop(Settings(background)));
        window.Close();
        EXPECT_FALSE(window.IsOpen());
        EXPECT_FALSE(window.IsDesktop());
        EXPECT_FALSE(window.OpeningFailed());
        ASSERT_TRUE(window.BeginOpenDesktop(Settings(background)));
        window.Draw();
        EXPECT_NE(window.GetRenderer(), nullptr);
        EXPECT_TRUE(window.IsOpen());
    }
}

} // namespace
