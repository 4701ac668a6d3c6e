// The mover of waypoint waves: flies in straight lines from waypoint to waypoint of its template's route,
// waiting at each for the waypoint's time, and after the last one stops there for good, loops back to
// `loopBackToPoint`, or turns and flies the route backwards down to `loopBackToPoint` and forwards again.
#pragma once
#include "movement/Mover.h"
#include "movement/Waypoint2D.h"

#include <span>
#include <vector>

namespace Orvane {

enum class WaypointMoverMode { Stop = 0, ContinueLoop = 1, LoopBackAndForth = 2 };
std::span<const char* const> EnumNames(WaypointMoverMode);

class WaypointMover : public Mover {
    ENGINE_COMPONENT(WaypointMover)
public:
    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;

    Waypoint2D& operator[](int i) { return waypoints[static_cast<std::size_t>(i)]; }
    const std::vector<Waypoint2D>& Waypoints() const { return waypoints; }
    // Replaces the route (for movers set up in code); takes effect from the next enabling.
    void SetWaypoints(std::vector<Waypoint2D> route, WaypointMoverMode newMode, int loopBack = 0);
    WaypointMoverMode Mode() const { return mode; }
    int CurrentWaypointsIndex() const { return currentWaypointsIndex; }
    bool IsMovingForward() const { return isMovingForward; }
    // Where a waypoint wave places a new enemy: the first waypoint.
    Engine::Vector2 StartPosition() const;

    // The depth the wave gave the enemy.
    float ZPos = 0;

protected:
    void FindCurrentDirection() override;

private:
    void WaitAt(int index);
    void AdvanceFrom(int reached);

    WaypointMoverMode mode = WaypointMoverMode::Stop;
    int loopBackToPoint = 0;
    std::vector<Waypoint2D> waypoints;
    int currentWaypointsIndex = 0;
    double nextTimeToMove = 0;
    bool isMovingForward = true;
    bool isStopped = false;
};

} // namespace Orvane
