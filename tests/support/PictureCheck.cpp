/*
 * Renders the interface into an offscreen buffer, loads the kept PNG as RGBA and counts pixels
 * over both. Screen size and canvases come from the engine's shared state, so a caller sets the
 * size and runs its frames first. A failed load or a size mismatch ends the check before pixels
 * are compared.
 */
#include "support/PictureCheck.h"

#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Testing {
namespace {

bool LoadPng(const std::string& path, Engine::Render::PixelBuffer& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out = Engine::Render::PixelBuffer(rgba->w, rgba->h);
    // Row by row, since the surface may pad its rows to a wider pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(reinterpret_cast<std::uint8_t*>(out.Data()) + y * out.PitchBytes(),
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch, out.PitchBytes());
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

void ExpectInterfaceLooksAsKept(const std::string& name) {
    const int width = Engine::Graphics::ScreenWidth(), height = Engine::Graphics::ScreenHeight();
    auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(width, height);
    ASSERT_NE(renderer, nullptr);
    Engine::Render::DrawList list;
    list.SetCamera(Engine::Render::CameraGeometry(5, {0, 0}, width, height));
    list.SetBackground({0.04f, 0.05f, 0.09f, 1});
    Engine::Canvas::DrawAll(list);
    renderer->Render(list);
    Engine::Render::PixelBuffer picture;
    ASSERT_TRUE(renderer->ReadPixels(picture));
    const std::string reference = ORVANE_SOURCE_DIR "/tests/fixtures/ui/" + name + ".png";
    Engine::Render::PixelBuffer expected;
    if (!LoadPng(reference, expected)) {
        renderer->SaveScreenshot(name + ".png");
        FAIL() << "no reference picture at " << reference << "; this run's picture is " << name << ".png in "
               << std::filesystem::current_path();
    }
    // Equal sizes let one x, y index both buffers below; a mismatch returns from here only, and
    // the calling test runs on.
    ASSERT_EQ(expected.Width(), width) << name;
    ASSERT_EQ(expected.Height(), height) << name;
    int differing = 0, lit = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto a = picture.At(x, y), b = expected.At(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            // The largest channel gap decides: 48 still passes, 49 counts.
            differing += d > 48 ? 1 : 0;
            // The backdrop's channels sum to about 46, well under 120, so bare background is not
            // lit.
            lit += (a.r + a.g + a.b) > 120 ? 1 : 0;
        }
    // At 270 by 480 (129600 pixels), 1296 differing pixels already fail, and at least 649 must be
    // lit.
    if (differing >= width * height / 100) renderer->SaveScreenshot(name + ".png");
    EXPECT_LT(differing, width * height / 100) << name << ": pixels that differ clearly from the reference";
    EXPECT_GT(lit, width * height / 200) << name << ": the screen came out blank";
}

} // namespace Testing
