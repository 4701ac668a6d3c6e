/*
 * Spins and shifts a background object every frame by amounts scaled with the frame time.
 * SpawnSide gives the direction of the shift, and the treadmill's multiplier is read anew each
 * frame, so a change in scroll speed carries over at once.
 */
#include "movement/MoverRotator.h"

#include "backgrounds/Treadmill.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MoverRotator);

void MoverRotator::Reflect(Engine::Fields& f) {
    f.Field("SpawnSide", SpawnSide);
    f.Field("Speed", Speed);
    f.Field("XRotationSpeed", XRotationSpeed);
    f.Field("YRotationSpeed", YRotationSpeed);
    f.Field("ZRotationSpeed", ZRotationSpeed);
}

void MoverRotator::Update() {
    const float dt = Engine::Time::deltaTime();
    // The world is flat: only the spin about z shows.
    transform().SetRotation(transform().rotation() + ZRotationSpeed * dt);
    // Without a treadmill the object moves at its plain Speed. With Speed 2, a multiplier of 1.5
    // and a frame of 0.02 it shifts by 0.06.
    const Treadmill* treadmill = Treadmill::Instance();
    const float s = Speed * (treadmill ? treadmill->SpeedMultiplier() : 1.0f);
    Engine::Vector3 direction{};
    switch (SpawnSide) {
    case RectSide::Top:
        direction = {0, -1, 0};
        break;
    case RectSide::Bottom:
        direction = {0, 1, 0};
        break;
    case RectSide::Left:
        direction = {1, 0, 0};
        break;
    case RectSide::Right:
        direction = {-1, 0, 0};
        break;
    }
    transform().Translate(direction * (s * dt));
}

} // namespace Orvane
