#include "AudioTestSupport.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace Engine::Testing {
namespace {

// Runs a test body under a chosen SDL audio driver and restores the one the suite runs with.
class DriverTest : public ::testing::Test {
protected:
    void UseDriver(const char* driver) {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        saved = previous ? previous : "";
        hadDriver = previous != nullptr;
        setenv("SDL_AUDIODRIVER", driver, 1);
        Log::Clear();
    }
    void TearDown() override {
        AudioDevice::Close();
        if (hadDriver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    std::string saved;
    bool hadDriver = false;
};

TEST_F(DriverTest, NoDeviceRunsSilentWithOneLineAndSourcesKeepTheirState) {
    UseDriver("no-such-driver");
    EXPECT_FALSE(AudioDevice::Open(false));
    EXPECT_FALSE(AudioDevice::IsAudible());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].rfind("AudioDevice: no sound device (", 0), 0u) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find("); the game runs silent"), std::string::npos);

    AudioSource source = AudioSource::Create();
    source.SetClip(ToneClip(0.5f));
    source.Play();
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
    AudioDevice::Update(0.01f);
    EXPECT_FALSE(AudioDevice::IsAudible());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0], "AudioDevice: the sound device stopped taking sound; the game runs silent");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    AudioDevice::Update(0.1f);
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
} // namespace Engine::Testing
