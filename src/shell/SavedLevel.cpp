/*
 * Turns one level's stored progress into a JSON object and back. Both directions spell out the
 * same four keys, so a key renamed on one side only would no longer be found on reading.
 */
#include "shell/SavedLevel.h"

#include "platform/io/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace Orvane {

nlohmann::ordered_json SavedLevel::ToJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["Status"] = static_cast<std::int32_t>(Status);
    object["HighScore"] = HighScore;
    object["WeaponsUpgradeLevel"] = WeaponsUpgradeLevel;
    object["VisualUpgradeLevel"] = VisualUpgradeLevel;
    return object;
}

// Values are read into a copy that replaces this object only after all of them were accepted, so a
// bad third value leaves the first two unchanged here as well.
bool SavedLevel::ReadJson(const nlohmann::ordered_json& object, std::string& error,
                          const std::string& pointer, std::vector<std::string>* keyIssues) {
    Engine::JsonRecord::Reader reader(object, error, pointer);
    SavedLevel read = *this;
    int status = static_cast<int>(read.Status);
    reader.Enum("Status", static_cast<int>(LevelStatus::NotAvailable), static_cast<int>(LevelStatus::Ongoing),
                status);
    reader.Int("HighScore", read.HighScore);
    reader.Int("WeaponsUpgradeLevel", read.WeaponsUpgradeLevel);
    reader.Int("VisualUpgradeLevel", read.VisualUpgradeLevel);
    if (!reader.Ok()) return false;
    if (keyIssues) reader.CollectKeyIssues(*keyIssues);
    // The reader fills a plain int, so the cast back to the enum waits until the range check has
    // passed.
    read.Status = static_cast<LevelStatus>(status);
    *this = read;
    return true;
}

} // namespace Orvane
