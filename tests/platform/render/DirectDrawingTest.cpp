// Direct drawing into an offscreen target's pixels against SDL's own geometry path: the same frame drawn
// both ways comes out the same, for every kind of sprite and interface shape, and the same for any number
// of drawing threads.
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/SoftwareRaster.h"
#include "platform/render/Sprite.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

// Colour gradients with an opaque middle, a half-transparent ring and clear corners, so that copies,
// blends and skipped texels all show.
std::unique_ptr<Sprite> Patterned(int size, Vector2 worldSize) {
    PixelBuffer px(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const auto alpha = static_cast<std::uint8_t>(r < 0.3f    ? 255
                                                         : r < 0.45f ? 140
                                                         : r < 0.5f  ? 40
                                                                     : 0);
            px.Set(x, y,
                   {static_cast<std::uint8_t>(x * 255 / size), static_cast<std::uint8_t>(y * 255 / size),
                    static_cast<std::uint8_t>((x + y) * 127 / size), alpha});
        }
    return std::make_unique<Sprite>("test/patterned", std::move(px), worldSize, Vector2{0.5f, 0.4f});
}

std::unique_ptr<Sprite> Opaque(int width, int height, Vector2 worldSize) {
    PixelBuffer px(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px.Set(x, y,
                   {static_cast<std::uint8_t>(40 + (x * 7) % 200),
                    static_cast<std::uint8_t>(30 + (y * 5) % 180),
                    static_cast<std::uint8_t>(90 + ((x ^ y) & 63)), 255});
    return std::make_unique<Sprite>("test/opaque", std::move(px), worldSize, Vector2{0.5f, 0.5f});
}

struct Scene {
    std::unique_ptr<Sprite> ball = Patterned(40, {2, 2});
    std::unique_ptr<Sprite> small = Patterned(16, {0.8f, 0.8f});
    std::unique_ptr<Sprite> layer = Opaque(60, 120, {12, 24});
    DrawList list;

    void Fill(int width, int height) {
        list.Clear();
        list.SetCamera(CameraGeometry(5, {0.3f, -0.2f}, width, height));
        list.SetBackground({0.1f, 0.12f, 0.2f, 1});
        list.SetBarColor({0.02f, 0.02f, 0.03f, 1});
        // An opaque layer larger than the view (scaled, cut by the edges), then sprites of every kind.
        list.Add({layer.get(), {0.5f, 1.3f}, 0, {1.1f, 1.0f}, Color::White(), false, false, 10, 0, false});
        struct Case {
            Vector2 at;
            float rotation;
            Vector2 scale;
            Color tint;
            bool flipX, additive;
        };
        const Case cases[] = {
            {{-3, 3}, 0, {1, 1}, Color::White(), false, false},                   // upright, at its size
            {{-1, 3}, 0, {1.37f, 0.8f}, Color::White(), false, false},            // upright, stretched
            {{1.5f, 3}, 33, {1, 1}, Color::White(), false, false},                // rotated
            {{3.5f, 2.5f}, -71, {0.6f, 1.4f}, {1, 0.5f, 0.25f, 1}, false, false}, // rotated, scaled, tinted
            {{-3, 0}, 0, {1, 1}, {1, 1, 1, 0.5f}, false, false},                  // half transparent
            {{-1, 0}, 0, {1.2f, 1.2f}, {0.3f, 0.9f, 1, 0.7f}, false, false},      // tinted and stretched
            {{1, 0}, 12, {1, 1}, Color::White(), false, true},                    // additive glow
            {{3, 0}, 0, {1, 1}, {1, 1, 1, 1}, false, true},                       // additive, upright
            {{-2, -3}, 0, {1, 1}, Color::White(), true, false},                   // mirrored
            {{4.6f, -3}, 180, {1, 1}, Color::White(), false, false},          // half a turn, cut by the edge
            {{0.5f, -3}, 90, {2, 2}, {0.8f, 0.8f, 0.8f, 0.9f}, false, false}, // a quarter turn
        };
        int order = 0;
        for (const Case& c : cases)
            list.Add({ball.get(), c.at, c.rotation, c.scale, c.tint, c.flipX, false, 0, order++, c.additive});
        for (int i = 0; i < 60; ++i) // a ring of small rotating bullets
            list.Add({small.get(),
                      {2.5f * std::cos(i * 0.3f), -1.5f + 1.2f * std::sin(i * 0.3f)},
                      i * 17.0f,
                      {1, 1},
                      Color::White(),
                      false,
                      false,
                      -1,
                      0,
                      false});
        // Interface: panels, outlines, text, a clipped group, images.
        list.FillRoundedRect({10, 10, 120, 40}, 12, {0.1f, 0.15f, 0.3f, 0.85f});
        list.OutlineRoundedRect({10, 10, 120, 40}, 12, 2, {0.3f, 0.8f, 1, 0.6f});
        list.OutlineRoundedRect({20.5f, 60.25f, 80, 30}, 6, 0.5f, {1, 1, 1, 1});
        list.FillRoundedRect({150, 12, 30, 30}, 15, {1, 0.4f, 0.5f, 0.4f});
        list.FillRoundedRect({140, 60, 40, 20}, 0, {0.2f, 1, 0.4f, 0.7f});
        list.Text("Score 1234", {12, 14, 110, 30}, 20, {1, 0.85f, 0.3f, 1}, true, TextAlign::Center,
                  VerticalAlign::Middle);
        list.PushClip({30, 100, 60, 30});
        list.FillRoundedRect({10, 90, 120, 60}, 8, {0.9f, 0.8f, 0.2f, 1});
        list.Image(ball.get(), {40, 95, 40, 40});
        list.Text("cut by the clip", {20, 105, 120, 20}, 16, {0.2f, 0.2f, 0.3f, 0.8f});
        list.PopClip();
        list.Image(small.get(), {150.5f, 100, 30, 30}, {1, 1, 1, 0.6f});
    }
};

PixelBuffer Draw(Scene& scene, int width, int height, bool direct, int threads) {
    auto renderer = SdlRenderer::CreateOffscreen(width, height);
    EXPECT_NE(renderer, nullptr);
    if (!renderer) return {};
    renderer->SetDirectDrawing(direct);
    renderer->SetDrawThreads(threads);
    EXPECT_EQ(renderer->DirectDrawing(), direct);
    scene.Fill(width, height);
    renderer->Render(scene.list);
    PixelBuffer out;
    EXPECT_TRUE(renderer->ReadPixels(out));
    return out;
}

struct Difference {
    int largest = 0;
    int over2 = 0; // pixels with a channel off by more than 2
};

Difference Compare(const PixelBuffer& a, const PixelBuffer& b) {
    Difference d;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba8 p = a.At(x, y), q = b.At(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largest = std::max(d.largest, most);
            d.over2 += most > 2 ? 1 : 0;
        }
    return d;
}

struct Size {
    int width, height;
};

class DirectDrawing : public ::testing::TestWithParam<Size> {};

TEST_P(DirectDrawing, MatchesSdlGeometryPath) {
    const Size size = GetParam();
    Scene scene;
    const PixelBuffer general = Draw(scene, size.width, size.height, false, 1);
    const PixelBuffer direct = Draw(scene, size.width, size.height, true, 1);
    ASSERT_EQ(general.Width(), direct.Width());
    ASSERT_EQ(general.Height(), direct.Height());
    // The picture is not blank: the scene's colours reach it.
    int lit = 0;
    for (int y = 0; y < direct.Height(); ++y)
        for (int x = 0; x < direct.Width(); ++x)
            lit += direct.At(x, y).r > 120 ? 1 : 0;
    EXPECT_GT(lit, size.width * size.height / 50);
    const Difference d = Compare(general, direct);
    EXPECT_LE(d.over2, size.width * size.height / 1000) << "pixels off by more than 2";
    EXPECT_LE(d.largest, 64);
}

TEST_P(DirectDrawing, IsTheSameForAnyNumberOfThreads) {
    const Size size = GetParam();
    Scene scene;
    const PixelBuffer one = Draw(scene, size.width, size.height, true, 1);
    for (int threads : {2, 3, 8}) {
        const PixelBuffer many = Draw(scene, size.width, size.height, true, threads);
        EXPECT_EQ(Compare(one, many).largest, 0) << threads << " threads";
    }
}

TEST(BandWorkers, RunEveryBandOnceForAnyNumberOfThreads) {
    for (int threads : {1, 2, 5}) {
        Raster::BandWorkers workers(threads);
        EXPECT_EQ(workers.Threads(), threads);
        for (int bands : {0, 1, 7, 100}) {
            std::vector<int> runs(static_cast<std::size_t>(bands), 0);
            for (int round = 0; round < 3; ++round) // the workers wake for each job
                workers.Run(
                    bands,
                    [](void* context, int band) {
                        ++(*static_cast<std::vector<int>*>(context))[static_cast<std::size_t>(band)];
                    },
                    &runs);
            for (int band = 0; band < bands; ++band)
                EXPECT_EQ(runs[static_cast<std::size_t>(band)], 3)
                    << threads << " threads, band " << band << " of " << bands;
        }
    }
}

// A stamp of a rotated quad, drawn where the quad is moved by whole pixels, makes exactly the pixels its
// two triangles make there: over and added, cut by a clip or not, turned, stretched and mirrored.
TEST(Stamp, DrawsWhatItsTwoTrianglesDraw) {
    const std::unique_ptr<Sprite> ball = Patterned(24, {1, 1});
    PixelBuffer premultiplied;
    Raster::Premultiply(ball->Pixels(0), premultiplied);
    const int texw = premultiplied.Width(), texh = premultiplied.Height();
    constexpr int size = 96;
    struct Case {
        float degrees, halfWidth, halfHeight, cx, cy;
        Raster::Blend blend;
        Raster::Box clip;
    };
    const Raster::Box whole{0, 0, size, size};
    const Case cases[] = {
        {33, 14, 14, 40.3f, 41.8f, Raster::Blend::Alpha, whole},
        {-71, 9, 20, 50.9f, 47.1f, Raster::Blend::Alpha, whole},
        {12, 14, 14, 45.5f, 44.5f, Raster::Blend::Add, whole},
        {90, 16, 16, 48, 48, Raster::Blend::Alpha, whole},
        {180, 12, 12, 47.7f, 46.2f, Raster::Blend::Alpha, whole},
        {200, -13, 13, 44.1f, 50.6f, Raster::Blend::Alpha, whole}, // mirrored
        {45, 15, 15, 40.2f, 40.6f, Raster::Blend::Alpha, {30, 25, 52, 60}},
        {117, 15, 10, 8.4f, 90.3f, Raster::Blend::Add, whole}, // cut by the target's corner
    };
    static constexpr float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    Raster::StampStore store;
    ASSERT_TRUE(store.Reserve(1 << 20));
    for (const Case& c : cases) {
        const float cs = std::cos(c.degrees * 3.14159265f / 180),
                    sn = std::sin(c.degrees * 3.14159265f / 180);
        const float lx[4] = {-c.halfWidth, c.halfWidth, c.halfWidth, -c.halfWidth};
        const float ly[4] = {-c.halfHeight, -c.halfHeight, c.halfHeight, c.halfHeight};
        Raster::Triangle quad[2];
        const int orders[2][3] = {{0, 1, 2}, {0, 2, 3}};
        for (int q = 0; q < 2; ++q)
            for (int i = 0; i < 3; ++i) {
                const int k = orders[q][i];
                quad[q].dx[i] = static_cast<int>(c.cx + lx[k] * cs - ly[k] * sn) * 2;
                quad[q].dy[i] = static_cast<int>(c.cy + lx[k] * sn + ly[k] * cs) * 2;
                quad[q].sx[i] = static_cast<int>(u[k] * static_cast<float>(texw));
                quad[q].sy[i] = static_cast<int>(v[k] * static_cast<float>(texh));
            }
        // A busy, half-transparent background, the same under both.
        PixelBuffer triangles(size, size), stamped(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Rgba8 p{static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2),
                              static_cast<std::uint8_t>((x * y) & 255), static_cast<std::uint8_t>(128 + x)};
                triangles.Set(x, y, p);
                stamped.Set(x, y, p);
            }
        const PixelBuffer before = triangles;
        const Raster::Target a{triangles.Data(), size, size, size}, b{stamped.Data(), size, size, size};
        for (const Raster::Triangle& t : quad) {
            Raster::TriangleSetup setup;
            if (Raster::SetUp(t, premultiplied.Data(), texw, {255, 255, 255, 255}, c.blend, c.clip, setup)) {
                setup.premultiplied = premultiplied.Data();
                Raster::Draw(a, setup, whole);
            }
        }
        Raster::Triangle moved[2] = {quad[0], quad[1]};
        for (Raster::Triangle& t : moved)
            for (int k = 0; k < 3; ++k) {
                t.dx[k] -= quad[0].dx[0];
                t.dy[k] -= quad[0].dy[0];
            }
        Raster::Stamp::Result result;
        const Raster::Stamp* stamp =
            Raster::Stamp::Build(moved[0], moved[1], premultiplied.Data(), texw, store, 0, result);
        ASSERT_NE(stamp, nullptr) << c.degrees << " degrees";
        EXPECT_EQ(result, Raster::Stamp::Result::Built);
        Raster::Copy copy{&stamp->Picture(),
                          quad[0].dx[0] / 2 + stamp->Left(),
                          quad[0].dy[0] / 2 + stamp->Top(),
                          {255, 255, 255, 255},
                          c.blend};
        copy.premultiplied = true;
        // Drawn in two bands, as the queue splits a frame.
        Raster::Draw(b, c.clip, copy, {0, 0, size, size / 2});
        Raster::Draw(b, c.clip, copy, {0, size / 2, size, size});
        int changed = 0, differ = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                changed += triangles.At(x, y) == before.At(x, y) ? 0 : 1;
                differ += triangles.At(x, y) == stamped.At(x, y) ? 0 : 1;
            }
        EXPECT_GT(changed, 50) << c.degrees << " degrees"; // the quad shows
        EXPECT_EQ(differ, 0) << c.degrees << " degrees";
        Raster::Stamp::Forget(stamp, store);
        EXPECT_EQ(store.BytesInUse(), 0u);
    }
}

