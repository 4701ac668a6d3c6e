/*
 * Awake finds or adds the body that Initialize needs for each shot. The speed is read when the
 * shot is set up, so a later change of multiplier does not alter a bullet already flying.
 */
#include "weapons/Bullet.h"

#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "movement/Math2D.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Bullet);

void Bullet::Reflect(Engine::Fields& f) {
    Munition::Reflect(f);
    f.Field("speed", speed);
    // A loaded speed of zero or less becomes 5, so a bullet cannot hang still or fly backwards.
    if (f.Loading() && speed <= 0) speed = 5;
}

void Bullet::Awake() {
    Engine::Rigidbody2D* body = gameObject().GetComponent<Engine::Rigidbody2D>();
    if (!body) {
        body = gameObject().AddComponent<Engine::Rigidbody2D>();
        // Only a body added here is made kinematic; an existing one keeps its type.
        body->bodyType = Engine::RigidbodyType2D::Kinematic;
    }
    rb2D = body;
}

float Bullet::Speed() const {
    // Any layer other than PlayerMunition counts as the enemies' side.
    if (gameObject().Layer() == ProjectLayers::PlayerMunition)
        return speed * CurrentMultiplier::PlayerMunitionSpeedMultiplier();
    return speed * CurrentMultiplier::EnemiesMunitionSpeedMultiplier();
}

void Bullet::Initialize(Engine::Vector3 weaponPosition, float firingRotation, Engine::Vector2 emitDirection) {
    Engine::Rigidbody2D* body = rb2D.Get();
    if (!body) return;
    transform().SetPosition(weaponPosition);
    // Artwork points along +y, so the bullet turns by the flight angle less 90.
    if (!isIndependentOfWeaponRotation)
        transform().SetRotation(firingRotation + Math2D::VectorToDegree(emitDirection) - 90.0f);
    // Normalised, so the length of emitDirection does not affect the speed.
    Engine::Vector2 velocity = emitDirection.Normalized().Rotated(firingRotation).Normalized();
    body->velocity = velocity * Speed();
}

} // namespace Orvane
