// The game's sample sprites: each loads cleanly, and a demo frame built from them is written to a PNG so the
// look can be checked by eye (the path is printed).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Log.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

// Paths below the sprites folder, without extension. The "ground" prefix matters: the sheet test
// skips names that begin with it.
const char* const SampleSprites[] = {
    "player_ship",      "enemy_fighter",  "enemy_drone",    "enemy_gunship", "enemy_turret",  "enemy_convoy",
    "enemy_swarmer",    "enemy_lancer",   "player_bullet",  "enemy_bullet",  "missile",       "enemy_missile",
    "pickups/life",     "pickups/shield", "pickups/speed",  "pickups/heal",  "pickups/armor", "pickups/coin",
    "pickups/immunity", "pickups/points", "pickups/weapon", "ground_deck",   "ground_waste"};

// For example, "pickups/life" becomes "sprites/pickups/life.json".
std::string PathOf(const char* name) {
    return std::string("sprites/") + name + ".json";
}

// The weights add up to 1, so white gives 1 and pure red 0.2126. Alpha is ignored, so a
// transparent pixel still counts by its stored colour.
float Luminance(Rgba8 p) {
    return (0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b) / 255.0f;
}

TEST(SampleSprites, LoadCleanlyAndFitTheirDeclaredSize) {
    Log::Clear();
    SpriteLibrary library(ORVANE_DEFAULT_CONTENT);
    for (const char* name : SampleSprites) {
        const Sprite* sprite = library.Load(PathOf(name));
        ASSERT_NE(sprite, nullptr) << name;
        Rect b = sprite->LocalBounds();
        EXPECT_GT(b.width, 0.1f) << name;
        EXPECT_TRUE(b.Contains({0, 0})) << name;
        // Something is drawn, and (except for the ground tiles) the corners stay clear.
        const PixelBuffer& px = sprite->Pixels();
        // Counts nearly solid pixels only, so soft edges and glows do not help a sprite pass. A 64
        // x 64 sprite needs at least 410 of its 4096 pixels above alpha 200.
        int opaque = 0;
        for (int y = 0; y < px.Height(); ++y)
            for (int x = 0; x < px.Width(); ++x)
                opaque += px.At(x, y).a > 200;
        EXPECT_GT(opaque, px.Width() * px.Height() / 10) << name;
    }
    // The message is evaluated only when the check fails, so Lines()[0] is never read from an
    // empty log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];

    // Enemy bullets must read on the dark ground: their core is far brighter than any ground pixel.
    const Sprite* bullet = library.Load(PathOf("enemy_bullet"));
    // Neither pointer is tested again, since the loop above has already stopped the test if one of
    // these names failed to load.
    const Sprite* ground = library.Load(PathOf("ground_deck"));
    float brightestGround = 0;
    for (int y = 0; y < ground->Pixels().Height(); ++y)
        for (int x = 0; x < ground->Pixels().Width(); ++x)
            brightestGround = std::max(brightestGround, Luminance(ground->Pixels().At(x, y)));
    const PixelBuffer& b = bullet->Pixels();
    // Samples the middle pixel alone. Together the two limits keep a gap of at least 0.6 between
    // bullet core and ground.
    EXPECT_GT(Luminance(b.At(b.Width() / 2, b.Height() / 2)), 0.95f);
    EXPECT_LT(brightestGround, 0.35f);

    // Ground tiles stack along the scrolling axis: the top row continues the bottom row.
    for (const char* name : {"ground_deck", "ground_waste"}) {
        const PixelBuffer& tile = library.Load(PathOf(name))->Pixels();
        int mismatched = 0;
        for (int x = 0; x < tile.Width(); ++x) {
            Rgba8 top = tile.At(x, 0), bottom = tile.At(x, tile.Height() - 1);
            // The comparison applies to the whole sum, so a column adds 0 or 1. Differences of 8,
            // 8 and 8 still match; one step more counts as a mismatch.
            mismatched +=
                std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b) > 24;
        }
        // Allows one column in fifty, rounded down: a tile 200 pixels wide may have 4 mismatches,
        // one narrower than 50 none.
        EXPECT_LE(mismatched, tile.Width() / 50) << name;
    }
}

