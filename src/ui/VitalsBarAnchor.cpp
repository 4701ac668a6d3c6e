/*
 * Keeps a UI bar placed over a world object, once a frame after the updates. The slider decides
 * first whether the bar shows; a hidden bar is not placed. Otherwise the object's position plus
 * the offset goes through the main camera to the screen and from there into canvas units.
 */
#include "ui/VitalsBarAnchor.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(VitalsBarAnchor);

void VitalsBarAnchor::Reflect(Engine::Fields& f) {
    f.Field("bar", bar);
    f.Field("slider", slider);
    f.Field("worldOffset", worldOffset);
    f.Field("hideWhenFull", hideWhenFull);
}

void VitalsBarAnchor::LateUpdate() {
    Engine::UIRect* rect = bar.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!rect || !camera) return;
    if (const Engine::Slider* s = slider.Get(); s && hideWhenFull) {
        // Strictly below the maximum counts as hurt: 80 of 100 shows the bar, 100 of 100 hides it.
        const bool hurt = s->value() < s->maxValue;
        if (rect->gameObject().activeSelf() != hurt) rect->gameObject().SetActive(hurt);
        if (!hurt) return;
    }
    // The agent is the bar's canvas's parent (or this object when it has none).
    const Engine::GameObject* agent = gameObject().Parent() ? gameObject().Parent() : &gameObject();
    const Engine::Vector3 world =
        agent->transform.position() + Engine::Vector3{worldOffset.x, worldOffset.y, 0};
    const Engine::Vector2 screen = camera->WorldToScreenPoint(world);
    const Engine::Canvas* canvas = rect->RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Dividing by the canvas scale turns screen pixels into canvas units: 600, 300 at scale 1.5
    // becomes 400, 200. A scale of zero or less would break the division, so the point is used as
    // it is.
    rect->SetAnchoredPosition(scale > 0 ? screen * (1.0f / scale) : screen);
}

} // namespace Orvane
