#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"
#include <unistd.h>

using namespace Engine;
using namespace Engine::Render;

namespace {

// The world size is independent of the pixel count, and the pivot at (0.5, 0.5) puts the sprite's
// centre on its position.
std::unique_ptr<Sprite> Solid(Rgba8 colour, Vector2 size, int pixels = 32) {
    PixelBuffer px(pixels, pixels);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
            px.Set(x, y, colour);
    return std::make_unique<Sprite>("test/solid", std::move(px), size, Vector2{0.5f, 0.5f});
}

constexpr Rgba8 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, Green{0, 255, 0, 255}, White{255, 255, 255, 255};
// Must equal the background set in SetUp, since tests compare with it exactly. Dividing the same
// bytes by 255 there makes the colour convert back to them.
constexpr Rgba8 Ground{20, 24, 40, 255};

// A 200 x 200 offscreen target looking at the origin, 20 pixels per world unit: world (0, 0) is pixel
// (100, 100) and world y = +1 is 20 pixels higher up the picture.
class OffscreenFrame : public ::testing::Test {
protected:
    // The fatal check stops a test from running with a null renderer.
    void SetUp() override {
        Log::Clear();
        renderer = SdlRenderer::CreateOffscreen(200, 200);
        ASSERT_NE(renderer, nullptr);
        frame.SetCamera(CameraGeometry(5, {0, 0}, 200, 200));
        frame.SetBackground({20 / 255.0f, 24 / 255.0f, 40 / 255.0f, 1});
    }

    // Renders the frame anew and captures it before sampling, so tests call it once and use Read
    // for further points. Calls with (0, 0) are made just for the capture. A failed read gives an
    // all-zero pixel.
    Rgba8 Pixel(int x, int y) {
        renderer->Render(frame);
        if (!renderer->ReadPixels(pixels)) return {};
        return pixels.At(x, y);
    }
    // Samples the last capture without rendering; it needs an earlier successful capture, because
    // the buffer starts out empty.
    Rgba8 Read(int x, int y) const { return pixels.At(x, y); }

