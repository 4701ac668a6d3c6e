/*
 * Collects the calls of one start-up stage and orders stages by number.
 */
#include "core/StagedMethod.h"

namespace Orvane {

StagedMethod::StagedMethod(const Action& method, int order) : stageOrder(order) {
    if (method) OnStageCall.Subscribe(method);
}

void StagedMethod::SubscribeToOnStageCall(const Action& method) {
    if (method) OnStageCall.Subscribe(method);
}

void StagedMethod::Execute() const {
    OnStageCall.Raise();
}

int StagedMethod::CompareTo(const StagedMethod* other) const {
    if (other == this) return 0;
    if (!other) return 1;
    // Comparing rather than subtracting avoids integer overflow; stage 2 against stage 5 gives -1.
    return stageOrder < other->stageOrder ? -1 : (stageOrder > other->stageOrder ? 1 : 0);
}

} // namespace Orvane
