// Shared set-up for the sound tests: a silent service opened fresh for every test, and small clips.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing {

// Opens the service in silent mode and closes it again, so mixers, levels and voices do not carry
// over between tests. The log is cleared after opening, so a test counts just the lines it causes
// itself.
class HeadlessAudio : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Open(true);
        Log::Clear();
    }
    void TearDown() override { AudioDevice::Close(); }
};

// A real (dummy) device, so that clips are rendered at load, and a fresh cache folder of the test's own.
class CachedClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv. The flag keeps an unset variable distinct from one set to empty. The driver
        // must be chosen before Open, since SDL reads the variable when audio starts.
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        hadDriver = previous != nullptr;
        saved = previous ? previous : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(AudioDevice::Open(false));
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("orvane_clip_cache_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, so the test
        // starts with an empty cache.
        std::filesystem::remove_all(folder);
        AudioClip::SetRecipeCache(folder);
        Log::Clear();
    }
    void TearDown() override {
        AudioClip::SetRecipeCache({});
        AudioDevice::Close();
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove_all(folder);
    }
    // Returns an empty list while the clips folder does not exist; the iterator would throw on a
    // missing path. The order of the entries is unspecified.
    std::vector<std::filesystem::path> CachedFiles() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(folder / "clips"))
            for (const auto& entry : std::filesystem::directory_iterator(folder / "clips"))
                files.push_back(entry.path());
        return files;
    }
    // Renders without going through AudioClip, as a reference for cached samples. The parse result
    // is dereferenced unchecked, so pass a valid recipe.
    static std::vector<std::int16_t> Direct(const nlohmann::json& recipe) {
        return ClipSynthesizer::Render(*ClipRecipe::Parse(recipe, "Test.json"), AudioClip::SampleRate,
                                       "Test.json");
    }
    static std::vector<std::int16_t> SamplesOf(const AudioClipRef& clip) {
        return {clip->Samples().begin(), clip->Samples().end()};
    }

    std::filesystem::path folder;
    std::string saved;
    bool hadDriver = false;
};

// A constant-level clip of the given length, enough to follow a source's clock.
inline AudioClipRef ToneClip(float seconds, const std::string& name = "Tone") {
    // Samples are interleaved, so the buffer holds frames times channels: 0.2 s at 44100 is 8820
    // frames.
    auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
    return AudioClip::FromSamples(name, std::vector<std::int16_t>(frames * AudioClip::Channels, 1000));
}

inline std::string ContentDir() {
    return ORVANE_DEFAULT_CONTENT;
}

} // namespace Engine::Testing
