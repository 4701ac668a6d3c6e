/*
 * Maps a munition stage and its firing sound to named content fields, and fills in a usable scale
 * after loading.
 */
#include "weapons/WeaponMunitionStage.h"

#include "platform/content/Fields.h"

namespace Orvane {

void FiringSound::Reflect(Engine::Fields& f) {
    f.Field("clip", clip);
    f.Field("volume", volume);
}

void WeaponMunitionStage::Reflect(Engine::Fields& f) {
    f.Field("Rate", Rate);
    f.Field("MunitionTemplate", MunitionTemplate);
    f.Field("MunitionScale", MunitionScale);
    f.Field("ScatterAngle", ScatterAngle);
    f.Field("BulletsNumber", BulletsNumber, 0, 1000);
    f.Field("ArcAngleSpread", ArcAngleSpread);
    f.Field("FiringSFX", FiringSFX);
    f.Field("FiringSfxCoolDownTime", FiringSfxCoolDownTime);
    // Only a scale of zero on all three axes is replaced; {0, 1, 1} is kept as loaded.
    if (f.Loading() && MunitionScale == Engine::Vector3{0, 0, 0}) MunitionScale = {1, 1, 1};
}

} // namespace Orvane
