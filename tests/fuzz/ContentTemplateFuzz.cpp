// A template as the loader reads it, instantiated the way pools and spawners do at run time.
#include "FuzzSupport.h"
#include "platform/content/ContentError.h"
#include "platform/content/Instantiate.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SetUpOnce();
    Fuzz::Reset();
    Engine::Prefab prefab;
    prefab.path = "fuzz/Template";
    prefab.name = "Template";
    try {
        prefab.root = nlohmann::json::parse(Fuzz::Text(data, size));
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    if (!prefab.root.is_object()) return 0; // LoadTemplate refuses these before anything is built
    try {
        Engine::GameObject* first = Engine::Instantiate(prefab);
        Engine::Instantiate(*first); // cloning a live object goes through the same loader
        Engine::Application::RunFrame(1.0f / 60.0f);
    } catch (const Engine::ContentError&) {
    }
    Fuzz::Reset();
    return 0;
}
