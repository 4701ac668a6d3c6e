// The output that plays nothing: a voice ends when its clip's length has elapsed, so the state every
// source reports is the state it would have with a device. Used with --headless and after a device fails.
#pragma once
#include "platform/audio/AudioBackend.h"

namespace Engine {

class HeadlessBackend final : public AudioBackend {
public:
    bool Audible() const override { return false; }
    void Start(int, const AudioClip&, bool, float) override {}
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetGain(int, float) override {}
    bool Ended(int voice, const AudioClip& clip, bool loop, float elapsed) override;
};

} // namespace Engine
