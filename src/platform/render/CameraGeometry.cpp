/*
 * Converts between world and pixels in two stages that meet in 0..1 viewport coordinates: the
 * visible world rectangle handles one side, the viewport's pixel rectangle the other. Both are
 * recomputed from the stored fields on each call, so setters may run in any order.
 */
#include "platform/render/CameraGeometry.h"

#include <algorithm>

namespace Engine::Render {

CameraGeometry::CameraGeometry(float orthographicSize, Vector2 position, int targetWidth, int targetHeight)
    : orthographicSize_(orthographicSize), position_(position) {
    SetTargetSize(targetWidth, targetHeight);
}

float CameraGeometry::Aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect px = ViewportPixels();
    // A viewport without height falls back to a square view instead of dividing by zero.
    return px.height > 0 ? px.width / px.height : 1.0f;
}

void CameraGeometry::SetAspect(float aspect) {
    aspectOverride_ = aspect > 0 ? aspect : 0;
}

void CameraGeometry::SetViewport(Rect viewport) {
    float x0 = Clamp(viewport.x, 0, 1), y0 = Clamp(viewport.y, 0, 1);
    float x1 = Clamp(viewport.x + viewport.width, 0, 1), y1 = Clamp(viewport.y + viewport.height, 0, 1);
    viewport_ = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void CameraGeometry::SetTargetSize(int width, int height) {
    // At least one pixel each way, so a minimised window cannot give a zero-sized target.
    targetWidth_ = std::max(1, width);
    targetHeight_ = std::max(1, height);
}

Rect CameraGeometry::ViewportPixels() const {
    float w = static_cast<float>(targetWidth_), h = static_cast<float>(targetHeight_);
    // Turns the bottom-left origin into a top-left one: y 0 and height 0.25 on a target 400 high
    // give a top edge at 300.
    return {viewport_.x * w, (1.0f - viewport_.y - viewport_.height) * h, viewport_.width * w,
            viewport_.height * h};
}

float CameraGeometry::PixelsPerUnit() const {
    return orthographicSize_ > 0 ? ViewportPixels().height / (2.0f * orthographicSize_) : 0.0f;
}

Rect CameraGeometry::VisibleWorldRect() const {
    return Rect::FromCenter(position_, {2.0f * orthographicSize_ * Aspect(), 2.0f * orthographicSize_});
}

Vector2 CameraGeometry::WorldToViewport(Vector2 world) const {
    Rect v = VisibleWorldRect();
    // An empty view has no inverse mapping; the result is then (0, 0).
    if (v.width <= 0 || v.height <= 0) return {};
    return {(world.x - v.x) / v.width, (world.y - v.y) / v.height};
}

Vector2 CameraGeometry::ViewportToWorld(Vector2 viewport) const {
    Rect v = VisibleWorldRect();
    return {v.x + viewport.x * v.width, v.y + viewport.y * v.height};
}

Vector2 CameraGeometry::WorldToScreen(Vector2 world) const {
    Vector2 uv = WorldToViewport(world);
    Rect px = ViewportPixels();
    return {px.x + uv.x * px.width, px.y + (1.0f - uv.y) * px.height};
}

Vector2 CameraGeometry::ScreenToWorld(Vector2 screen) const {
    Rect px = ViewportPixels();
    // An empty viewport maps every pixel to the camera's position.
    if (px.width <= 0 || px.height <= 0) return position_;
    return ViewportToWorld({(screen.x - px.x) / px.width, 1.0f - (screen.y - px.y) / px.height});
}

Rect CameraGeometry::FitAspect(float aspect, int targetWidth, int targetHeight) {
    if (aspect <= 0 || targetWidth <= 0 || targetHeight <= 0) return {0, 0, 1, 1};
    float targetAspect = static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    // Narrower than the target: full height, bars at the sides. Aspect 1 on 1600 x 800 gives width
    // 0.5 starting at 0.25.
    if (aspect < targetAspect) {
        float w = aspect / targetAspect;
        return {0.5f - w * 0.5f, 0, w, 1};
    }
    // Otherwise full width, bars above and below: aspect 2 on 800 x 800 gives height 0.5 starting
    // at 0.25. Equal ratios fill the target.
    float h = targetAspect / aspect;
    return {0, 0.5f - h * 0.5f, 1, h};
}

} // namespace Engine::Render
