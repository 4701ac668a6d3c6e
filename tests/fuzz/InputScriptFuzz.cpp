// The input-script reader, and playing a script it accepted into the input system.
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::InputScript script;
    std::string error;
    if (!script.Parse({reinterpret_cast<const char*>(data), size}, "fuzz.json", error)) return 0;
    Engine::Input& input = Engine::Input::Instance();
    for (std::int64_t frame = 0; frame < 8; ++frame) {
        input.BeginFeed();
        script.Play(frame * 1000, input);
        input.EndFeed(1.0f / 60.0f);
    }
    // The input system is one instance for the whole process, so each accepted script ends with a
    // feed that releases everything; a key it left down could otherwise still be held when the
    // next input plays.
    input.BeginFeed();
    input.ReleaseAll();
    input.EndFeed(1.0f / 60.0f);
    return 0;
}
