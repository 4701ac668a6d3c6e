/*
 * Steers toward points[nextPoint] and moves the index on as points are reached.
 */
#include "movement/PathMover.h"

#include "core/ProjectConstants.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

void PathMover::Reflect(Engine::Fields& f) {
    MoverRotatableOnZ::Reflect(f);
    f.Field("points", points);
}

void PathMover::OnEnable() {
    // Starts at index 1 because the object is placed on the first point; a single point is itself
    // the goal.
    nextPoint = points.size() > 1 ? 1 : 0;
}

void PathMover::FindCurrentDirection() {
    CurrentDirection = {0, 0};
    Engine::Vector3 p = transform().position();
    // Loops so that several points within the threshold are skipped in one frame; once none are
    // left the direction stays zero and the mover stops.
    while (nextPoint < points.size()) {
        Engine::Vector2 to = points[nextPoint] - Engine::Vector2{p.x, p.y};
        if (to.x * to.x + to.y * to.y > ProjectConstants::ReacehdPositionSqrThreshold) {
            CurrentDirection = to.Normalized();
            return;
        }
        ++nextPoint;
    }
}

} // namespace Orvane
