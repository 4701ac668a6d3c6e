#include "platform/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    SpriteLibrary library{ORVANE_SOURCE_DIR "/tests/fixtures/render"};
};

TEST_F(SpriteLibraryTest, VectorSpriteBoundsAreKnownWithoutARenderer) {
    const Sprite* wing = library.Load("sprites/wing.json");
    ASSERT_NE(wing, nullptr) << (Log::Lines().empty() ? "" : Log::Lines()[0]);
    EXPECT_EQ(wing->LocalBounds(), (Rect{-1, 0, 2, 1}));
    EXPECT_EQ(wing->Pixels().Width(), 32);
    EXPECT_EQ(wing->Pixels().Height(), 16);
    EXPECT_FLOAT_EQ(wing->PixelsPerUnit(), 16);
    // The triangle's apex is at the top middle, its base fills the bottom row.
    EXPECT_EQ(wing->Pixels().At(16, 15).a, 255);
    EXPECT_EQ(wing->Pixels().At(1, 1).a, 0);

    Rect placed = wing->WorldBounds({10, 5}, 90, {2, 1});
    EXPECT_NEAR(placed.x, 9, 1e-4f);
    EXPECT_NEAR(placed.y, 3, 1e-4f);
    EXPECT_NEAR(placed.width, 1, 1e-4f);
    EXPECT_NEAR(placed.height, 4, 1e-4f);
    EXPECT_EQ(library.Load("sprites/wing.json"), wing);
    EXPECT_EQ(library.Count(), 1u);
}

TEST_F(SpriteLibraryTest, ImagesTakeTheirSizeFromPixelsPerUnit) {
    const Sprite* direct = library.Load("sprites/swatch.png");
    const Sprite* set = library.Load("sprites/swatch_settings.json");
    ASSERT_NE(direct, nullptr);
    ASSERT_NE(set, nullptr);
    EXPECT_NEAR(direct->WorldSize().x, 4.0f / SpriteLibrary::DefaultImagePixelsPerUnit, 1e-6f);
    EXPECT_EQ(set->WorldSize(), (Vector2{2, 1}));
    EXPECT_EQ(set->LocalBounds(), (Rect{0, 0, 2, 1}));
    EXPECT_EQ(set->Pixels().At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(set->Pixels().At(3, 1), (Rgba8{0, 0, 255, 128}));
    EXPECT_NE(direct, set);
}

TEST_F(SpriteLibraryTest, FailuresAreOneLineNamingFileAndPointerAndAreReportedOnce) {
    struct Case {
        const char* path;
        const char* line;
    };
    const Case cases[] = {
        {"sprites/broken_points.json",
         "sprites/broken_points.json: /shapes/1/points: expected at least 3 points"},
        {"sprites/not_json.json", "sprites/not_json.json: /: not valid JSON"},
        {"sprites/absent.json", "sprites/absent.json: /: cannot open the file"},
        {"sprites/wing.svg", "sprites/wing.svg: /: unsupported sprite file (expected .json or .png)"},
        {"../render/sprites/wing.json",
         "../render/sprites/wing.json: /: the path must stay inside the content folder"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_EQ(library.Load(c.path), nullptr) << c.path;
        EXPECT_EQ(library.Load(c.path), nullptr) << c.path;
        ASSERT_EQ(Log::Lines().size(), 1u) << c.path;
        EXPECT_EQ(Log::Lines()[0], c.line);
    }
    Log::Clear();
    EXPECT_EQ(library.Load("sprites/missing_image.json"), nullptr);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].rfind(
                  "sprites/missing_image.json: /image: cannot read the image sprites/nowhere.png", 0),
              0u)
        << Log::Lines()[0];
}

TEST(Sprite, MipLevelsHalveAndKeepEdgeColour) {
    PixelBuffer px(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            px.Set(x, y, x < 32 ? Rgba8{255, 200, 0, 255} : Rgba8{});
    Sprite sprite("test/half", std::move(px), {2, 1}, {0.5f, 0.5f});
    ASSERT_GE(sprite.LevelCount(), 3);
    EXPECT_EQ(sprite.Pixels(1).Width(), 32);
    EXPECT_EQ(sprite.Pixels(2).Height(), 8);
    EXPECT_EQ(sprite.Pixels(2).At(3, 3), (Rgba8{255, 200, 0, 255}));
    // Transparent texels next to the edge carry the sprite's colour for smooth filtering, still at alpha 0.
    EXPECT_EQ(sprite.Pixels(0).At(32, 5), (Rgba8{255, 200, 0, 0}));
    EXPECT_EQ(sprite.LevelFor(64), 0);
    EXPECT_EQ(sprite.LevelFor(40), 0);
    EXPECT_EQ(sprite.LevelFor(32), 1);
    EXPECT_EQ(sprite.LevelFor(1), sprite.LevelCount() - 1);
}

} // namespace
