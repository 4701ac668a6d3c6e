// The start-up runner. Components register a method and a stage number in their creation hook; at its start
// the runner runs every stage in ascending order, then removes itself. Registrations made during the pass
// for a stage that has an entry join it (and run if that stage is still to come); a later registration finds
// no runner and so creates a new one, which runs at its own start.
#pragma once
#include "core/Singleton.h"
#include "core/StagedMethod.h"

#include <vector>

namespace Orvane {

class Initializer : public Singleton<Initializer> {
    ENGINE_COMPONENT(Initializer)
public:
    // True when this created a new stage entry, false when the method joined an existing one.
    bool SubscribeToStage(const Action& method, int stageOrder);
    template <auto Method, class T>
    static bool Register(T* target, int stageOrder) {
        return Instance()->SubscribeToStage(Action::Bind<Method>(target), stageOrder);
    }

    void Start() override;
    std::size_t StageCount() const { return stagedMethods.size(); }

private:
    std::vector<StagedMethod> stagedMethods;
};

} // namespace Orvane
