/*
 * Steers a mover along its route by setting CurrentDirection, worked out from the waypoint aimed
 * at, the clock and the mode. OnEnable puts the mover on waypoint 0 and resets its progress; from
 * then on FindCurrentDirection notices each arrival and hands it to AdvanceFrom, which starts the
 * wait and picks the next index. The index, the time of the next move and the two flags carry this
 * progress from frame to frame.
 */
#include "movement/WaypointMover.h"

#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WaypointMover);

std::span<const char* const> EnumNames(WaypointMoverMode) {
    static const char* const names[] = {"Stop", "ContinueLoop", "LoopBackAndForth"};
    return names;
}

void WaypointMover::Reflect(Engine::Fields& f) {
    Mover::Reflect(f);
    f.Field("mode", mode);
    f.Field("loopBackToPoint", loopBackToPoint);
    f.Field("waypoints", waypoints);
    if (!f.Loading()) return;
    if (waypoints.empty()) f.Fail("a waypoint mover needs at least one waypoint");
    // The loop index must name a waypoint, or the route would fly to nowhere.
    if (loopBackToPoint < 0 || loopBackToPoint >= static_cast<int>(waypoints.size()))
        f.Fail("loopBackToPoint " + std::to_string(loopBackToPoint) +
               " is not a waypoint of this route (0 to " + std::to_string(waypoints.size() - 1) + ")");
}

void WaypointMover::SetWaypoints(std::vector<Waypoint2D> route, WaypointMoverMode newMode, int loopBack) {
    waypoints = std::move(route);
    mode = newMode;
    const int last = static_cast<int>(waypoints.size()) - 1;
    // Clamped into the route: with 4 waypoints, 9 becomes 3 and -2 becomes 0. An empty route has
    // last = -1 and gets 0.
    loopBackToPoint = loopBack < 0 ? 0 : (loopBack > last ? (last < 0 ? 0 : last) : loopBack);
}

Engine::Vector2 WaypointMover::StartPosition() const {
    return waypoints.empty() ? Engine::Vector2{} : waypoints.front().Position;
}

void WaypointMover::OnEnable() {
    // Copies switched on while the pools fill are not placed; each spawn starts the route afresh.
    if (!Level::IsFinishedLoading() || waypoints.empty()) return;
    isMovingForward = true;
    isStopped = false;
    currentWaypointsIndex = 0;
    const Engine::Vector2 first = waypoints.front().Position;
    transform().SetPosition({first.x, first.y, ZPos});
    // The first wait starts now, although the mover already aims at waypoint 1; a route of one
    // keeps aiming at 0.
    WaitAt(0);
    currentWaypointsIndex = waypoints.size() > 1 ? 1 : 0;
}

void WaypointMover::WaitAt(int index) {
    nextTimeToMove = Engine::Time::time() + waypoints[static_cast<std::size_t>(index)].WaitTime;
}

void WaypointMover::FindCurrentDirection() {
    if (waypoints.empty() || isStopped || Engine::Time::time() < nextTimeToMove) {
        CurrentDirection = {};
        return;
    }
    const Engine::Vector3 own = transform().position();
    const Engine::Vector2 offset =
        waypoints[static_cast<std::size_t>(currentWaypointsIndex)].Position - Engine::Vector2{own.x, own.y};
    // Compares squared lengths, so no square root is needed.
    if (offset.x * offset.x + offset.y * offset.y < ProjectConstants::ReacehdPositionSqrThreshold) {
        const int reached = currentWaypointsIndex;
        // Handled before AdvanceFrom, whose Stop case would move the index past the last waypoint.
        if (mode == WaypointMoverMode::Stop && reached == static_cast<int>(waypoints.size()) - 1) {
            isStopped = true;
            CurrentDirection = {};
            return;
        }
        AdvanceFrom(reached);
    }
    // In the frame of arrival the mover still heads for the waypoint it just reached.
    CurrentDirection = offset.Normalized();
}

// Starts the wait at the waypoint reached and chooses the next. With 4 waypoints and
// loopBackToPoint 1, ContinueLoop visits 0 1 2 3 1 2 3, and LoopBackAndForth visits 0 1 2 3 2 1 2
// 3.
void WaypointMover::AdvanceFrom(int reached) {
    const int last = static_cast<int>(waypoints.size()) - 1;
    WaitAt(reached);
    switch (mode) {
    case WaypointMoverMode::Stop:
        currentWaypointsIndex = reached + 1;
        break;
    case WaypointMoverMode::ContinueLoop:
        currentWaypointsIndex = reached == last ? loopBackToPoint : reached + 1;
        break;
    case WaypointMoverMode::LoopBackAndForth:
        if (isMovingForward) {
            if (reached >= last) {
                // A route of one waypoint has no neighbour to turn to, so the index stays.
                currentWaypointsIndex = last > 0 ? reached - 1 : reached;
                isMovingForward = false;
            } else {
                currentWaypointsIndex = reached + 1;
            }
        } else if (loopBackToPoint >= reached) {
            currentWaypointsIndex = reached < last ? reached + 1 : reached;
            isMovingForward = true;
        } else {
            currentWaypointsIndex = reached - 1;
        }
        break;
    }
}

} // namespace Orvane
