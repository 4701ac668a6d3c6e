/*
 * Writes the settings as a flat JSON object and reads them back through JsonRecord::Reader.
 * ReadJson works on a copy that replaces the record only after the reader reports no error, so a
 * failed read leaves the settings unchanged.
 */
#include "shell/GameSettings.h"

#include "platform/io/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace Orvane {

nlohmann::ordered_json GameSettings::ToJson() const {
    using Engine::JsonRecord;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["DifficultyLevel"] = DifficultyLevel;
    object["MasterVolume"] = JsonRecord::Float(MasterVolume);
    object["MusicVolume"] = JsonRecord::Float(MusicVolume);
    object["SfxVolume"] = JsonRecord::Float(SfxVolume);
    object["IsAutoFiring"] = IsAutoFiring;
    object["CurrentInputMehtod"] = static_cast<std::int32_t>(CurrentInputMehtod);
    object["HasSeenHowToPlay"] = HasSeenHowToPlay;
    return object;
}

bool GameSettings::ReadJson(const nlohmann::ordered_json& object, std::string& error,
                            std::vector<std::string>* keyIssues) {
    Engine::JsonRecord::Reader reader(object, error);
    // Starting from the present values keeps them for keys the object lacks.
    GameSettings read = *this;
    reader.Int("DifficultyLevel", read.DifficultyLevel);
    reader.Float("MasterVolume", read.MasterVolume);
    reader.Float("MusicVolume", read.MusicVolume);
    reader.Float("SfxVolume", read.SfxVolume);
    reader.Bool("IsAutoFiring", read.IsAutoFiring);
    reader.Bool("HasSeenHowToPlay", read.HasSeenHowToPlay);
    // The reader fills an int, so the enum goes in and out by cast; the range given to it is 0 to
    // 1.
    int method = static_cast<int>(read.CurrentInputMehtod);
    reader.Enum("CurrentInputMehtod", static_cast<int>(InputMethod::Controls),
                static_cast<int>(InputMethod::Pointer), method);
    if (!reader.Ok()) return false;
    // Key issues are collected only for a record that is accepted.
    if (keyIssues) reader.CollectKeyIssues(*keyIssues);
    read.CurrentInputMehtod = static_cast<InputMethod>(method);
    *this = read;
    return true;
}

} // namespace Orvane
