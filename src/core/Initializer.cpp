#include "core/Initializer.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Initializer);

const char* StageName(StartupStage stage) {
    static constexpr const char* names[] = {"Preselection", "Creation", "Fields",       "Placement",
                                            "Systems",      "Links",    "Announcement", "Finish"};
    const auto i = static_cast<std::size_t>(stage);
    return i < std::size(names) ? names[i] : "Unknown";
}

void Initializer::LogNeverRun(StartupStage stage) const {
    Engine::Log::Write(std::string("Initializer: a method registered for the start-up stage ") +
                       StageName(stage) + " after that stage ran will never run.");
}

bool Initializer::SubscribeToStage(const Action& method, StartupStage stage) {
    const int stageOrder = static_cast<int>(stage);
    if (passDone) LogNeverRun(stage);
    for (std::size_t i = 0; i < stagedMethods.size(); ++i)
        if (stagedMethods[i].StageOrder() == stageOrder) {
            if (!passDone && static_cast<std::ptrdiff_t>(i) <= passIndex) LogNeverRun(stage);
            stagedMethods[i].SubscribeToOnStageCall(method);
            return false;
        }
    stagedMethods.emplace_back(method, stageOrder);
    return true;
}

void Initializer::Start() {
    std::sort(stagedMethods.begin(), stagedMethods.end(),
              [](const StagedMethod& a, const StagedMethod& b) { return a.CompareTo(&b) < 0; });
    // By index: a stage method may register into a later stage's entry while the walk goes on.
    for (std::size_t i = 0; i < stagedMethods.size(); ++i) {
        passIndex = static_cast<std::ptrdiff_t>(i);
        // Copy the list out of the entry: registrations into this very stage must not disturb its raise.
        ActionEvent calls = stagedMethods[i].OnStageCall;
        calls.Raise();
    }
    stagedMethods.clear();
    passDone = true;
    Engine::GameObject::Destroy(&gameObject());
}

} // namespace Orvane
