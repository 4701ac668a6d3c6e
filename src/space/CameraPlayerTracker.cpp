/*
 * Moves the camera towards the ship, adds the shake offset and keeps the result inside the
 * movement zone, all in LateUpdate. StartShaking only arms the countdown; UpdateShake turns it
 * into an offset over the following frames. Following also needs CheckPlayer to have found a ship
 * at start-up; without one the camera still shakes and stays clamped.
 */
#include "space/CameraPlayerTracker.h"

#include "agents/Player.h"
#include "core/Initializer.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "space/LevelCamera.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(CameraPlayerTracker);

void CameraPlayerTracker::Reflect(Engine::Fields& f) {
    f.Field("trackingTransitionTime", trackingTransitionTime);
    f.Field("shakeDuration", shakeDuration);
    f.Field("shakeDistance", shakeDistance);
    f.Field("shakeSpeed", shakeSpeed);
}

void CameraPlayerTracker::Awake() {
    cam = GetComponent<Engine::Camera>();
    levelCamera = GetComponent<LevelCamera>();
    shakeCounter = shakeDuration;
    Initializer::Register<&CameraPlayerTracker::CheckPlayer>(this, StartupStage::Announcement);
}

void CameraPlayerTracker::CheckPlayer() {
    const Level* level = Level::Instance();
    canAccessPlayerComp = level && level->PlayerComp();
    if (!canAccessPlayerComp)
        Engine::Log::Write(
            "CameraPlayerTracker: was unable to access the player comp in the player instance, "
            "double check that you have a level instance loaded properly with a player comp.");
}

void CameraPlayerTracker::StartShaking() {
    isShaking = true;
    shakeCounter = shakeDuration;
}

Engine::Rect CameraPlayerTracker::MovementZone() const {
    const Engine::Camera* camera = cam.Get();
    const LevelCamera* level = levelCamera.Get();
    if (!camera || !level) return {};
    const Engine::Rect v = level->Viewfield();
    const float s = camera->orthographicSize;
    const float a = camera->aspect();
    // A viewfield at x -16, y -9, 32 wide and 18 high, with size 4.5 and aspect 16/9, has half
    // views of 8 and 4.5, so the zone starts at -8, -4.5 and is 16 by 9.
    return {v.x + s * a, v.y + s, v.width - 2 * s * a, v.height - 2 * s};
}

Engine::Vector2 CameraPlayerTracker::Clamp(Engine::Vector2 position) const {
    const Engine::Rect zone = MovementZone();
    // A view larger than the viewfield leaves no room on that axis: its centre is the only place left.
    auto axis = [](float p, float min, float size) {
        // std::clamp is undefined when the upper bound is below the lower one. Here min 1 and size
        // -2 give 0.
        return size < 0 ? min + size * 0.5f : std::clamp(p, min, min + size);
    };
    return {axis(position.x, zone.x, zone.width), axis(position.y, zone.y, zone.height)};
}

void CameraPlayerTracker::UpdateShake(float dt) {
    shakeCounter -= dt;
    if (shakeCounter <= 0) {
        isShaking = false;
        xShakeDistance = yShakeDistance = 0;
        shakeVector2 = {0, 0};
        return;
    }
    float& distance = Level::IsHorizontal() ? yShakeDistance : xShakeDistance;
    if (!Level::IsVertical() && !Level::IsHorizontal()) return;
    // The offset runs as a triangle wave: up to shakeDistance, then down with the trigger set
    // until -shakeDistance, where one frame passes without movement while the trigger is cleared.
    if (distance < shakeDistance && !flipShakeDirectionTrigger) {
        distance += dt * shakeSpeed;
    } else if (distance > -shakeDistance) {
        flipShakeDirectionTrigger = true;
        distance -= dt * shakeSpeed;
    } else {
        flipShakeDirectionTrigger = false;
    }
    shakeVector2 = {xShakeDistance, yShakeDistance};
}

void CameraPlayerTracker::LateUpdate() {
    const LevelCamera* level = levelCamera.Get();
    if (!cam || !level) return;
    const float dt = Engine::Time::deltaTime();
    if (isShaking) UpdateShake(dt);
    Engine::Transform& t = transform();
    Engine::Vector2 position = t.position().xy();
    if (canAccessPlayerComp) {
        const Level* current = Level::Instance();
        const Player* player = current ? current->PlayerComp() : nullptr;
        if (player) {
            // This is a share of the remaining distance: a frame of 0.02 with a transition time of
            // 0.1 covers a fifth of it. The limit of 1 keeps a long frame from overshooting the
            // ship.
            const float follow =
                trackingTransitionTime <= 0 ? 1.0f : std::clamp(dt / trackingTransitionTime, 0.0f, 1.0f);
            const Engine::Vector2 target = player->transform().position().xy();
            position += (target - position) * follow;
        }
    }
    // Clamping before the offset keeps the shake visible at an edge: with a limit of 8, position
    // 12 and offset -0.5 end at 7.5 instead of 8.
    position = Clamp(position);
    position += shakeVector2;
    position = Clamp(position);
    t.SetPosition({position.x, position.y, level->ZPositionIn2DLevel()});
}

} // namespace Orvane
