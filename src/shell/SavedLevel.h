// The stored progress of one level, an entry of the progress record's level list.
#pragma once
#include "shell/LevelStatus.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Orvane {

struct SavedLevel {
    LevelStatus Status = LevelStatus::NotAvailable;
    std::int32_t HighScore = 0;
    std::int32_t WeaponsUpgradeLevel = 0;
    std::int32_t VisualUpgradeLevel = 0;

    nlohmann::ordered_json ToJson() const;
    // Overwrites the fields present in object; a missing key keeps the current value. False, with the first
    // problem in error (JSON pointer below pointer), when a value has the wrong type or range.
    // Unknown and missing keys go to keyIssues when given (see JsonRecord::Reader::CollectKeyIssues).
    bool ReadJson(const nlohmann::ordered_json& object, std::string& error, const std::string& pointer = "",
                  std::vector<std::string>* keyIssues = nullptr);

    bool operator==(const SavedLevel&) const = default;
};

} // namespace Orvane
