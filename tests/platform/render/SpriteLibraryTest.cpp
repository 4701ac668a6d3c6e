/*
 * Checks how drawings and images become Sprite objects, from world bounds down to single pixels,
 * and what is logged when a load fails. Load returns a sprite whose raster may not exist yet; the
 * first call to Pixels waits for it or makes it. Deferral and the cache folder are static settings
 * of SpriteLibrary, not held per library, so tests set them just before the Load they should
 * affect and the fixture resets them. The last two tests build Sprite directly, without a library
 * or files.
 */
#include "platform/render/SpriteLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

class SpriteLibraryTest : public ::testing::Test {
protected:
    // The log is static too, and several tests count its lines exactly, so leftovers from an
    // earlier test would break them.
    void SetUp() override { Log::Clear(); }
    // Runs even when a failed ASSERT leaves a test early, so neither deferral nor a deleted cache
    // folder carries over into the next test.
    void TearDown() override {
        SpriteLibrary::DeferRasters(false);
        SpriteLibrary::SetRasterCache({});
    }
    // A new fixture object is built per test, so the library starts with nothing loaded.
    SpriteLibrary library{ORVANE_SOURCE_DIR "/tests/fixtures/render"};
};

TEST_F(SpriteLibraryTest, VectorSpriteBoundsAreKnownWithoutARenderer) {
    const Sprite* wing = library.Load("sprites/wing.json");
    ASSERT_NE(wing, nullptr) << (Log::Lines().empty() ? "" : Log::Lines()[0]);
    // The rectangle runs from x -1 to 1 and y 0 to 1: the sprite's origin is the middle of its
    // bottom edge.
    EXPECT_EQ(wing->LocalBounds(), (Rect{-1, 0, 2, 1}));
    EXPECT_EQ(wing->Pixels().Width(), 32);
    EXPECT_EQ(wing->Pixels().Height(), 16);
    // 32 pixels across 2 world units, and 16 pixels across 1, both give 16.
    EXPECT_FLOAT_EQ(wing->PixelsPerUnit(), 16);
    // The triangle's apex is at the top middle, its base fills the bottom row.
    EXPECT_EQ(wing->Pixels().At(16, 15).a, 255);
    EXPECT_EQ(wing->Pixels().At(1, 1).a, 0);

    // Scale comes first, then rotation, then position. Scaled by {2, 1} the bounds are x -2..2, y
    // 0..1; a quarter turn counter-clockwise makes them x -1..0, y -2..2; moving by {10, 5} gives
    // x 9..10, y 3..7.
    Rect placed = wing->WorldBounds({10, 5}, 90, {2, 1});
    EXPECT_NEAR(placed.x, 9, 1e-4f);
    EXPECT_NEAR(placed.y, 3, 1e-4f);
    EXPECT_NEAR(placed.width, 1, 1e-4f);
    EXPECT_NEAR(placed.height, 4, 1e-4f);
    // A repeated path gives back the same sprite, not a second copy.
    EXPECT_EQ(library.Load("sprites/wing.json"), wing);
    EXPECT_EQ(library.Count(), 1u);
}

