/*
 * Moves the object toward endPosX by moveSpeed units a second and restarts it from newPosX on the
 * update after it arrives. The y position is kept and z is held at 0.
 */
#include "extras/BackgroundScroll.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Quilla {

ENGINE_REGISTER_COMPONENT(BackgroundScroll);

void BackgroundScroll::Reflect(Engine::Fields& f) {
    f.Field("moveSpeed", moveSpeed);
    f.Field("endPosX", endPosX);
    f.Field("newPosX", newPosX);
}

void BackgroundScroll::Update() {
    Engine::Transform& t = transform();
    Engine::Vector3 p = t.position();
    if (p.x <= endPosX) p = {newPosX, p.y, 0};
    // Towards the end point, never past it.
    const float step = moveSpeed * Engine::Time::deltaTime();
    const float dx = endPosX - p.x;
    // With 0.3 left and a step of 0.5, the move is cut to 0.3 and ends on endPosX, so the restart
    // test holds on the next update.
    p.x += std::abs(dx) <= step ? dx : std::copysign(step, dx);
    p.z = 0;
    t.SetPosition(p);
}

} // namespace Quilla
