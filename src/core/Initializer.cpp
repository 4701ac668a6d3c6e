#include "core/Initializer.h"

#include "platform/content/ComponentRegistry.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Initializer);

bool Initializer::SubscribeToStage(const Action& method, int stageOrder) {
    for (StagedMethod& stage : stagedMethods)
        if (stage.StageOrder() == stageOrder) {
            stage.SubscribeToOnStageCall(method);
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
        // Copy the list out of the entry: registrations into this very stage must not disturb its raise.
        ActionEvent calls = stagedMethods[i].OnStageCall;
        calls.Raise();
    }
    stagedMethods.clear();
    Engine::GameObject::Destroy(&gameObject());
}

} // namespace Orvane
