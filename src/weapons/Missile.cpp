/*
 * Steers a munition through its mover and ends it through its tracker. Awake finds both
 * components, and Initialize places the missile and passes the firing direction and angle to the
 * mover. When the tracker reports its target reached, SelfDestruct sends the missile through the
 * common Despawn.
 */
#include "weapons/Missile.h"

#include "movement/MissileMover.h"
#include "movement/Tracker.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Missile);

void Missile::Awake() {
    if (!isIndependentOfWeaponRotation) {
        missileMover = gameObject().GetComponent<MissileMover>();
        if (!missileMover) {
            Engine::Log::Write(
                "Missile: missile named: " + gameObject().Name() +
                " requires a missile mover of the proper type to operate. If it's fired from an enemy it "
                "needs a missile mover following player, if fired from a player it needs one following "
                "a random mover.");
            // Leaves before the tracker is bound, so without its mover the missile does not end on
            // reaching the target; a lifetime above zero still ends it.
            return;
        }
    }
    Tracker* tracker = gameObject().GetComponent<Tracker>();
    if (!tracker) {
        Engine::Log::Write("Missile: missile named: " + gameObject().Name() +
                           "  needs to have a tracker added to it to make things work.");
        return;
    }
    tracker->OnReachingTarget.Subscribe(CoreDelegate::Bind<&Missile::SelfDestruct>(this));
}

void Missile::Initialize(Engine::Vector3 weaponPosition, float firingRotation,
                         Engine::Vector2 emitDirection) {
    // Placed before the check below, so a missile that ignores the weapon's rotation still starts
    // at the weapon.
    transform().SetPosition(weaponPosition);
    MissileMover* mover = missileMover.Get();
    if (isIndependentOfWeaponRotation || !mover) return;
    mover->SetEmitDirection(emitDirection);
    mover->SetFiringRotation(firingRotation);
}

void Missile::SelfDestruct(const EventArgs*) {
    Despawn();
}

} // namespace Orvane
