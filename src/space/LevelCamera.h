// The level's camera set-up: fixes once, at start-up, how much of the world the player sees and where.
//
// The view is fitted across the scrolling direction to the main background (or a designer-given size), then
// shifted so that it starts at that background's near edge; the resulting world rectangle is the viewfield
// every game field derives from. The camera never moves with the ground: the treadmill moves the world.
//
// Screens of another shape: a vertical level on a screen wider than its forced aspect ratio (9:16 on a
// screen wider than tall when none is set) narrows the camera's viewport to a centred vertical strip of that
// ratio before the view is fitted, so the level looks as it does on a phone, with bars at the sides. A
// horizontal level on a screen taller than wide (or narrower than the forced ratio turned on its side, when
// one is set) gets the mirror image: a full-width strip of 16:9 (or that ratio) with bars above and below,
// so it shows what it shows on a landscape screen instead of a magnified sliver.
// After start-up the viewfield never changes; when the screen changes size (a window resized, fullscreen
// toggled) the viewport is fitted again so that it shows that same viewfield, with bars where it does not
// fill the screen.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "space/SpaceEnums.h"

namespace Engine {
class Camera;
}

namespace Orvane {

class ScrollingBackground;
class CameraPlayerTracker;

class LevelCamera : public Engine::Component {
    ENGINE_COMPONENT(LevelCamera)
public:
    static LevelCamera* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;

    // The world area the camera shows at zoom 1.
    Engine::Rect Viewfield() const { return viewfield; }
    VerticalAspectRatio GetVerticalAspectRatio() const { return verticalAspectRatio; }
    float VerticalAspect() const;
    float ZPositionIn2DLevel() const;
    float CameraOrthographicSize() const { return cameraOrthographicSize; }
    float OriginalCameraAspect() const { return originalCameraAspect; }
    Engine::Rect InputField() const { return inputField; }

    // Start-up stage 1.
    void Initialize();
    // The camera's offset from the world origin along the scrolling axis.
    Engine::Vector2 GetCameraShiftedPosition() const;
    // Zooms the displayed view; the viewfield stays as fitted.
    void ChangeCameraSize(float factor);
    // Asks the camera player tracker to shake; without one this does nothing.
    void ShakeCamera();
    // Narrows the viewport to a centred strip of the forced vertical ratio, bars at the sides.
    void ForceVertical();
    // Lowers the viewport to a full-width strip of this width-over-height ratio, bars above and below.
    void ForceHorizontal(float aspect);
    // Fits the viewport again after the screen changed size, so it shows the same viewfield.
    void RefitToScreen();
    // How much wider a canvas of this size is than the strip the level is shown in; never below 0 (a
    // canvas narrower than the strip is not widened past the screen).
    float GetUnusedWidth(Engine::Vector2 canvasSize) const;
    // Width over height of the strip the level is shown in: the viewfield's once fitted, else the forced
    // vertical ratio.
    float ShownAspect() const;
    // Pulls a stretched element's left and right offsets in by half the unused width each.
    static void AdujstCanvasToForceAspect(Engine::Vector2& offsetMin, Engine::Vector2& offsetMax,
                                          float unusedWidth);

private:
    static inline Engine::Ref<LevelCamera> instance;

    ViewfieldSource viewfieldSource = ViewfieldSource::BackgroundDimensions;
    Engine::Vector2 inputFieldSize{};
    Engine::Rect inputField{};
    Engine::Rect viewfield{};
    float zoomFactor = 1.0f;
    VerticalAspectRatio verticalAspectRatio = VerticalAspectRatio::None;
    float originalCameraAspect = 0.0f;
    float cameraOrthographicSize = 0.0f;
    int fittedScreenWidth = 0, fittedScreenHeight = 0;
    Engine::Ref<Engine::Camera> cam;
    Engine::Ref<ScrollingBackground> scrollingBackground;
    Engine::Ref<CameraPlayerTracker> cameraPlayerTracker;
};

} // namespace Orvane
