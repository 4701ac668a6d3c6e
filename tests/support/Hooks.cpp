#include "support/Hooks.h"

#include "platform/app/Application.h"
#include "platform/io/FileSystem.h"
#include "platform/scene/SceneManager.h"
#include "shell/GameWiring.h"

namespace Testing {

void WireHooks() {
    Orvane::WireGameHooks();
    Engine::Application::SetHooks({});
    Engine::SceneManager::SetSceneLoadedHook(nullptr);
    Engine::FileSystem::ClearFailureHook();
}

namespace {
// Wires the hooks before the first test, as main does before the first scene.
class WiredHooks : public ::testing::Environment {
public:
    void SetUp() override { WireHooks(); }
};
[[maybe_unused]] ::testing::Environment* const wired = ::testing::AddGlobalTestEnvironment(new WiredHooks);
} // namespace

} // namespace Testing
