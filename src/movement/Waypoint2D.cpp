/*
 * Passes a waypoint's two fields to the Fields visitor and, when loading, fails a negative,
 * infinite or NaN wait.
 */
#include "movement/Waypoint2D.h"

#include "platform/content/Fields.h"

#include <cmath>

namespace Orvane {

void Waypoint2D::Reflect(Engine::Fields& f) {
    f.Field("WaitTime", WaitTime);
    f.Field("Position", Position);
    if (f.Loading() && !(WaitTime >= 0 && std::isfinite(WaitTime)))
        f.Fail("a waypoint's WaitTime must be a number of seconds, 0 or more");
}

} // namespace Orvane
