// The progress record: the chosen ship, the coin balance and one entry per level scene in scene order.
#pragma once
#include "shell/SavedLevel.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Orvane {

struct SaveInfo {
    std::int32_t SelectedPlayerIndex = 0;
    std::int32_t AccumulatedCoins = 0;
    // Empty stands for "no level list".
    std::vector<SavedLevel> SavedLevels;

    SaveInfo() = default;
    // A fresh record for a game of levelsNumber levels: the first one open, the others locked; no list
    // when levelsNumber < 1.
    explicit SaveInfo(int levelsNumber);

    nlohmann::ordered_json ToJson() const;
    // Overwrites the fields present in object; false, with the first problem in error, when the object is
    // not a progress record (wrong shape, wrong type, out-of-range value).
    // Unknown and missing keys go to keyIssues when given (see JsonRecord::Reader::CollectKeyIssues).
    bool ReadJson(const nlohmann::ordered_json& object, std::string& error,
                  std::vector<std::string>* keyIssues = nullptr);

    bool operator==(const SaveInfo&) const = default;
};

} // namespace Orvane
