/*
 * Checks loading of sound clips from files: a clip written as WAV must come back with the same
 * samples, an Ogg file must report its length, and files that can't be read must give null.
 * Failures are judged by the shared log as well as by the result, since each must leave exactly
 * one line. Files made directly in the common temporary folder carry the process id in their
 * names, so test programs running side by side don't overwrite each other's.
 */
#include "../io/TempFolder.h"
#include "AudioTestSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path Fixtures = fs::path(ORVANE_SOURCE_DIR) / "tests/platform/audio/fixtures";

TEST_F(HeadlessAudio, WavWrittenAndLoadedBackIsTheSameClip) {
    auto tone = ToneClip(0.25f, "Quarter");
    // A folder of its own: the clip is named after its file.
    ::Testing::TempFolder folder;
    const fs::path file = folder.Path() / "Quarter.wav";
    ASSERT_TRUE(tone->WriteWav(file));
    auto loaded = AudioClip::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), "Quarter");
    EXPECT_EQ(loaded->FrameCount(), tone->FrameCount());
    EXPECT_FLOAT_EQ(loaded->Length(), 0.25f);
    EXPECT_TRUE(std::equal(tone->Samples().begin(), tone->Samples().end(), loaded->Samples().begin()));
    EXPECT_EQ(AudioClip::Load(file), loaded); // one copy per path
}

TEST_F(HeadlessAudio, OggLengthIsKnownWithoutADevice) {
    auto clip = AudioClip::Load(Fixtures / "Tone1500ms.ogg");
    ASSERT_TRUE(clip);
    // Within a millisecond: 1.499 to 1.501 s passes.
    EXPECT_NEAR(clip->Length(), 1.5f, 1e-3f);
    EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(HeadlessAudio, UnreadableClipsGiveNullAndOneLine) {
    const fs::path text = fs::path(::testing::TempDir()) / ("Notes_" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(text) << "not a sound";
    const fs::path brokenWav =
        fs::path(::testing::TempDir()) / ("Broken_" + std::to_string(::getpid()) + ".wav");
    // The extension is a known one, so this file gets past the format check and fails on its
    // content.
    std::ofstream(brokenWav) << "RIFF....WAVE";
    const fs::path brokenJson =
        fs::path(::testing::TempDir()) / ("Broken_" + std::to_string(::getpid()) + ".json");
    std::ofstream(brokenJson) << "{ \"layers\": [ ";
    // An empty line means that the reason isn't compared, only the start of the message up to the
    // file's path.
    struct Case {
        fs::path file;
        std::string line;
    };
    const Case cases[] = {
        {Fixtures / "Missing.wav",
         "AudioClip: " + (Fixtures / "Missing.wav").generic_string() + ": the file can't be read"},
        // A content file naming a folder used to end the game with an uncaught read error.
        {Fixtures, "AudioClip: " + Fixtures.generic_string() + ": the file can't be read"},
        {text,
         "AudioClip: " + text.generic_string() + ": unknown sound format \".txt\"; use .wav, .ogg or .json"},
        {brokenJson, brokenJson.generic_string() + ": /: not valid JSON"},
        {brokenWav, ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below belongs to this load alone.
        Log::Clear();
        EXPECT_EQ(AudioClip::Load(c.file), nullptr) << c.file;
        // An ASSERT, because the checks after it read the first line and need it to exist.
        ASSERT_EQ(Log::Lines().size(), 1u) << c.file;
        if (!c.line.empty())
            EXPECT_EQ(Log::Lines()[0], c.line);
        else
            EXPECT_EQ(Log::Lines()[0].rfind("AudioClip: " + c.file.generic_string() + ": ", 0), 0u);
    }
}

} // namespace
} // namespace Engine::Testing
