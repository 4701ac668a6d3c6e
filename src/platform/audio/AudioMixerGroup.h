// A handle to one group of a loaded mixer. Groups form a tree under "Master"; a group's gain is its own
// fader times its parent's, so lowering the master lowers everything routed below it. The handle reads as
// empty once the sound service is closed.
#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup() = default;

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    std::string_view Name() const;
    AudioMixer* Mixer() const;
    AudioMixerGroup Parent() const;
    // This group's own fader, in decibels.
    float Volume() const;
    // Linear gain of the whole chain up to the root; 0 when silent.
    float Gain() const;

    bool operator==(const AudioMixerGroup&) const = default;

private:
    friend class AudioWorld;
    AudioMixerGroup(std::uint32_t index_, std::uint32_t generation_)
        : index(index_), generation(generation_) {}
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

} // namespace Engine
