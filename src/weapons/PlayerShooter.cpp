/*
 * Turns a request to fire into calls on the player's weapons, once per frame. Update asks IsFiring
 * first and does nothing more without a request. Otherwise it reads the facing once and passes the
 * same direction to the munition weapons and then to the particle weapons.
 */
#include "weapons/PlayerShooter.h"

#include "input/InputHandler.h"
#include "input/PlayerInput.h"

#include "agents/Player.h"
#include "movement/FacingDirections.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "shell/GameManager.h"
#include "weapons/WeaponMunition.h"
#include "weapons/WeaponParticle.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PlayerShooter);

void PlayerShooter::Awake() {
    player = gameObject().GetComponent<Player>();
}

bool PlayerShooter::IsFiring() {
    // The level's input handler publishes fire and automatic fire; a bare scene reads the button and
    // settings.
    if (InputHandler::Instance()) return PlayerInput::IsFire1Pressed || PlayerInput::IsAutoFireEnabled;
    if (Engine::Input::Instance().GetButton(Engine::NamedButton::Fire1)) return true;
    // The initialised check must come first, as it guards the use of the instance.
    return GameManager::IsInitialized() && GameManager::Instance()->CurrentGameSettings().IsAutoFiring;
}

void PlayerShooter::Update() {
    Player* p = player.Get();
    if (!p || !IsFiring()) return;
    Engine::Vector2 facing = FacingDirections::Player();
    for (const Engine::Ref<WeaponMunition>& slot : p->MunitionWeapons())
        if (WeaponMunition* weapon = slot.Get()) weapon->FireWhenPossible(facing);
    for (const Engine::Ref<WeaponParticle>& slot : p->ParticleWeapons())
        if (WeaponParticle* weapon = slot.Get()) weapon->FireWhenPossible(facing);
}

} // namespace Orvane
