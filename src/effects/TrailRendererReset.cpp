/*
 * Looks the trail up once on waking and empties it on each disable; an object without a trail is
 * left alone.
 */
#include "effects/TrailRendererReset.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(TrailRendererReset);

void TrailRendererReset::Awake() {
    tr = GetComponent<Engine::TrailRenderer>();
}

void TrailRendererReset::OnDisable() {
    if (Engine::TrailRenderer* trail = tr.Get()) trail->Clear();
}

} // namespace Orvane
