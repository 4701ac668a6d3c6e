// What a munition weapon fires at one stage: cadence, munition, scale, scatter, fan and firing sound.
#pragma once
#include "platform/base/Math.h"
#include "platform/content/Assets.h"

#include <string>

namespace Engine {
class Fields;
}

namespace Orvane {

// A firing sound: a clip by content path and its volume.
struct FiringSound {
    std::string clip;
    float volume = 1;
    void Reflect(Engine::Fields& f);
};

class WeaponMunitionStage {
public:
    void Reflect(Engine::Fields& f);

    float Rate = 0;
    Engine::PrefabRef MunitionTemplate;
    Engine::Vector3 MunitionScale{1, 1, 1};
    float ScatterAngle = 0;
    int BulletsNumber = 1;
    float ArcAngleSpread = 0;
    FiringSound FiringSFX;
    float FiringSfxCoolDownTime = 0;
};

} // namespace Orvane