// The scene and a crowd of bullets in a dozen turns (shapes met many times): enough rotated sprites for
// stamps, and for placing them on the drawing threads.
void FillCrowded(Scene& scene, int width, int height) {
    scene.Fill(width, height);
    for (int i = 0; i < 2400; ++i)
        scene.list.Add(
            {scene.small.get(),
             {-2.6f + 0.11f * static_cast<float>(i % 48), -4.4f + 0.18f * static_cast<float>(i / 48)},
             static_cast<float>(i % 12) * 30.0f + 7.0f,
             {1, 1},
             Color::White(),
             false,
             false,
             -2,
             i,
             i % 5 == 0});
}

// The renderer's stamps (rotated bullets drawn again at the same shape, once the screen is crowded with
// them) keep the picture: the first frame is drawn with triangles alone, the later ones from stamps, and
// all come out the same.
TEST(Stamp, CrowdedFramesStayTheSame) {
    Scene scene;
    constexpr int width = 200, height = 356;
    auto fill = [&] { FillCrowded(scene, width, height); };
    auto renderer = SdlRenderer::CreateOffscreen(width, height);
    ASSERT_NE(renderer, nullptr);
    renderer->SetDirectDrawing(true);
    PixelBuffer first, later;
    for (int frame = 0; frame < 4; ++frame) {
        fill();
        renderer->Render(scene.list);
        ASSERT_TRUE(renderer->ReadPixels(frame == 0 ? first : later));
    }
    EXPECT_EQ(Compare(first, later).largest, 0);
    // And the same as SDL draws it.
    auto general = SdlRenderer::CreateOffscreen(width, height);
    ASSERT_NE(general, nullptr);
    general->SetDirectDrawing(false);
    fill();
    general->Render(scene.list);
    PixelBuffer sdl;
    ASSERT_TRUE(general->ReadPixels(sdl));
    EXPECT_LE(Compare(sdl, later).over2, width * height / 1000);
}

