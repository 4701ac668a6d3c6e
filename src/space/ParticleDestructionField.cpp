/*
 * Rings the field's rectangle with four solid boxes in place of the single trigger the base class
 * can build. The sizes and offsets arrays share one order, top, bottom, right, left, and must be
 * changed together. The bar centres rely on the camera having been fitted in the stage before.
 */
#include "space/ParticleDestructionField.h"

#include "core/ProjectConstants.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "space/LevelCamera.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(ParticleDestructionField);

void ParticleDestructionField::Awake() {
    GameField::Awake();
    gameObject().SetLayer(ProjectLayers::ParticleDestroyer);
}

void ParticleDestructionField::Initialize() {
    FindFieldBoundries();
    const float w = boundries.width, h = boundries.height, t = collidersThickness, half = t * 0.5f;
    // The extra thickness closes the corners: with w 9, h 16 and t 1 the bars are 10 by 1 and 1 by
    // 17, and neighbours overlap by half a unit.
    const Engine::Vector2 sizes[4] = {{w + t, t}, {w + t, t}, {t, h + t}, {t, h + t}};
    Engine::Vector2 offsets[4] = {};
    // Other sources have no settled place for the bars: they stay centred on the field object.
    LevelCamera* camera = LevelCamera::Instance();
    if (camera && fieldSource == FieldSource::Viewfield) {
        Engine::Vector2 c = camera->GetCameraShiftedPosition();
        // The added half thickness puts the bar's inner edge on the field's edge: with h 16 and t
        // 1, the centre is 8.5 above c and the bar covers 8 to 9.
        offsets[0] = c + Engine::Vector2{0, h * 0.5f + half};
        offsets[1] = c + Engine::Vector2{0, -h * 0.5f - half};
        offsets[2] = c + Engine::Vector2{w * 0.5f + half, 0};
        offsets[3] = c + Engine::Vector2{-w * 0.5f - half, 0};
    }
    for (int i = 0; i < 4; ++i) {
        auto* bar = gameObject().AddComponent<Engine::BoxCollider2D>();
        bar->isTrigger = false;
        bar->size = sizes[i];
        bar->offset = offsets[i];
        bar->RefreshShape();
    }
}

} // namespace Orvane
