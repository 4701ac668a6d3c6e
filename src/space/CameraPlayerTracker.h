// Lets a zoomed-in camera follow the ship, smoothly and never past the viewfield, and shakes it across the
// scrolling direction on request.
//
// The camera's centre is kept in the movement zone: the viewfield shrunk by half the displayed view on
// every side, so whatever the camera shows lies inside the viewfield. At zoom 1 the zone is one point and
// the camera neither follows nor visibly shakes.
#pragma once
#include "platform/scene/Component.h"
#include "platform/base/Math.h"

namespace Engine {
class Camera;
}

namespace Orvane {

class LevelCamera;

class CameraPlayerTracker : public Engine::Component {
    ENGINE_COMPONENT(CameraPlayerTracker)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;

    // Starts a shake, or restarts the countdown of the one running.
    void StartShaking();
    // Start-up stage 6, once the level has announced its ship.
    void CheckPlayer();

    // The rectangle every camera centre stays in, for the camera's current size.
    Engine::Rect MovementZone() const;
    bool IsShaking() const { return isShaking; }
    bool CanAccessPlayerComp() const { return canAccessPlayerComp; }
    Engine::Vector2 ShakeVector() const { return shakeVector2; }
    float ShakeCounter() const { return shakeCounter; }

private:
    void UpdateShake(float dt);
    Engine::Vector2 Clamp(Engine::Vector2 position) const;

    float trackingTransitionTime = 0;
    float shakeDuration = 0;
    float shakeDistance = 0;
    float shakeSpeed = 0;
    Engine::Ref<Engine::Camera> cam;
    Engine::Ref<LevelCamera> levelCamera;
    bool isShaking = false;
    bool flipShakeDirectionTrigger = false;
    float shakeCounter = 0;
    float xShakeDistance = 0;
    float yShakeDistance = 0;
    Engine::Vector2 shakeVector2{};
    bool canAccessPlayerComp = false;
};

} // namespace Orvane
