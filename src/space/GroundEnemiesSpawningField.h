// Turns the ground-enemy placeholders that the treadmill scrolls into it into live pooled enemies, which
// then keep scrolling with the ground. Its rectangle comes from its field source and offsets, like every
// field's, so it follows the viewfield at any window size.
#pragma once
#include "space/GameField.h"

namespace Orvane {

class GroundEnemiesSpawningField : public GameField {
    ENGINE_COMPONENT(GroundEnemiesSpawningField)
public:
    Engine::Color GizmosColor() const override { return {0, 1, 1, 1}; }
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    // Start-up stage 2: the trigger over the field's rectangle.
    void Initialize() override;
    bool CanFindGroundEnemiesOnTreadmillHierarchy() const;
};

} // namespace Orvane
