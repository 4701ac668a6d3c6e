// Synthesised clips kept between runs: a start with a sound device reads back what an earlier one made.
#include "AudioTestSupport.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/audio/ClipSynthesizer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using RecipeCacheTest = CachedClipsTest;

const json Beep = json::parse(R"({"layers":[{"wave":"square","frequency":330,"duration":0.05}]})");

TEST_F(RecipeCacheTest, AFirstLoadStoresTheSamplesAndALaterOneReadsThemBack) {
    auto first = AudioClip::FromRecipe(Beep, "Test.json", "Beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(SamplesOf(first), Direct(Beep));
    std::vector<fs::path> files = CachedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::file_size(files[0]), first->Samples().size() * sizeof(std::int16_t));
    // Proof that the file is read: a file of the right size with other samples in it is what comes back.
    std::vector<std::int16_t> marked(first->Samples().size(), 1234);
    std::ofstream(files[0], std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(marked.data()),
               static_cast<std::streamsize>(marked.size() * sizeof(std::int16_t)));
    EXPECT_EQ(SamplesOf(AudioClip::FromRecipe(Beep, "Test.json", "Beep")), marked);
    // Another recipe is another file.
    json other = Beep;
    other["layers"][0]["frequency"] = 440;
    auto second = AudioClip::FromRecipe(other, "Test.json", "Other");
    AudioClip::FinishSynthesis(); // a recipe the cache lacks is made (and stored) on the worker
    EXPECT_EQ(CachedFiles().size(), 2u);
    EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(RecipeCacheTest, ACacheFileOfTheWrongSizeIsRenderedAgainAndReplaced) {
    auto first = AudioClip::FromRecipe(Beep, "Test.json", "Beep");
    ASSERT_TRUE(first);
    AudioClip::FinishSynthesis();
    const std::vector<fs::path> files = CachedFiles();
    ASSERT_EQ(files.size(), 1u);
    for (std::size_t cut : {std::size_t(0), std::size_t(7), first->Samples().size()}) {
        SCOPED_TRACE(cut);
        std::ofstream(files[0], std::ios::binary | std::ios::trunc)
            .write("\x01\x02\x03\x04\x05\x06\x07", cut % 8);
        EXPECT_EQ(SamplesOf(AudioClip::FromRecipe(Beep, "Test.json", "Beep")), Direct(Beep));
        AudioClip::FinishSynthesis();
        EXPECT_EQ(fs::file_size(files[0]), first->Samples().size() * sizeof(std::int16_t));
    }
}

TEST_F(RecipeCacheTest, WithoutACacheFolderNothingIsWritten) {
    AudioClip::SetRecipeCache({});
    auto clip = AudioClip::FromRecipe(Beep, "Test.json", "Beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(SamplesOf(clip), Direct(Beep));
    EXPECT_FALSE(fs::exists(folder));
}

} // namespace
} // namespace Engine::Testing
