/*
 * Answers stateless questions about size and depth: world extents read from a sprite renderer's
 * bounds, a rectangle centred on the origin, the z of a depth index and the number behind an
 * aspect choice. Both size queries share one lookup that logs a missing renderer and lets them
 * return 0.
 */
#include "space/Dimensions.h"

#include "agents/Player.h" // Level keeps a handle to its Player
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

namespace {
const Engine::SpriteRenderer* RendererOf(const Engine::GameObject& object) {
    const auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
    if (!renderer)
        Engine::Log::Write("Dimensions: game object named: " + object.Name() +
                           " which you are trying to find its size is neither a mesh nor a sprite. The "
                           "FindWidth/Height method cannot function.");
    return renderer;
}
} // namespace

float Dimensions::FindWidth(const Engine::GameObject& object) {
    const Engine::SpriteRenderer* renderer = RendererOf(object);
    return renderer ? renderer->Bounds().width : 0.0f;
}

float Dimensions::FindHeight(const Engine::GameObject& object) {
    const Engine::SpriteRenderer* renderer = RendererOf(object);
    return renderer ? renderer->Bounds().height : 0.0f;
}

Engine::Rect Dimensions::Vector2ToRect(Engine::Vector2 size) {
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// Higher indices get a smaller z: with a spacing of 2, index 3 lies at -6. LevelCamera sets that
// spacing during its start-up, so an earlier call works with whatever Level held before.
float Dimensions::FindZPositionInPlayField(int depthIndex) {
    return Level::Is2D() ? -Level::SpaceBetweenIndices() * static_cast<float>(depthIndex) : 0.0f;
}

float Dimensions::VerticalAspectRatioToFloat(VerticalAspectRatio aspect) {
    switch (aspect) {
    case VerticalAspectRatio::Aspect3By4:
        return 0.75f;
    case VerticalAspectRatio::Aspect4By5:
        return 0.8f;
    case VerticalAspectRatio::Aspect9By16:
        return 0.5625f;
    case VerticalAspectRatio::Aspect10By16:
        return 0.625f;
    // Callers such as LevelCamera test for a value above 0, so 0 reads as no forced ratio.
    default:
        return 0.0f;
    }
}

} // namespace Orvane
