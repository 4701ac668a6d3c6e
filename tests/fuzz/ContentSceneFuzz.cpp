// A scene file as the loader reads it: any bytes either build a scene (which then runs a few frames) or
// are refused with a content error; nothing else may escape or crash.
#include "FuzzSupport.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SetUpOnce();
    Fuzz::Reset();
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(Fuzz::Text(data, size));
    } catch (const nlohmann::json::exception&) {
        return 0; // the file reader turns these into content errors
    }
    try {
        Engine::BuildScene(scene, "scenes/Fuzz.json");
        for (int frame = 0; frame < 3; ++frame)
            Engine::Application::RunFrame(1.0f / 60.0f);
    } catch (const Engine::ContentError&) {
    }
    Fuzz::Reset();
    return 0;
}
