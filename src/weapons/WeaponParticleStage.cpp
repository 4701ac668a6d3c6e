/*
 * Passes the stage's values through one field list, then, when loading, refuses a stage whose
 * sprites cannot be loaded or whose speed is not positive.
 */
#include "weapons/WeaponParticleStage.h"

#include "platform/content/Fields.h"
#include "platform/render/Graphics.h"

namespace Orvane {

void WeaponParticleStage::Reflect(Engine::Fields& f) {
    f.Field("Rate", Rate);
    f.Field("Damage", Damage);
    f.Field("Size", Size);
    f.Field("ColliderSize", ColliderSize);
    f.Field("Speed", Speed);
    f.Field("RotationSpeed", RotationSpeed);
    f.Field("BulletsNumber", BulletsNumber);
    f.Field("ArcAngleSpread", ArcAngleSpread);
    f.Field("ArcRadius", ArcRadius);
    f.Field("Distance", Distance);
    f.Field("Overtime", Overtime);
    f.Field("IsFollowingRotation", IsFollowingRotation);
    f.Field("BulletMaterial", BulletMaterial);
    f.Field("FiringSFX", FiringSFX);
    f.Field("SfxVolume", SfxVolume);
    f.Field("SfxCoolDownTime", SfxCoolDownTime);
    f.Field("TrailMaterial", TrailMaterial);
    f.Field("TrailTime", TrailTime);
    f.Field("TrailWidth", TrailWidth);
    f.Field("Curve", Curve);
    f.Field("CurveRange", CurveRange);
    // The checks concern content being read in; any other pass ends once the fields are handed
    // over.
    if (!f.Loading()) return;
    // An empty path is a valid setting and skips the load, so only a named sprite can fail.
    for (const std::string* sprite : {&BulletMaterial, &TrailMaterial})
        if (!sprite->empty() && !Engine::Graphics::LoadSprite(*sprite))
            f.Fail("cannot load the sprite '" + *sprite + "'");
    if (Speed <= 0) f.Fail("Speed must be above 0");
}

} // namespace Orvane
