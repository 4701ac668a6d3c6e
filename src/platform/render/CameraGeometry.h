// The orthographic camera as pure numbers: how a world rectangle maps onto a pixel target.
// One idea: everything derives from (position, orthographic size, aspect) plus the viewport's pixel
// rectangle, so a headless test, the renderer and the game's camera component all agree without a window.
// Conventions: world y grows upwards; viewport coordinates are 0..1 with (0, 0) at the bottom-left of the
// camera's viewport; screen coordinates are pixels of the whole target with y growing downwards.
// It does not draw, own a window or know about depth beyond the position it is given.
#pragma once
#include "platform/base/Math.h"

namespace Engine::Render {

class CameraGeometry {
public:
    CameraGeometry() = default;
    CameraGeometry(float orthographicSize, Vector2 position, int targetWidth, int targetHeight);

    // Half the height of the view in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }

    Vector2 Position() const { return position_; }
    void SetPosition(Vector2 position) { position_ = position; }

    // Width over height of the view. Follows the viewport's pixel shape until set explicitly.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectOverride_ = 0; }

    // Normalised viewport rectangle (x, y from the bottom-left, width, height), clamped into 0..1.
    Rect Viewport() const { return viewport_; }
    void SetViewport(Rect viewport);

    int TargetWidth() const { return targetWidth_; }
    int TargetHeight() const { return targetHeight_; }
    void SetTargetSize(int width, int height);

    // The viewport in target pixels, top-left origin and y down (x, y are the top-left corner).
    Rect ViewportPixels() const;
    // Target pixels per world unit along y (the same along x when the aspect follows the viewport).
    float PixelsPerUnit() const;

    // The world rectangle the camera shows (lower-left corner and size).
    Rect VisibleWorldRect() const;

    Vector2 WorldToViewport(Vector2 world) const;
    Vector2 ViewportToWorld(Vector2 viewport) const;
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;

    // A centred viewport of the given width/height ratio that fits a target of this many pixels, leaving bars
    // on the two sides (or above and below) that the ratio does not fill.
    static Rect FitAspect(float aspect, int targetWidth, int targetHeight);

private:
    float orthographicSize_ = 5;
    Vector2 position_{};
    float aspectOverride_ = 0;
    Rect viewport_{0, 0, 1, 1};
    int targetWidth_ = 1;
    int targetHeight_ = 1;
};

} // namespace Engine::Render