    std::unique_ptr<SdlRenderer> renderer;
    DrawList frame;
    PixelBuffer pixels;
};

TEST_F(OffscreenFrame, SpritesLandWhereTheCameraPutsThemFarthestFirst) {
    auto red = Solid(Red, {2, 2});
    auto blue = Solid(Blue, {2, 2});
    auto green = Solid(Green, {2, 2});
    // Added nearest first: the order of drawing must come from depth, not from the list.
    frame.Add({.sprite = blue.get(), .position = {1.5f, 0.5f}, .depth = -5});
    frame.Add({.sprite = red.get(), .position = {0, 0}, .depth = 0});
    // Same depth as red, higher order: drawn over red.
    frame.Add({.sprite = green.get(), .position = {0, -1.5f}, .depth = 0, .order = 1});
    // Red covers pixels 80 to 120 on both axes. Blue, centred on (1.5, 0.5), covers columns 110 to
    // 150 and rows 70 to 110, so (115, 95) lies in both.
    EXPECT_EQ(Pixel(115, 95), Blue);   // red and blue overlap; blue is nearer
    EXPECT_EQ(Read(85, 95), Red);      // red alone
    EXPECT_EQ(Read(119, 119), Green);  // red and green overlap; green has the higher order
    EXPECT_EQ(Read(140, 75), Blue);    // blue alone
    EXPECT_EQ(Read(150, 100), Ground); // first column right of blue's edge at x = 2.5
    EXPECT_EQ(Read(149, 100), Blue);
    EXPECT_EQ(Read(100, 60), Ground); // above everything
    EXPECT_EQ(renderer->Stats().spritesDrawn, 3);
}

TEST_F(OffscreenFrame, TintFlipAndRotationShapeTheQuad) {
    // Left half green, right half white.
    PixelBuffer px(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            px.Set(x, y, x < 16 ? Green : White);
    Sprite halves("test/halves", std::move(px), {4, 2}, {0.5f, 0.5f});

    // Each quad is 80 x 40 pixels and the centres are 50 rows apart, so the three do not touch and
    // can be sampled from one capture.
    frame.Add({.sprite = &halves, .position = {0, 2.5f}});
    frame.Add({.sprite = &halves, .position = {0, 0}, .flipX = true});
    frame.Add({.sprite = &halves, .position = {0, -2.5f}, .tint = {1, 0, 0, 1}});
    Pixel(0, 0);
    EXPECT_EQ(Read(70, 50), Green);
    EXPECT_EQ(Read(130, 50), White);
    EXPECT_EQ(Read(70, 100), White);
    EXPECT_EQ(Read(130, 100), Green);
    EXPECT_EQ(Read(130, 150), Red); // white times a red tint
    // The tint multiplies each channel: green times red leaves black, still opaque.
    EXPECT_EQ(Read(70, 150), (Rgba8{0, 0, 0, 255}));

    // Empties the list so the three quads above cannot show through; the later samples still find
    // the ground colour, so the background survives the clearing.
    frame.Clear();
    // Scaled to 6 x 1, then a quarter turn counter-clockwise: 1 wide, 6 tall, the left (green) half at the
    // bottom.
    frame.Add({.sprite = &halves, .position = {0, 0}, .rotation = 90, .scale = {1.5f, 0.5f}});
    Pixel(0, 0);
    EXPECT_EQ(Read(100, 140), Green);  // world y -2
    EXPECT_EQ(Read(100, 60), White);   // world y +2
    EXPECT_EQ(Read(115, 100), Ground); // half width 0.5 after the quarter turn: x 0.75 is outside
}

TEST_F(OffscreenFrame, ThousandsOfOneSpriteCostOneDrawCall) {
    auto bullet = Solid(White, {0.2f, 0.2f});
    auto other = Solid(Red, {0.2f, 0.2f});
    // A grid of 100 columns and 50 rows, from -4.5 to about 4.4, which stays inside the view of -5
    // to 5, so none is culled.
    for (int i = 0; i < 5000; ++i)
        frame.Add(
            {.sprite = bullet.get(), .position = {-4.5f + (i % 100) * 0.09f, -4.5f + (i / 100) * 0.18f}});
    frame.Add({.sprite = other.get(), .position = {50, 50}}); // far outside the view
    renderer->Render(frame);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().spritesDrawn, 5000);
    // The sprite outside is dropped before it costs anything: it adds neither a draw call nor a
    // texture.
    EXPECT_EQ(renderer->Stats().spritesCulled, 1);
    EXPECT_EQ(renderer->Stats().texturesCreated, 1);
    renderer->Render(frame);
    EXPECT_EQ(renderer->Stats().texturesCreated, 1); // made once, then reused
}

TEST_F(OffscreenFrame, LetterboxBarsFrameTheWorldStrip) {
    // Replaces the fixture's square target, so the camera has to be rebuilt for 400 x 200 as well.
    renderer = SdlRenderer::CreateOffscreen(400, 200);
    CameraGeometry camera(5, {0, 0}, 400, 200);
    // The target's aspect is 2, so the strip takes 0.5 / 2 = 0.25 of the width, columns 150 to
    // 249.
    camera.SetViewport(CameraGeometry::FitAspect(0.5f, 400, 200)); // a 100-pixel strip in the middle
    frame.SetCamera(camera);
    frame.SetBarColor({0, 0, 0, 1});
    auto wide = Solid(Red, {20, 2});
    frame.Add({.sprite = wide.get()});
    Pixel(0, 0);
    EXPECT_EQ(Read(149, 100), (Rgba8{0, 0, 0, 255})); // bar, even though the sprite is wider than the view
    EXPECT_EQ(Read(150, 100), Red);
    EXPECT_EQ(Read(249, 100), Red);
    EXPECT_EQ(Read(250, 100), (Rgba8{0, 0, 0, 255}));
    // Above the sprite but inside the strip: the background colour fills the strip, while the bars
    // keep their own colour.
    EXPECT_EQ(Read(200, 10), Ground);
}

// Scrolling backgrounds are opaque tiles laid edge to edge and moved by fractions of a pixel each frame:
// wherever the shared edge falls, every pixel row (or column) across it is covered by one tile or the
// other, never left showing the background between them.
TEST_F(OffscreenFrame, TilesLaidEdgeToEdgeLeaveNoGapAtAnyOffset) {
    auto tile = Solid(Red, {4, 2});
    auto wide = Solid(Red, {2, 4});
    for (int step = 0; step < 200; ++step) {
        const float shift = step * 0.0137f; // sweeps the edge across several pixels in uneven steps
        frame.Clear();
        frame.SetCamera(CameraGeometry(5, {0, 0}, 200, 200));
        frame.SetBackground({20 / 255.0f, 24 / 255.0f, 40 / 255.0f, 1});
        // A column of tiles and a row of tiles, as a vertical and a horizontal level lay them.
        for (int i = 0; i < 3; ++i) {
            frame.Add({.sprite = tile.get(), .position = {-2.5f, -2.0f + 2.0f * i - shift}});
            frame.Add({.sprite = wide.get(), .position = {0.5f + 2.0f * i - shift, 0}});
        }
        Pixel(0, 0);
        for (int y = 100; y < 140; ++y) // world y from 0 down to -2, inside the column at every shift
            ASSERT_EQ(Read(50, y), Red) << "a gap in the column at row " << y << ", shift " << shift;
        for (int x = 120; x < 150; ++x) // world x from 1 to 2.5, inside the row at every shift
            ASSERT_EQ(Read(x, 100), Red) << "a gap in the row at column " << x << ", shift " << shift;
    }
}

TEST_F(OffscreenFrame, InterfaceShapesImagesAndClipsDrawOverTheWorld) {
    auto red = Solid(Red, {10, 10});
    frame.Add({.sprite = red.get()}); // fills the whole view
    frame.FillRoundedRect({10, 10, 80, 40}, 12, {0, 0, 1, 1});
    frame.OutlineRoundedRect({110, 10, 80, 40}, 6, 4, {1, 1, 1, 1});
    auto green = Solid(Green, {1, 1});
    frame.PushClip({0, 100, 100, 100});
    // Leaves columns 10 to 39 of the image, which itself runs to 70; hence green at 25 and red at
    // 55.
    frame.PushClip({10, 120, 30, 60}); // nested: the inner clip wins where it is smaller
    frame.Image(green.get(), {10, 120, 60, 60});
    frame.PopClip();
    frame.Image(green.get(), {80, 120, 60, 20}); // back under the outer clip, which ends at x = 100
    frame.PopClip();
    // Queued after both clips are popped, as it lies outside them. The tint leaves green unchanged
    // at half alpha, and over red that gives about (128, 128, 0).
    frame.Image(green.get(), {150, 150, 20, 20}, {1, 1, 0, 0.5f}); // half-transparent
    Pixel(0, 0);
    EXPECT_EQ(Read(50, 30), Blue);
    // The corner's circle is centred on (22, 22). This pixel's centre is about 14.8 away, beyond
    // the radius of 12.
    EXPECT_EQ(Read(11, 11), Red);  // cut off by the 12-pixel corner radius
    EXPECT_EQ(Read(11, 30), Blue); // straight edge: full inside, blended across the edge, untouched outside
    EXPECT_EQ(Read(8, 30), Red);
    // The edge at x = 10 may be softened over the columns on both sides, so the pair is summed
    // instead of fixing one exact blend.
    EXPECT_GT(Read(9, 30).b + Read(10, 30).b, 200);
    EXPECT_GT(Read(9, 30).r + Read(10, 30).r, 100);
    EXPECT_EQ(Read(150, 30), Red); // inside the outline
    EXPECT_EQ(Read(111, 30), White);
    EXPECT_EQ(Read(188, 30), White);
    EXPECT_EQ(Read(25, 150), Green);
    EXPECT_EQ(Read(55, 150), Red);
    EXPECT_EQ(Read(90, 130), Green);
    EXPECT_EQ(Read(110, 130), Red);
    Rgba8 mixed = Read(160, 160);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_EQ(mixed.b, 0);
}

TEST_F(OffscreenFrame, TextIsDrawnAlignedAndRenderedOncePerString) {
    Vector2 size = renderer->MeasureText("SCORE 1200", 20);
    EXPECT_GT(size.x, 60);
    EXPECT_LT(size.x, 160);
    EXPECT_GE(size.y, 20);
    EXPECT_GT(renderer->MeasureText("SCORE 1200", 20, true).x, size.x);
    // Doubling the size should nearly double the width; 1.8 leaves room for rounding and hinting.
    EXPECT_GT(renderer->MeasureText("SCORE 1200", 40).x, size.x * 1.8f);

    const Rect box{0, 20, 200, 40};
    frame.Text("SCORE 1200", box, 20, {1, 1, 0, 1}, true, TextAlign::Right, VerticalAlign::Middle);
    // Ten renders of an unchanged string must rasterize it just once.
    for (int i = 0; i < 10; ++i)
        renderer->Render(frame);
    EXPECT_EQ(renderer->RenderedTextCount(), 1u);
    ASSERT_TRUE(renderer->ReadPixels(pixels));
    // The bounds start inverted, so the first ink pixel sets both of them.
    int inkLeft = 200, inkRight = -1, yellow = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            Rgba8 p = pixels.At(x, y);
            if (p == Ground) continue;
            // Any pixel that differs from the ground counts as ink, so this also shows that no
            // glyph spills out of the box.
            EXPECT_TRUE(box.Contains({static_cast<float>(x), static_cast<float>(y)})) << x << "," << y;
            EXPECT_LE(p.b, Ground.b); // yellow ink over the ground never adds blue
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
            yellow += p.r > 240 && p.g > 240;
        }
    }
    EXPECT_GT(yellow, 50);
    EXPECT_GE(inkRight, 195); // right-aligned
    // The size was measured in regular weight while the text is bold, so 5% is added to the width
    // and 12 pixels are allowed on top.
    EXPECT_NEAR(inkLeft, 200 - size.x * 1.05f, 12);

    frame.Clear();
    frame.Text("SCORE 1250", box, 20, {1, 1, 1, 1});
    renderer->Render(frame);
    EXPECT_EQ(renderer->RenderedTextCount(), 2u);
    // The first string is no longer drawn but has not been idle long enough to be dropped.
    EXPECT_EQ(renderer->CachedTextCount(), 2u);
}

