// The mover of curve waves: flies along its template's curve path at its speed, measured along the path,
// turning along the path's tangent, and goes back to the enemy pool when it passes the path's end.
//
// The path is sampled once per copy when the copy is made; every life starts at distance 0.
#pragma once
#include "movement/MoverRotatableOnZ.h"
#include "movement/Path.h"

namespace Orvane {

class CurveMover : public MoverRotatableOnZ {
    ENGINE_COMPONENT(CurveMover)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnDisable() override;

    const Path& CurvePath() const { return curvePath; }
    // Replaces the path and samples it (for movers set up in code).
    void SetCurvePath(Path path);
    float DistanceTraveled() const { return distanceTraveled; }
    // Where a curve wave places a new enemy: the path's first control point.
    Engine::Vector2 StartPosition() const;

    // The depth the wave gave the enemy.
    float ZPos = 0;

protected:
    void FindCurrentDirection() override;
    void Move() override;

private:
    void DespawnAtPathEnd();

    Path curvePath;
    float distanceTraveled = 0;
    bool isMissingPathReported = false;
};

} // namespace Orvane