// Crowded frames (sprites placed on the drawing threads, stamps found there) come out the same for any
// number of threads, frame after frame: the first with triangles, the later ones from stamps.
TEST(Stamp, CrowdedFramesAreTheSameForAnyNumberOfThreads) {
    Scene scene;
    constexpr int width = 180, height = 390;
    auto frames = [&](int threads) {
        auto renderer = SdlRenderer::CreateOffscreen(width, height);
        EXPECT_NE(renderer, nullptr);
        std::vector<PixelBuffer> out;
        if (!renderer) return out;
        renderer->SetDrawThreads(threads);
        for (int frame = 0; frame < 3; ++frame) {
            FillCrowded(scene, width, height);
            renderer->Render(scene.list);
            out.emplace_back();
            EXPECT_TRUE(renderer->ReadPixels(out.back()));
        }
        EXPECT_GT(renderer->StampBytes(), 0u) << threads << " threads"; // the later frames used stamps
        return out;
    };
    const std::vector<PixelBuffer> one = frames(1);
    ASSERT_EQ(one.size(), 3u);
    for (int threads : {2, 3, 8}) {
        const std::vector<PixelBuffer> many = frames(threads);
        ASSERT_EQ(many.size(), one.size());
        for (std::size_t f = 0; f < one.size(); ++f)
            EXPECT_EQ(Compare(one[f], many[f]).largest, 0) << threads << " threads, frame " << f;
    }
}

