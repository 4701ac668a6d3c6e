// Follows a target and says when it is reached. The target search comes with the homing movers; what exists
// now is the event missiles bind their self-destruction to.
#pragma once
#include "core/CoreDelegate.h"
#include "platform/scene/Component.h"

namespace Orvane {

class Tracker : public Engine::Component {
    ENGINE_COMPONENT(Tracker)
public:
    CoreEvent OnReachingTarget;
    void RaiseOnReachingTarget() { OnReachingTarget.Raise(nullptr); }
};

} // namespace Orvane
