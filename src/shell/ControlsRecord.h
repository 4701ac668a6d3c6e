// The player's control bindings as kept in "Controls File.json" in the save folder, apart from the settings
// record: {"Fire1": {"keys": ["Space", "Z"], "pad": ["South", "RightTrigger"]}, ...}. A control missing from
// the file keeps its default; an unknown control, key or button makes the file broken (it is then kept
// aside and the defaults are used, as the other records are).
#pragma once
#include "platform/input/ControlBindings.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Orvane {

struct ControlsRecord {
    static constexpr const char* FileName = "Controls File";

    Engine::ControlBindings bindings = Engine::ControlBindings::Defaults();

    nlohmann::ordered_json ToJson() const;
    // Unknown or missing keys are errors here, so issues is never added to.
    bool ReadJson(const nlohmann::ordered_json& object, std::string& error,
                  std::vector<std::string>* issues = nullptr);

    bool operator==(const ControlsRecord&) const = default;
};

} // namespace Orvane
