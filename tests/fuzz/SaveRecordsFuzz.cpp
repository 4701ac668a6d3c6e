// The progress, settings and controls readers: any bytes are a record or an error, and a record read back
// from what it writes is the same record.
#include "platform/io/JsonRecord.h"
#include "shell/ControlsRecord.h"
#include "shell/GameSettings.h"
#include "shell/SaveInfo.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {
template <class Record>
void Check(const nlohmann::ordered_json& parsed) {
    std::string error;
    std::vector<std::string> issues;
    Record record;
    if (!record.ReadJson(parsed, error, &issues)) return;
    std::optional<nlohmann::ordered_json> again =
        Engine::JsonRecord::Parse(Engine::JsonRecord::Dump(record.ToJson()), error);
    Record back;
    std::vector<std::string> none;
    if (!again || !back.ReadJson(*again, error, &none) || !(back == record) || !none.empty())
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<nlohmann::ordered_json> parsed =
        Engine::JsonRecord::Parse({reinterpret_cast<const char*>(data), size}, error);
    if (!parsed) return 0;
    Check<Orvane::SaveInfo>(*parsed);
    Check<Orvane::GameSettings>(*parsed);
    Check<Orvane::ControlsRecord>(*parsed);
    return 0;
}
