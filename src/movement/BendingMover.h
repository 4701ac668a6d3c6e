// What the straight movers share: a flight along one of the four directions, tilted sideways by `diagonal`,
// and bending further by `bend` every second (`bendAmount` is the bend so far; a copy back from the pool
// starts straight again). The two named movers differ only in who picks the direction: SimpleMover takes the
// side a wave launches it from, DirectionalMover keeps the one its template gives.
#pragma once
#include "movement/MoverRotatableOnZ.h"

namespace Orvane {

class BendingMover : public MoverRotatableOnZ {
public:
    void Reflect(Engine::Fields& f) override;
    void OnDisable() override;

    float BendAmount() const { return bendAmount; }

    // The unit direction along `main` with the sideways component `sideways` (zero for None).
    static Engine::Vector2 BentDirection(FourDirection main, float sideways);

protected:
    // `field` is the content key of the direction.
    explicit BendingMover(const char* field) : directionField(field) {}
    void FindCurrentDirection() override;

    FourDirection initialDirection = FourDirection::Down;

private:
    const char* directionField;
    float diagonal = 0;
    float bend = 0;
    float bendAmount = 0;
};

} // namespace Orvane
