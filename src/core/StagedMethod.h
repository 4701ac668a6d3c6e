#pragma once
#include "core/CoreDelegate.h"

namespace Orvane {

// One stage of a scene's start-up: the methods registered for it, in registration order.
class StagedMethod {
public:
    StagedMethod(const Action& method, int stageOrder);

    ActionEvent OnStageCall;

    int StageOrder() const { return stageOrder; }
    void SetStageOrder(int value) { stageOrder = value; }

    void SubscribeToOnStageCall(const Action& method);
    void Execute() const;
    // 0 for the same object, 1 against none, else the comparison of the stage numbers.
    int CompareTo(const StagedMethod* other) const;

private:
    int stageOrder;
};

} // namespace Orvane
