// Turns the ground-enemy placeholders that the treadmill scrolls into it into live pooled enemies, which
// then keep scrolling with the ground.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Orvane {

class GroundEnemiesSpawningField : public Engine::Component {
    ENGINE_COMPONENT(GroundEnemiesSpawningField)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    // Sets up the trigger over the field's rectangle.
    void Initialize();
    bool CanFindGroundEnemiesOnTreadmillHierarchy() const;
    Engine::Rect Boundries() const { return boundries; }

private:
    // The field's world rectangle; the field sits at the origin, unrotated.
    Engine::Rect boundries{};
};

} // namespace Orvane