TEST_F(OffscreenFrame, UnusedStringsAreEvicted) {
    for (int i = 0; i < 300; ++i) {
        frame.Clear();
        // A new string each frame would make the cache grow without end if its capacity were not
        // enforced.
        frame.Text("Score " + std::to_string(i), {0, 0, 200, 30}, 16, {1, 1, 1, 1});
        renderer->Render(frame);
    }
    EXPECT_LE(renderer->CachedTextCount(), TextCache::Capacity);
    frame.Clear();
    frame.Text("Paused", {0, 0, 200, 30}, 16, {1, 1, 1, 1});
    // Runs past the idle limit with some frames to spare, so that the old scores expire while the
    // string in use stays.
    for (std::uint64_t i = 0; i < TextCache::MaxIdleFrames + 61; ++i)
        renderer->Render(frame);
    EXPECT_EQ(renderer->CachedTextCount(), 1u);
    // 300 scores plus one: the string drawn on each frame was never dropped and rendered again.
    EXPECT_EQ(renderer->RenderedTextCount(), 301u);
}

TEST_F(OffscreenFrame, ScreenshotIsThePngOfTheLastFrame) {
    auto red = Solid(Red, {2, 2});
    frame.Add({.sprite = red.get(), .position = {-2, 2}});
    frame.Text("Orvane", {0, 150, 200, 50}, 24, {1, 1, 1, 1}, true, TextAlign::Center, VerticalAlign::Middle);
    std::string path = (std::filesystem::path(::testing::TempDir()) /
                        ("orvane_render_shot_" + std::to_string(::getpid()) + ".png"))
                           .string();
    std::remove(path.c_str());
    EXPECT_FALSE(renderer->SaveScreenshot(path)); // nothing rendered yet
    EXPECT_TRUE(Log::Contains("Renderer: no frame to save as"));
    renderer->Render(frame);
    renderer->Present();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    ASSERT_TRUE(renderer->ReadPixels(pixels));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 200);
    ASSERT_EQ(rgba->h, 200);
    int differing = 0;
    for (int y = 0; y < 200; ++y) {
        const auto* row =
            static_cast<const Rgba8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * (rgba->pitch / 4);
        for (int x = 0; x < 200; ++x)
            differing += !(row[x] == pixels.At(x, y));
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(pixels.At(60, 60), Red);
    SDL_FreeSurface(rgba);
    std::remove(path.c_str());
}

