// The player's settings record: difficulty, the three mixer volumes, automatic fire, input method and
// whether the how-to-play card was seen.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Orvane {

// The player's choice of controls, as stored in the settings.
enum class InputMethod : std::int32_t { Controls = 0, Pointer = 1 };

struct GameSettings {
    // 0 easy, 1 normal, 2 hard; other values are kept as read, the multiplier clamps them where it applies.
    std::int32_t DifficultyLevel = 0;
    // Decibels, as the mixer takes them.
    float MasterVolume = 1.0f;
    float MusicVolume = 1.0f;
    float SfxVolume = 1.0f;
    bool IsAutoFiring = false;
    // The key keeps the spelling of files already on players' devices.
    InputMethod CurrentInputMehtod = InputMethod::Controls;
    // The how-to-play card was dismissed once; records written before it existed read as not seen.
    bool HasSeenHowToPlay = false;

    nlohmann::ordered_json ToJson() const;
    // Overwrites the fields present in object; false, with the first problem in error, when the object is
    // not a settings record.
    // Unknown and missing keys go to keyIssues when given (see JsonRecord::Reader::CollectKeyIssues).
    bool ReadJson(const nlohmann::ordered_json& object, std::string& error,
                  std::vector<std::string>* keyIssues = nullptr);

    bool operator==(const GameSettings&) const = default;
};

} // namespace Orvane
