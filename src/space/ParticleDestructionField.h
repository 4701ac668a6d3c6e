// Four solid bars just outside the field's rectangle, so particle weapons' particles die at the screen edges.
#pragma once
#include "space/GameField.h"

namespace Orvane {

class ParticleDestructionField : public GameField {
    ENGINE_COMPONENT(ParticleDestructionField)
public:
    static constexpr float collidersThickness = 1.0f;

    void Awake() override;
    Engine::Color GizmosColor() const override { return Engine::Color::Black(); }
    void Initialize() override;
};

} // namespace Orvane
