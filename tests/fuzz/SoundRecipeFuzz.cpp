// The sound recipe reader, and synthesising what it accepted when the clip is short (a long one is only
// checked against the reader's bound, since rendering minutes of sound per input would stall the search).
#include "platform/base/Log.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/audio/ClipSynthesizer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEcho(false);
    Engine::Log::Clear();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    std::optional<Engine::ClipRecipe> recipe = Engine::ClipRecipe::Parse(root, "fuzz.json");
    if (!recipe) return 0;
    const float length = recipe->LengthSeconds();
    if (!(length > 0 && length <= Engine::ClipRecipe::MaxSeconds)) __builtin_trap();
    if (length <= 0.5f && recipe->voices.size() <= 64)
        Engine::ClipSynthesizer::Render(*recipe, 8000, "fuzz.json");
    return 0;
}
