// What every fuzz target shares: the shipped content as the content root (so that references in an input
// can reach real templates and data), a throw-away data folder, a quiet log and a fresh world per input.
#pragma once
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace Fuzz {

inline void SetUpOnce() {
    static const bool done = [] {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* temp = std::getenv("TMPDIR");
        std::string folder = std::string(temp && *temp ? temp : "/tmp") + "/orvane-fuzz-XXXXXX";
        if (::mkdtemp(folder.data())) Engine::DataFolder::SetOverride(folder);
        Engine::Log::SetEcho(false);
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        return true;
    }();
    (void)done;
}

// A fresh world and log for each input, so that one input cannot change what the next one does.
inline void Reset() {
    Engine::Application::ResetWorld();
    Engine::Log::Clear();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
