/*
 * Moves its object in a straight line at a steady speed, one step per physics tick. Start draws
 * the first target, and FixedUpdate draws the next once the object stands on the current one.
 */
#include "extras/PickupRandomMovement.h"

#include "platform/base/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "space/PlayField.h"

#include <cmath>

namespace Quilla {

ENGINE_REGISTER_COMPONENT(PickupRandomMovement);

void PickupRandomMovement::Reflect(Engine::Fields& f) {
    f.Field("speed", speed);
}

void PickupRandomMovement::Start() {
    ChooseTarget();
}

void PickupRandomMovement::ChooseTarget() {
    const Orvane::PlayField* field = Orvane::PlayField::Instance();
    const Engine::Rect r = field ? field->Boundary() : Engine::Rect{};
    if (r.width <= 0 || r.height <= 0) {
        targetPosition = {0, 0};
        return;
    }
    targetPosition = {Engine::Random::Range(r.xMin(), r.xMax()), Engine::Random::Range(r.yMin(), r.yMax())};
}

void PickupRandomMovement::FixedUpdate() {
    Engine::Transform& t = transform();
    const Engine::Vector3 p = t.position();
    // The exact comparison relies on the last step below setting the target's own coordinates. The
    // tick that picks a new target does not move the object.
    if (p.x == targetPosition.x && p.y == targetPosition.y) {
        ChooseTarget();
        return;
    }
    const Engine::Vector2 d{targetPosition.x - p.x, targetPosition.y - p.y};
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = speed * Engine::Time::fixedDeltaTime();
    // At speed 1 and a tick of 0.02 s, an object 0.05 away moves 0.02 twice and then lands on the
    // target, instead of overshooting the last 0.01.
    const Engine::Vector2 next =
        distance <= step ? targetPosition
                         : Engine::Vector2{p.x + d.x / distance * step, p.y + d.y / distance * step};
    t.SetPosition({next.x, next.y, 0});
}

} // namespace Quilla