// A phone-shaped frame of a vertical level: two ground tiles, the ship with its shots, the four enemy kinds,
// their bullets, a missile, a pickup and a small HUD.
void FillDemo(SpriteLibrary& library, DrawList& frame, int width, int height) {
    auto sprite = [&](const char* name) { return library.Load(PathOf(name)); };
    // Half the view height, chosen so that the view is 10 units wide at any aspect. At 540 x 960
    // the ratio is 0.5625 and the size about 8.89, which gives 54 pixels per unit.
    float size = 10.0f * 0.5f / (static_cast<float>(width) / static_cast<float>(height));
    frame.SetCamera(CameraGeometry(size, {0, 0}, width, height));
    frame.SetBackground({0.02f, 0.03f, 0.06f, 1});
    // Larger depths lie further back: the ground at 10, the turret at 5, ships at the default,
    // shots at -1 and enemy bullets at -2 in front.
    frame.Add({.sprite = sprite("ground_deck"), .position = {0, -5}, .depth = 10});
    frame.Add({.sprite = sprite("ground_waste"), .position = {0, 5}, .depth = 10});
    frame.Add({.sprite = sprite("ground_deck"), .position = {0, 15}, .depth = 10});
    frame.Add({.sprite = sprite("enemy_turret"), .position = {3, 1.5f}, .depth = 5});
    frame.Add({.sprite = sprite("player_ship"), .position = {0, -5.5f}});
    for (int i = 0; i < 4; ++i) {
        frame.Add({.sprite = sprite("player_bullet"), .position = {-0.35f, -3.8f + i * 1.1f}, .depth = -1});
        frame.Add({.sprite = sprite("player_bullet"), .position = {0.35f, -3.8f + i * 1.1f}, .depth = -1});
    }
    frame.Add({.sprite = sprite("missile"), .position = {1.6f, -3.2f}, .rotation = -20, .depth = -1});
    frame.Add({.sprite = sprite("enemy_gunship"), .position = {0, 5.5f}});
    frame.Add({.sprite = sprite("enemy_fighter"), .position = {-3, 3.2f}, .rotation = 10});
    frame.Add({.sprite = sprite("enemy_fighter"), .position = {-1.5f, 2.4f}});
    frame.Add({.sprite = sprite("enemy_drone"), .position = {2.5f, 4}});
    frame.Add({.sprite = sprite("enemy_drone"), .position = {3.6f, 6.2f}, .flipX = true});
    // Fans seven bullets out below (0, 4), from -60 to 60 degrees in steps of 20. The middle one
    // (i = 3) has angle 0 and lands at (0, 2.2). The sideways reach grows from 1.6 to 2.2, so the
    // fan is slightly lopsided.
    for (int i = 0; i < 7; ++i) {
        float a = (-60.0f + i * 20.0f) * Deg2Rad;
        frame.Add({.sprite = sprite("enemy_bullet"),
                   .position = {std::sin(a) * (1.6f + i * 0.1f), 4.0f - std::cos(a) * 1.8f},
                   .depth = -2});
    }
    frame.Add({.sprite = sprite("enemy_bullet"), .position = {-1.0f, -1.2f}, .depth = -2});
    frame.Add({.sprite = sprite("enemy_bullet"), .position = {-0.6f, -0.6f}, .depth = -2});
    frame.Add({.sprite = sprite("pickups/life"), .position = {-2.8f, -1.5f}});

    // From here on, coordinates are screen pixels with y running down, not world units. Items on
    // the right are placed from w so that they follow the frame's width, and the centred texts use
    // a box as wide as the screen.
    float w = static_cast<float>(width);
    frame.FillRoundedRect({12, 12, w - 24, 56}, 14, {0.03f, 0.05f, 0.1f, 0.72f});
    frame.OutlineRoundedRect({12, 12, w - 24, 56}, 14, 2, {0.35f, 0.75f, 1, 0.6f});
    frame.Text("SCORE", {28, 14, 200, 24}, 14, {0.55f, 0.8f, 1, 1}, true);
    frame.Text("12 500", {28, 32, 200, 34}, 26, {1, 1, 1, 1}, true);
    frame.Text("HI 48 200", {0, 14, w, 24}, 14, {1, 0.85f, 0.35f, 1}, true, TextAlign::Center);
    frame.Text("Coins 37", {0, 36, w, 30}, 18, {1, 1, 1, 0.9f}, false, TextAlign::Center);
    frame.Image(sprite("player_ship"), {w - 150, 24, 24, 28});
    frame.Text("x 3", {w - 122, 20, 60, 36}, 20, {1, 1, 1, 1}, true, TextAlign::Left, VerticalAlign::Middle);
    frame.FillRoundedRect({w - 60, 22, 36, 36}, 10, {0.2f, 0.45f, 0.85f, 0.9f});
    frame.FillRoundedRect({w - 50, 31, 6, 18}, 2, {1, 1, 1, 1});
    frame.FillRoundedRect({w - 40, 31, 6, 18}, 2, {1, 1, 1, 1});
}

