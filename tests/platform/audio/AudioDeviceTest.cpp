#include "AudioTestSupport.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"
#include "support/LogCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace Engine::Testing {
namespace {

// Runs a test body under a chosen SDL audio driver and restores the one the suite runs with.
class DriverTest : public ::testing::Test {
protected:
    // Call this once per test: a second call would save the test's own driver as the one to
    // restore. The old value is copied into a string because setenv may invalidate the pointer
    // from getenv.
    void UseDriver(const char* driver) {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        saved = previous ? previous : "";
        hadDriver = previous != nullptr;
        setenv("SDL_AUDIODRIVER", driver, 1);
        Log::Clear();
    }
    void TearDown() override {
        // The device closes while the chosen driver is still set; the environment changes back
        // only afterwards.
        AudioDevice::Close();
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::string saved;
    bool hadDriver = false;
};

TEST_F(DriverTest, NoDeviceRunsSilentWithOneLineAndSourcesKeepTheirState) {
    UseDriver("no-such-driver");
    EXPECT_FALSE(AudioDevice::Open(false));
    EXPECT_FALSE(AudioDevice::IsAudible());
    ASSERT_EQ(Log::Lines().size(), 1u);
    // The text inside the parentheses is left unchecked; only what stands before and after it is
    // fixed.
    EXPECT_EQ(Log::Lines()[0].rfind("AudioDevice: no sound device (", 0), 0u) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find("); the game runs silent"), std::string::npos);

    AudioSource source = AudioSource::Create();
    source.SetClip(ToneClip(0.5f));
    source.Play();
    // Without a device the clock moves by the time passed to Update, so two steps of 0.25 s finish
    // the 0.5 s clip.
    AudioDevice::Update(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    AudioDevice::Update(0.25f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Log::Count(), 1u);
}

TEST_F(DriverTest, HeadlessNeverTouchesTheDeviceOrLogs) {
    UseDriver("no-such-driver");
    EXPECT_FALSE(AudioDevice::Open(true));
    EXPECT_EQ(Log::Count(), 0u);
}

TEST_F(DriverTest, DeviceThatStopsTakingSoundFallsBackToSilence) {
    UseDriver("dummy");
    ASSERT_TRUE(AudioDevice::Open(false));
    EXPECT_TRUE(AudioDevice::IsAudible());
    AudioSource source = AudioSource::Create();
    source.SetClip(ToneClip(0.1f));
    source.Play();
    EXPECT_TRUE(Mix_Playing(-1) > 0);

    // The device takes sound in real time: the clip ends on its own.
    for (int i = 0; i < 100 && source.IsPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioDevice::Update(0.01f);
    }
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Log::Count(), 0u);

    // A device that stalls leaves the channel "playing" for ever; the service notices and goes silent.
    for (SDL_AudioDeviceID id = 1; id < 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) SDL_PauseAudioDevice(id, 1);
    source.Play();
    AudioDevice::Update(0.1f + MixerBackend::StallSeconds + 0.1f);
    EXPECT_FALSE(AudioDevice::IsAudible());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(::Testing::LineSays(Log::Lines()[0], "AudioDevice: ", {"stopped", "runs silent"}));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    AudioDevice::Update(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(DriverTest, AudibleOutputSoundsAtVolumeTimesGroupGain) {
    // SDL's disk driver writes the mixed output to a file in real time: what a listener would hear.
    // One file per process: test programs of other checkouts may run at the same time.
    const std::string output =
        ::testing::TempDir() + "orvane_disk_audio_" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    UseDriver("disk");
    ASSERT_TRUE(AudioDevice::Open(false));
    AudioMixer* mixer = AudioMixer::LoadResource(ContentDir() + "/resources", "Audio/Mixers/MasterMixer");
    ASSERT_NE(mixer, nullptr);
    mixer->SetFloat("MasterVol", -6.0206f);
    const auto frames = static_cast<std::size_t>(0.5f * AudioClip::SampleRate);
    auto level = AudioClip::FromSamples("Level", std::vector<std::int16_t>(frames * 2, 16000));
    AudioSource source = AudioSource::Create();
    source.SetOutputGroup(mixer->FindGroup("SFX"));
    source.SetVolume(0.5f);
    source.SetClip(level);
    // The driver writes as it plays; wait on what it wrote rather than on the clock, so a loaded machine
    // that starves the audio thread for a while changes nothing.
    auto written = [&] {
        std::error_code error;
        auto size = std::filesystem::file_size(output, error);
        return error ? std::uintmax_t{0} : size;
    };
    auto waitUntilWritten = [&](std::uintmax_t bytes) {
        for (int i = 0; i < 500 && written() < bytes; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    const std::uintmax_t bytesPerFrame = AudioClip::Channels * sizeof(std::int16_t);
    source.Play();
    waitUntilWritten(4096 * bytesPerFrame);
    mixer->SetFloat("SFXVol", -80); // reaches the playing clip at once, not at its next start
    waitUntilWritten(written() + 8192 * bytesPerFrame);
    AudioDevice::Close();
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(output, std::ios::binary);
    std::vector<std::int16_t> heard;
    std::int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        heard.push_back(sample);
    ASSERT_GT(heard.size(), 4096u);
    int loudest = 0;
    for (std::int16_t s : heard)
        loudest = std::max(loudest, static_cast<int>(s));
    EXPECT_NEAR(loudest, 4000, 200); // 16000 x 0.5 x 0.5
    const std::size_t tail = 1024 * AudioClip::Channels;
    EXPECT_TRUE(std::all_of(heard.end() - tail, heard.end(), [](std::int16_t s) { return s == 0; }));
    std::remove(output.c_str());
}

} // namespace
} // namespace Engine::Testing
