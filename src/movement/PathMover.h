// Flies through a list of points in order and stops at the last. Curve waves and waypoint waves place their
// enemies on the first point; the smooth curves and waypoint options build on this.
#pragma once
#include "movement/MoverRotatableOnZ.h"

#include <vector>

namespace Orvane {

class PathMover : public MoverRotatableOnZ {
public:
    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;

    const std::vector<Engine::Vector2>& Points() const { return points; }
    // The depth the wave gave the enemy; the mover keeps it while moving in x and y.
    float ZPos = 0;

protected:
    void FindCurrentDirection() override;
    std::vector<Engine::Vector2> points;
    std::size_t nextPoint = 0;
};

} // namespace Orvane
