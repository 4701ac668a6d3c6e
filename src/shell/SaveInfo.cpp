/*
 * Converts the progress record to and from JSON; reading works on a copy, so a record that proves
 * broken part way leaves the existing one unchanged.
 */
#include "shell/SaveInfo.h"

#include "platform/io/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace Orvane {

SaveInfo::SaveInfo(int levelsNumber) {
    // Guards the access to element 0 below: with no levels the list stays empty.
    if (levelsNumber < 1) return;
    SavedLevels.resize(static_cast<std::size_t>(levelsNumber));
    SavedLevels[0].Status = LevelStatus::Ongoing;
}

nlohmann::ordered_json SaveInfo::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["SelectedPlayerIndex"] = SelectedPlayerIndex;
    object["AccumulatedCoins"] = AccumulatedCoins;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const SavedLevel& level : SavedLevels)
        levels.push_back(level.ToJson());
    object["SavedLevels"] = std::move(levels);
    return object;
}

bool SaveInfo::ReadJson(const nlohmann::ordered_json& object, std::string& error,
                        std::vector<std::string>* keyIssues) {
    Engine::JsonRecord::Reader reader(object, error);
    // Starting from the current values lets an absent key keep its value.
    SaveInfo read = *this;
    reader.Int("SelectedPlayerIndex", read.SelectedPlayerIndex);
    reader.Int("AccumulatedCoins", read.AccumulatedCoins);
    const nlohmann::ordered_json* levels = reader.Array("SavedLevels");
    if (!reader.Ok()) return false;
    if (keyIssues) reader.CollectKeyIssues(*keyIssues);
    if (levels != nullptr) {
        // The levels start from a default SavedLevel, so nothing of the former list carries over.
        // A list of another length is accepted here; LoadSaveInfo checks the count.
        read.SavedLevels.assign(levels->size(), SavedLevel());
        const std::string pointer = reader.PointerTo("SavedLevels") + "/";
        for (std::size_t i = 0; i < read.SavedLevels.size(); ++i)
            if (!read.SavedLevels[i].ReadJson((*levels)[i], error, pointer + std::to_string(i), keyIssues))
                return false;
    }
    *this = std::move(read);
    return true;
}

} // namespace Orvane