// Stamps not drawn for half a minute of frames are forgotten, and their memory goes back to the store.
TEST(Stamp, UnusedStampsAreForgotten) {
    Scene scene;
    constexpr int width = 200, height = 356;
    auto renderer = SdlRenderer::CreateOffscreen(width, height);
    ASSERT_NE(renderer, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        FillCrowded(scene, width, height);
        renderer->Render(scene.list);
    }
    ASSERT_GT(renderer->StampBytes(), 0u);
    DrawList empty;
    empty.SetCamera(CameraGeometry(5, {}, width, height));
    for (int frame = 0; frame < 1800; ++frame)
        renderer->Render(empty);
    EXPECT_GT(renderer->StampBytes(), 0u); // not yet half a minute
    for (int frame = 0; frame < 70; ++frame)
        renderer->Render(empty);
    EXPECT_EQ(renderer->StampBytes(), 0u);
}

// The store hands out blocks of at least the size asked, reuses given-back blocks of the same class, says
// when it is full, and is whole again once everything is given back.
TEST(StampStore, TakesGivesAndReusesBlocks) {
    Raster::StampStore store;
    EXPECT_EQ(store.Take(64), nullptr); // nothing reserved yet
    ASSERT_TRUE(store.Reserve(64 * 1024));
    struct Case {
        std::size_t bytes;
    };
    const Case cases[] = {{1}, {64}, {65}, {500}, {512}, {513}, {4000}, {9000}};
    std::vector<std::pair<void*, std::size_t>> taken;
    for (const Case& c : cases) {
        void* block = store.Take(c.bytes);
        ASSERT_NE(block, nullptr) << c.bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u) << c.bytes;
        std::memset(block, 0xAB, c.bytes);      // the whole block is the caller's
        for (const auto& [other, size] : taken) // and overlaps no other
            EXPECT_TRUE(static_cast<std::byte*>(block) + c.bytes <= other ||
                        static_cast<std::byte*>(other) + size <= block)
                << c.bytes << " and " << size;
        taken.emplace_back(block, c.bytes);
    }
    const std::size_t inUse = store.BytesInUse();
    EXPECT_GE(inUse, 1 + 64 + 65 + 500 + 512 + 513 + 4000 + 9000u);
    // A block given back is what the next block of its class comes from.
    store.Give(taken[6].first, taken[6].second);
    EXPECT_EQ(store.Take(3900), taken[6].first);
    EXPECT_EQ(store.BytesInUse(), inUse);
    // Full: no block of a size the rest cannot hold.
    EXPECT_EQ(store.Take(60 * 1024), nullptr);
    for (const auto& [block, size] : taken)
        store.Give(block, size);
    EXPECT_EQ(store.BytesInUse(), 0u);
    // All given back, the memory is one stretch again: a block of any size fits.
    EXPECT_NE(store.Take(60 * 1024), nullptr);
}

