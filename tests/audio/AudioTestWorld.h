// The sound tests' world: the shipped content (mixer, clips), a silent sound service opened fresh per test,
// and frames that advance the sound service as the game's main loop does.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace AudioTests {

class AudioWorld : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::AudioDevice::Open(true);
        Engine::Log::Clear();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Engine::AudioDevice::Close();
    }
};

// One whole frame followed by the sound service's update, as the main loop runs them.
inline void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::Application::RunFrame(1.0f / 60.0f);
        Engine::AudioDevice::Update(1.0f / 60.0f);
    }
}

// A quiet constant tone of the given length.
inline Engine::AudioClipRef Tone(float seconds, const std::string& name) {
    auto frames = static_cast<std::size_t>(seconds * Engine::AudioClip::SampleRate);
    return Engine::AudioClip::FromSamples(
        name, std::vector<std::int16_t>(frames * Engine::AudioClip::Channels, 500));
}

} // namespace AudioTests
