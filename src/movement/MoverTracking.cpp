/*
 * Finds or adds the tracker once, in Awake, through a virtual call that lets a subclass pick
 * another kind.
 */
#include "movement/MoverTracking.h"

#include "movement/TrackerPlayer.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

void MoverTracking::Awake() {
    MoverRotatableOnZ::Awake();
    CacheTracker();
}

void MoverTracking::CacheTracker() {
    TrackerPlayer* found = gameObject().GetComponent<TrackerPlayer>();
    tracker = found ? found : gameObject().AddComponent<TrackerPlayer>();
}

} // namespace Orvane
