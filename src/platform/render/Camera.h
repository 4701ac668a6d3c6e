// The scene's orthographic camera: what part of the world the screen shows.
#pragma once
#include "platform/base/Math.h"
#include "platform/render/CameraGeometry.h"
#include "platform/scene/Component.h"

namespace Engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera, or null.
    static Camera* Main();

    float orthographicSize = 5; // half the visible height in world units
    Color backgroundColor{0.04f, 0.05f, 0.1f, 1};
    Rect rect{0, 0, 1, 1}; // normalised viewport, from the bottom-left
    // A passing presentation offset (a screen shake) and zoom on top of the object's place and size; they
    // move the picture, never the object, so nothing that reads the camera's transform sees them.
    Vector2 shakeOffset{0, 0};
    float shakeZoom = 1;

    // Width over height of what the camera shows: set explicitly, or that of its viewport on the screen.
    float aspect() const;
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = 0; }

    // Geometry for the current screen size and this object's position.
    Render::CameraGeometry Geometry() const;
    // Screen points are pixels from the bottom-left, y up (as input reports them).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector2 viewport) const;
    Vector2 WorldToViewportPoint(Vector3 world) const;
    // The world rectangle in view.
    Rect VisibleWorldRect() const;

private:
    float aspectOverride = 0;
};

} // namespace Engine
