// A mixer loaded from a small JSON file: a tree of groups, each with a fader in decibels, and named
// parameters exposing those faders to the game. Group gains multiply down the tree and a change reaches
// every playing source at once. A mixer is loaded once per path and lives until the sound service closes,
// so a scene that loads it again finds the levels the previous scene left.
//
// { "groups": [ { "name": "Master", "volume": 0, "volumeParameter": "MasterVol" },
//               { "name": "Music", "parent": "Master", "volumeParameter": "MusicVol" } ] }
#pragma once
#include "platform/audio/AudioMixerGroup.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer {
public:
    // Null and no line when the file does not exist (the caller says what it was looking for); null and
    // one line "file: /json/pointer: reason" when it is malformed.
    static AudioMixer* Load(const std::filesystem::path& file);
    // "<resources>/<path>.json", as in LoadResource(content / "resources", "Audio/Mixers/MasterMixer").
    static AudioMixer* LoadResource(const std::filesystem::path& resourcesDir, std::string_view resourcePath);

    const std::string& Name() const { return name; }
    // Parents before children, in file order.
    std::span<const AudioMixerGroup> Groups() const { return groups; }
    // The first group of that name, or an empty handle.
    AudioMixerGroup FindGroup(std::string_view groupName) const;

    // Clamped to the parameter's range; false and one line for an unknown parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    struct Parameter {
        std::string name;
        AudioMixerGroup group;
        float min = -80;
        float max = 20;
    };

private:
    friend class AudioWorld;
    AudioMixer() = default;
    const Parameter* FindParameter(std::string_view parameter) const;

    std::string name;
    std::string key;
    std::vector<AudioMixerGroup> groups;
    std::vector<Parameter> parameters;
};

} // namespace Engine
