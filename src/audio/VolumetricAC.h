// A clip together with the volume to play it at, as designers pair them in content:
//   { "ac": "sounds/Hit.json", "volume": 0.7 }
#pragma once
#include "platform/audio/AudioClip.h"

#include <string>

namespace Engine {
class Fields;
}

namespace Orvane {

struct VolumetricAC {
    VolumetricAC() = default;
    VolumetricAC(Engine::AudioClipRef clip, float volumeScale) : ac(std::move(clip)), volume(volumeScale) {}

    void Reflect(Engine::Fields& f);

    const Engine::AudioClipRef& AC() const { return ac; }
    float Volume() const { return volume; }

    Engine::AudioClipRef ac;
    float volume = 1;
    // Where the clip came from, so a saved or cloned record names the same file.
    std::string acPath;
};

} // namespace Orvane
