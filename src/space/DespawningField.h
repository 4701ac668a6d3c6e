// A trigger around the screen: what leaves it goes back to its pool, and a background image that leaves it
// makes way for the next one.
#pragma once
#include "space/GameField.h"

namespace Orvane {

class DespawningField : public GameField {
    ENGINE_COMPONENT(DespawningField)
public:
    void Awake() override;
    Engine::Color GizmosColor() const override { return {1, 0, 1, 1}; }
    void Initialize() override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
};

} // namespace Orvane
