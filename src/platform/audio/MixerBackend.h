// The SDL_mixer output: one mixer channel per voice, levels as channel volumes. It also watches for a
// device that silently stops consuming sound (unplugged, suspended): a clip that should have ended well
// ago but still "plays" marks the backend failed, and the owner goes on silent.
#pragma once
#include "platform/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class MixerBackend final : public AudioBackend {
public:
    // Null when there is no usable device; `reason` then says why.
    static std::unique_ptr<MixerBackend> Open(int voices, std::string& reason);
    ~MixerBackend() override;

    bool Audible() const override { return true; }
    void Start(int voice, const AudioClip& clip, bool loop, float gain) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetGain(int voice, float gain) override;
    bool Ended(int voice, const AudioClip& clip, bool loop, float elapsed) override;
    bool Failed() const override { return failed; }

    // How far past its end a clip may still report playing before the device counts as stalled.
    static constexpr float StallSeconds = 1.5f;

private:
    explicit MixerBackend(int voices) : started(static_cast<std::size_t>(voices), false) {}
    std::vector<bool> started;
    bool failed = false;
};

} // namespace Engine