TEST_F(SpriteLibraryTest, DeferredRastersWaitForTheirFirstUseAndMatchRastersMadeAtLoad) {
    SpriteLibrary::DeferRasters(false);
    const Sprite* atLoad = library.Load("sprites/wing.json");
    // A second library is needed because the first would return the sprite it already holds for
    // this path.
    SpriteLibrary deferring{ORVANE_SOURCE_DIR "/tests/fixtures/render"};
    SpriteLibrary::DeferRasters(true);
    const Sprite* deferred = deferring.Load("sprites/wing.json");
    // The setting counts at the moment of Load: the sprite loaded above stays deferred after it is
    // switched off.
    SpriteLibrary::DeferRasters(false);
    ASSERT_NE(atLoad, nullptr);
    ASSERT_NE(deferred, nullptr);
    // (The one made at load is in the raster threads' hands until its first use takes it.)
    EXPECT_FALSE(deferred->IsRasterized());
    EXPECT_EQ(deferred->LocalBounds(), atLoad->LocalBounds());
    EXPECT_FLOAT_EQ(deferred->PixelsPerUnit(), atLoad->PixelsPerUnit());
    // This first call to Pixels makes the deferred raster, which is why IsRasterized is true
    // below.
    ASSERT_EQ(deferred->Pixels().Width(), atLoad->Pixels().Width());
    ASSERT_EQ(deferred->Pixels().Height(), atLoad->Pixels().Height());
    EXPECT_TRUE(deferred->IsRasterized());
    for (int y = 0; y < atLoad->Pixels().Height(); ++y)
        for (int x = 0; x < atLoad->Pixels().Width(); ++x)
            ASSERT_EQ(deferred->Pixels().At(x, y), atLoad->Pixels().At(x, y)) << x << "," << y;
}

TEST_F(SpriteLibraryTest, RastersMadeTogetherOnTheRasterThreadsMatchRastersMadeOneByOne) {
    // Every shipped drawing, all asked for before any is used, so that the threads make them side by side.
    const std::string root = ORVANE_SOURCE_DIR "/content";
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/sprites"))
        if (entry.path().extension() == ".json")
            paths.push_back("sprites/" + entry.path().filename().string());
    // Guards against passing with nothing compared, should the folder be empty.
    ASSERT_GT(paths.size(), 4u);
    SpriteLibrary together{root};
    std::vector<const Sprite*> made;
    for (const std::string& path : paths)
        made.push_back(together.Load(path));
    // Affects only loads from here on. Each sprite of the second library is now rasterised when
    // the loop first reads its pixels, one at a time.
    SpriteLibrary::DeferRasters(true);
    SpriteLibrary oneByOne{root};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        const Sprite* alone = oneByOne.Load(paths[i]);
        ASSERT_NE(made[i], nullptr);
        ASSERT_NE(alone, nullptr);
        const PixelBuffer& a = made[i]->Pixels();
        const PixelBuffer& b = alone->Pixels();
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(SpriteLibraryTest, RastersAreKeptInTheCacheAndReadBackByALaterLoad) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("orvane_raster_cache_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Must come before the Load, and the folder must start empty, or a leftover file would spoil
    // the count below.
    SpriteLibrary::SetRasterCache(folder);
    const Sprite* made = library.Load("sprites/wing.json");
    ASSERT_NE(made, nullptr);
    // A raster the cache lacks is made (and stored) on the raster threads; its first use waits for it.
    ASSERT_GT(made->Pixels().Width(), 0);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder / "sprites"))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    // The file holds just the pixels, four bytes each: 32 x 16 x 4 = 2048 bytes.
    const std::size_t bytes = static_cast<std::size_t>(made->Pixels().Width() * made->Pixels().Height()) * 4;
    EXPECT_EQ(fs::file_size(files[0]), bytes);
    auto pixelsOf = [](const Sprite& sprite) {
        std::vector<Rgba8> px;
        for (int y = 0; y < sprite.Pixels().Height(); ++y)
            for (int x = 0; x < sprite.Pixels().Width(); ++x)
                px.push_back(sprite.Pixels().At(x, y));
        return px;
    };
    // Read back, not made again: an opaque pattern of the right size put in the file is what comes out.
    std::string pattern;
    for (std::size_t i = 0; i < bytes / 4; ++i)
        pattern += std::string("\x01\x02\x03\xff", 4);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next Load reads the file.
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << pattern;
    // A new library again, since the first would answer from memory and not touch the cache.
    SpriteLibrary second{ORVANE_SOURCE_DIR "/tests/fixtures/render"};
    const Sprite* read = second.Load("sprites/wing.json");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(pixelsOf(*read), std::vector<Rgba8>(bytes / 4, Rgba8{1, 2, 3, 255}));
    // A file of the wrong size is rasterised again and replaced.
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "short";
    SpriteLibrary third{ORVANE_SOURCE_DIR "/tests/fixtures/render"};
    const Sprite* again = third.Load("sprites/wing.json");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pixelsOf(*again), pixelsOf(*made));
    EXPECT_EQ(fs::file_size(files[0]), bytes);
    // Neither a cache hit nor a file of the wrong size is reported as a problem.
    EXPECT_TRUE(Log::Lines().empty());
    fs::remove_all(folder);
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
    // Blue stays 255 at alpha 128, so colours are not multiplied by alpha.
    EXPECT_EQ(set->Pixels().At(3, 1), (Rgba8{0, 0, 255, 128}));
    EXPECT_NE(direct, set);
}

