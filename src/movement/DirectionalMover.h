// Flies straight, or along a bending line, in a direction the designer fixes on the template.
#pragma once
#include "movement/MoverRotatableOnZ.h"

namespace Orvane {

class DirectionalMover : public MoverRotatableOnZ {
    ENGINE_COMPONENT(DirectionalMover)
public:
    void Reflect(Engine::Fields& f) override;
    void OnDisable() override;

    FourDirection InitialDirection() const { return initialDirection; }
    float BendAmount() const { return bendAmount; }

protected:
    void FindCurrentDirection() override;

private:
    FourDirection initialDirection = FourDirection::Down;
    float diagonal = 0;
    float bend = 0;
    float bendAmount = 0;
};

} // namespace Orvane