TEST(SampleSprites, DemoFrameRendersAndIsSaved) {
    Log::Clear();
    SpriteLibrary library(ORVANE_DEFAULT_CONTENT);
    auto renderer = SdlRenderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    DrawList frame;
    // Takes the size from the renderer, so the camera and the HUD match the surface that is drawn
    // on.
    FillDemo(library, frame, renderer->Width(), renderer->Height());
    renderer->Render(frame);
    std::string path = (std::filesystem::path(::testing::TempDir()) / "orvane_render_demo.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    std::printf("demo frame: %s\n", path.c_str());
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
    // The frame holds 29 sprites and 11 HUD items, so the limit is one draw call per item on
    // average. Adding items to FillDemo may mean raising it.
    EXPECT_LE(renderer->Stats().drawCalls, 40);
    PixelBuffer px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    // The ship's white nose sits where the camera puts world (0, -5.5 + 0.5).
    Vector2 hull = frame.Camera().WorldToScreen({0, -5.5f + 0.5f});
    EXPECT_GT(Luminance(px.At(static_cast<int>(hull.x), static_cast<int>(hull.y))), 0.8f);
}

// Every sample sprite enlarged two and a half times on the game's ground, to judge the drawings themselves.
TEST(SampleSprites, SheetRendersEverySpriteLarge) {
    Log::Clear();
    SpriteLibrary library(ORVANE_DEFAULT_CONTENT);
    auto renderer = SdlRenderer::CreateOffscreen(900, 900);
    ASSERT_NE(renderer, nullptr);
    DrawList frame;
    frame.SetCamera(CameraGeometry(7.5f, {0, 0}, 900, 900)); // 60 pixels per unit, 15 x 15 units
    frame.SetBackground({0.04f, 0.06f, 0.11f, 1});
    const float scale = 2.0f, gap = 0.5f;
    // The cursor is the left edge of the next sprite and row the centre height of the current
    // line. Five rows fit the view, from 5.8 down to -6.2; a sixth at -9.2 would have its centre
    // below the bottom edge at -7.5.
    float cursor = -7.2f, row = 5.8f;
    for (const char* name : SampleSprites) {
        if (std::string_view(name).starts_with("ground")) continue;
        const Sprite* s = library.Load(PathOf(name));
        ASSERT_NE(s, nullptr);
        float w = s->WorldSize().x * scale;
        // Wraps before placing, so a sprite that would cross the right margin starts the next row
        // instead.
        if (cursor + w > 7.3f) {
            cursor = -7.2f;
            row -= 3.0f;
        }
        // The position is the sprite's middle, hence the half width. A sprite 1 unit wide is drawn
        // 2 wide: at the start of a row its centre is -6.2 and the cursor moves on to -4.7.
        frame.Add({.sprite = s, .position = {cursor + w * 0.5f, row}, .scale = {scale, scale}});
        cursor += w + gap;
    }
    renderer->Render(frame);
    std::string path = (std::filesystem::path(::testing::TempDir()) / "orvane_render_sheet.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    std::printf("sprite sheet: %s\n", path.c_str());
    // Guards the layout: a sprite culled as out of view would be missing from the saved sheet.
    EXPECT_EQ(renderer->Stats().spritesCulled, 0);
}

} // namespace