// A failed path is remembered: the second Load returns null again but adds no line. Failures that
// concern the whole file use "/" as the pointer.
TEST_F(SpriteLibraryTest, FailuresAreOneLineNamingFileAndPointerAndAreReportedOnce) {
    struct Case {
        const char* path;
        const char* line;
    };
    // The last path leads back to a drawing that does exist, so it is refused for leaving the
    // folder, not for being absent.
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
    // rfind with position 0 tests for a prefix, leaving the text after it free to vary.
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
    // Level 2 is 16 x 8, so this texel covers source columns 12 to 15, well inside the coloured
    // half.
    EXPECT_EQ(sprite.Pixels(2).At(3, 3), (Rgba8{255, 200, 0, 255}));
    // Transparent texels next to the edge carry the sprite's colour for smooth filtering, still at alpha 0.
    EXPECT_EQ(sprite.Pixels(0).At(32, 5), (Rgba8{255, 200, 0, 0}));
    // The level chosen is the smallest still at least as wide as asked: 40 needs the 64-wide one,
    // 32 fits level 1 exactly, and 1 ends at the last level.
    EXPECT_EQ(sprite.LevelFor(64), 0);
    EXPECT_EQ(sprite.LevelFor(40), 0);
    EXPECT_EQ(sprite.LevelFor(32), 1);
    EXPECT_EQ(sprite.LevelFor(1), sprite.LevelCount() - 1);
}

// A raster made on first use: measured without it, made once, and the same levels as one made at once.
TEST(Sprite, ADeferredRasterIsMadeOnceOnFirstUseAndMatchesOneMadeAtOnce) {
    auto paint = [] {
        PixelBuffer px(48, 24);
        // The transparent diagonals make the comparison cover edge colouring as well. x * 5
        // reaches at most 235, so it fits a byte.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 48; ++x)
                px.Set(x, y, (x + y) % 5 ? Rgba8{20, static_cast<std::uint8_t>(x * 5), 90, 255} : Rgba8{});
        return px;
    };
    int made = 0;
    // The width of 48 is given up front so that density, 48 / 3 = 16, is known without painting.
    Sprite deferred("test/deferred", 48,
                    [&] {
                        ++made;
                        return paint();
                    },
                    {3, 1.5f}, {0.5f, 0});
    Sprite direct("test/direct", paint(), {3, 1.5f}, {0.5f, 0});
    EXPECT_FLOAT_EQ(deferred.PixelsPerUnit(), 16);
    EXPECT_EQ(deferred.LocalBounds(), direct.LocalBounds());
    // Must be checked before levels or pixels are asked for, as those may run the painter.
    EXPECT_EQ(made, 0);
    ASSERT_EQ(deferred.LevelCount(), direct.LevelCount());
    for (int level = 0; level < direct.LevelCount(); ++level) {
        const PixelBuffer& a = deferred.Pixels(level);
        const PixelBuffer& b = direct.Pixels(level);
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                ASSERT_EQ(a.At(x, y), b.At(x, y)) << "level " << level << " at " << x << "," << y;
    }
    EXPECT_EQ(deferred.LevelFor(20), direct.LevelFor(20));
    // The direct sprite calls paint itself, so this counts only the deferred one: reading all its
    // levels painted it once.
    EXPECT_EQ(made, 1);
}

} // namespace
