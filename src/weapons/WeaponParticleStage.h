// What a particle weapon fires at one stage: cadence, damage, the look and flight of its particles, their
// range, trail and sideways wiggle, and how long a retired weapon lives on for its particles in flight.
#pragma once
#include "platform/fx/LifetimeCurve.h"

#include <string>

namespace Engine {
class Fields;
}

namespace Orvane {

class WeaponParticleStage {
public:
    void Reflect(Engine::Fields& f);

    float Rate = 0;
    float Damage = 0;
    float Size = 0.2f;
    float ColliderSize = 1;
    float Speed = 10;
    float RotationSpeed = 0;
    int BulletsNumber = 1;
    float ArcAngleSpread = 0;
    float ArcRadius = 0;
    float Distance = 0;
    float Overtime = 2;
    bool IsFollowingRotation = false;
    std::string BulletMaterial; // sprite content path; empty keeps the renderer's
    std::string FiringSFX;      // clip content path; empty is silent
    float SfxVolume = 1;
    float SfxCoolDownTime = 0;
    std::string TrailMaterial; // sprite content path; empty: no trail
    float TrailTime = 0.1f;
    float TrailWidth = 0.1f;
    Engine::LifetimeCurve Curve;
    float CurveRange = 0;
};

} // namespace Orvane
