/*
 * Keeps a list of the enabled cameras, from which Main picks, and converts points between world,
 * viewport and screen. Each conversion builds a new CameraGeometry from the current transform,
 * screen size and shake, so results follow the shaken picture and nothing needs refreshing after a
 * change.
 */
#include "platform/render/Camera.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Graphics.h"

#include <algorithm>
#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {
// Handles, not pointers: a world reset releases cameras without their disable hook.
std::vector<Ref<Camera>>& cameras() {
    // Never freed, so a camera disabled during static destruction at exit still finds the list
    // alive.
    static std::vector<Ref<Camera>>* list = new std::vector<Ref<Camera>>;
    return *list;
}
} // namespace

void Camera::Reflect(Fields& f) {
    f.Field("orthographicSize", orthographicSize);
    f.Field("backgroundColor", backgroundColor);
    f.Field("rect", rect);
}

void Camera::OnEnable() {
    cameras().push_back(Ref<Camera>(this));
}
void Camera::OnDisable() {
    std::erase_if(cameras(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::Main() {
    auto& list = cameras();
    // Dead handles go first, so the front is the camera that has been enabled longest; one enabled
    // again moves to the back.
    std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
    return list.empty() ? nullptr : list.front().Get();
}

Render::CameraGeometry Camera::Geometry() const {
    Vector3 p = transform().position();
    // A zoom of 2 turns size 5 into 2.5, showing half the height; zero or less leaves the size
    // alone.
    const float size = shakeZoom > 0 ? orthographicSize / shakeZoom : orthographicSize;
    Render::CameraGeometry g(size, p.xy() + shakeOffset, Graphics::ScreenWidth(), Graphics::ScreenHeight());
    g.SetViewport(rect);
    if (aspectOverride > 0) g.SetAspect(aspectOverride);
    return g;
}

float Camera::aspect() const {
    return Geometry().Aspect();
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    // CameraGeometry counts y downwards: on a 1080-pixel screen, y = 100 becomes 980.
    Vector2 w = Geometry().ScreenToWorld({screen.x, static_cast<float>(Graphics::ScreenHeight()) - screen.y});
    return {w.x, w.y, transform().position().z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 s = Geometry().WorldToScreen(world.xy());
    return {s.x, static_cast<float>(Graphics::ScreenHeight()) - s.y};
}

Vector3 Camera::ViewportToWorldPoint(Vector2 viewport) const {
    Vector2 w = Geometry().ViewportToWorld(viewport);
    return {w.x, w.y, transform().position().z};
}

Vector2 Camera::WorldToViewportPoint(Vector3 world) const {
    return Geometry().WorldToViewport(world.xy());
}

Rect Camera::VisibleWorldRect() const {
    return Geometry().VisibleWorldRect();
}

} // namespace Engine
