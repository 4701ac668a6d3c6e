// A mover that steers by a tracker on its own object. It uses the tracker already there (the template
// chooses its kind) and adds one when there is none.
#pragma once
#include "movement/MoverRotatableOnZ.h"
#include "movement/Tracker.h"

namespace Orvane {

class MoverTracking : public MoverRotatableOnZ {
public:
    void Awake() override;

    Tracker* GetTracker() const { return tracker.Get(); }

protected:
    // Follows the player unless a kind says otherwise.
    virtual void CacheTracker();

    Engine::Ref<Tracker> tracker;
};

} // namespace Orvane