TEST(SdlRendererWindow, OpensUnderTheDummyDriverAndSavesBeforePresentOrWhenKept) {
    Log::Clear();
    WindowSettings settings;
    settings.width = 120;
    settings.height = 80;
    auto window = SdlRenderer::OpenWindow(settings);
    ASSERT_NE(window, nullptr) << (Log::Lines().empty() ? "" : Log::Lines()[0]);
    EXPECT_FALSE(window->IsOffscreen());
    EXPECT_EQ(window->Width(), 120);
    EXPECT_EQ(window->Height(), 80);
    DrawList frame;
    frame.SetCamera(CameraGeometry(5, {}, 120, 80));
    frame.SetBackground({0, 1, 0, 1});
    std::string path = (std::filesystem::path(::testing::TempDir()) /
                        ("orvane_window_shot_" + std::to_string(::getpid()) + ".png"))
                           .string();
    window->Render(frame);
    PixelBuffer px;
    ASSERT_TRUE(window->ReadPixels(px));
    EXPECT_EQ(px.At(60, 40), Green);
    EXPECT_TRUE(window->SaveScreenshot(path));
    window->Present();
    Log::Clear();
    EXPECT_FALSE(window->SaveScreenshot(path + ".late.png"));
    EXPECT_TRUE(Log::Contains("(save between Render and Present"));
    window->KeepLastFrame(true);
    window->Render(frame);
    window->Present();
    ASSERT_TRUE(window->ReadPixels(px));
    EXPECT_EQ(px.At(60, 40), Green);
    EXPECT_TRUE(window->SaveScreenshot(path));

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    EXPECT_TRUE(window->HandleEvent(f11));
    SDL_Event plainEnter = f11;
    plainEnter.key.keysym.sym = SDLK_RETURN;
    EXPECT_FALSE(window->HandleEvent(plainEnter));
    SDL_Event altEnter = plainEnter;
    altEnter.key.keysym.mod = KMOD_LALT;
    EXPECT_TRUE(window->HandleEvent(altEnter));
    SDL_Event held = altEnter;
    held.key.repeat = 1; // a held key must not flip the window back and forth
    EXPECT_FALSE(window->HandleEvent(held));
    std::remove(path.c_str());
}

TEST(NullRenderer, DrawsNothingButMeasuresLikeTheRealOne) {
    Log::Clear();
    NullRenderer null(300, 200);
    DrawList frame;
    null.Render(frame);
    PixelBuffer px;
    EXPECT_FALSE(null.ReadPixels(px));
    EXPECT_FALSE(null.SaveScreenshot("unused.png"));
    // The failed read and the failed save together log exactly one line.
    EXPECT_EQ(Log::Lines().size(), 1u);
    auto offscreen = SdlRenderer::CreateOffscreen(10, 10);
    ASSERT_NE(offscreen, nullptr);
    // Compared for exact equality, so a layout worked out without a display matches the one on
    // screen.
    EXPECT_EQ(null.MeasureText("Level 3", 18), offscreen->MeasureText("Level 3", 18));
    EXPECT_GT(null.MeasureText("Level 3", 18).x, 0);
}

} // namespace