// A window drawn in software goes through a surface of its size like an offscreen target: the same
// picture, shown in the window at Present, and at the window's new size after a resize.
TEST(SoftwareWindow, DrawsWhatAnOffscreenTargetDrawsAndFollowsItsSize) {
    WindowSettings settings;
    settings.width = 200;
    settings.height = 356;
    settings.accelerated = false;
    settings.vsync = false;
    auto window = SdlRenderer::OpenWindow(settings);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->DrawsThroughSurface());
    EXPECT_FALSE(window->IsOffscreen());
    EXPECT_TRUE(window->IsSoftware());
    EXPECT_TRUE(window->DirectDrawing());
    Scene scene;
    const Size sizes[] = {{200, 356}, {400, 225}, {180, 390}};
    for (const Size& size : sizes) {
        SDL_SetWindowSize(window->NativeWindow(), size.width, size.height);
        ASSERT_EQ(window->Width(), size.width);
        ASSERT_EQ(window->Height(), size.height);
        scene.Fill(size.width, size.height);
        window->Render(scene.list);
        PixelBuffer shown;
        ASSERT_TRUE(window->ReadPixels(shown));
        const PixelBuffer offscreen = Draw(scene, size.width, size.height, true, 1);
        ASSERT_EQ(shown.Width(), offscreen.Width());
        ASSERT_EQ(shown.Height(), offscreen.Height());
        EXPECT_EQ(Compare(shown, offscreen).largest, 0) << size.width << "x" << size.height;
        window->Present();
        PixelBuffer after;
        EXPECT_FALSE(window->ReadPixels(after)); // a window's picture is gone once shown
        // What the window shows is the picture (its colours; the window keeps no alpha).
        SDL_Surface* surface = SDL_GetWindowSurface(window->NativeWindow());
        ASSERT_NE(surface, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, size.width);
        ASSERT_EQ(rgba->h, size.height);
        int differing = 0;
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row =
                static_cast<const Rgba8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * (rgba->pitch / 4);
            for (int x = 0; x < rgba->w; ++x) {
                const Rgba8 p = row[x], q = offscreen.At(x, y);
                differing += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
            }
        }
        SDL_FreeSurface(rgba);
        EXPECT_EQ(differing, 0) << size.width << "x" << size.height;
    }
}

// Portrait as the game is laid out, landscape with bars on the sides, and a tall phone with bars above
// and below (sprites cut by the viewport's edges inside the target).
INSTANTIATE_TEST_SUITE_P(Targets, DirectDrawing,
                         ::testing::Values(Size{200, 356}, Size{400, 225}, Size{180, 390}),
                         [](const auto& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

} // namespace
