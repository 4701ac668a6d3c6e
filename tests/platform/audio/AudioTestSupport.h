// Shared set-up for the sound tests: a silent service opened fresh for every test, and small clips.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine::Testing {

class HeadlessAudio : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Open(true);
        Log::Clear();
    }
    void TearDown() override { AudioDevice::Close(); }
};

// A constant-level clip of the given length, enough to follow a source's clock.
inline AudioClipRef ToneClip(float seconds, const std::string& name = "Tone") {
    auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
    return AudioClip::FromSamples(name, std::vector<std::int16_t>(frames * AudioClip::Channels, 1000));
}

inline std::string ContentDir() {
    return ORVANE_DEFAULT_CONTENT;
}

} // namespace Engine::Testing
