/*
 * Fits the camera to the level once at start-up and publishes the world rectangle that the fields
 * build on. Initialize measures the screen, narrows the viewport if the shape calls for it,
 * derives the orthographic size from the remaining aspect, then places the camera and records the
 * viewfield. That order matters, as each step uses the result of the one before. Afterwards
 * LateUpdate watches the screen size and changes only the viewport, while the interface helpers
 * compute spare width from the viewfield's shape.
 */
#include "space/LevelCamera.h"

#include "agents/Player.h" // Level keeps a handle to its Player
#include "backgrounds/ScrollingBackground.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/scene/World.h"
#include "space/CameraPlayerTracker.h"
#include "space/Dimensions.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(LevelCamera);

void LevelCamera::Reflect(Engine::Fields& f) {
    f.Field("viewfieldSource", viewfieldSource);
    f.Field("inputFieldSize", inputFieldSize);
    f.Field("zoomFactor", zoomFactor);
    f.Field("verticalAspectRatio", verticalAspectRatio);
    // Initialize divides by the zoom, so a loaded value of zero or less becomes 1.
    if (f.Loading() && zoomFactor <= 0) zoomFactor = 1.0f;
}

void LevelCamera::Awake() {
    instance = this;
    Initializer::Register<&LevelCamera::Initialize>(this, StartupStage::Creation);
}

float LevelCamera::VerticalAspect() const {
    return Dimensions::VerticalAspectRatioToFloat(verticalAspectRatio);
}

// This is the z that a depth index equal to the limit would get, so smaller indices lie at a
// greater z than the camera. Without a level the spacing counts as 1.
float LevelCamera::ZPositionIn2DLevel() const {
    const float limit = static_cast<float>(ProjectConstants::DepthIndexLimit);
    Level* level = Level::Instance();
    return level ? -limit * level->SpaceBetween2DDepthIndices() : -limit;
}

void LevelCamera::Initialize() {
    Engine::Camera* camera = GetComponent<Engine::Camera>();
    cam = camera;
    if (!camera) {
        Engine::Log::Write("LevelCamera: needs a camera on the same object; the view is left as it is.");
        return;
    }
    // The viewport is reset first so that the aspect read next is that of the whole screen, which
    // ForceVertical and ForceHorizontal take as their base.
    camera->rect = {0, 0, 1, 1};
    originalCameraAspect = camera->aspect();
    ScrollingBackground* background = ScrollingBackground::Instance();
    if (!background) background = Engine::World::FindObjectOfType<ScrollingBackground>();
    scrollingBackground = background;
    cameraPlayerTracker = GetComponent<CameraPlayerTracker>();
    // Without a background the viewfield stays empty, a state that RefitToScreen and ShownAspect
    // both test for.
    if (!background) return;

    // The camera is orthographic by construction. Screen orientation is left to the platform's window.
    inputField = {-inputFieldSize.x * 0.5f, -inputFieldSize.y * 0.5f, inputFieldSize.x, inputFieldSize.y};

    // A hair of slack, so a screen of exactly the forced shape keeps its full viewport.
    constexpr float slack = 1e-3f;
    if (Level::IsVertical()) {
        // The default is stored in the field, so VerticalAspect returns 0.5625 from here on, also
        // for later callers.
        if (verticalAspectRatio == VerticalAspectRatio::None && originalCameraAspect > 1.0f)
            verticalAspectRatio = VerticalAspectRatio::Aspect9By16;
        if (VerticalAspect() > 0 && originalCameraAspect > VerticalAspect() * (1 + slack)) ForceVertical();
    } else if (Level::IsHorizontal()) {
        // The vertical ratio is turned on its side by taking 1 / side: 0.5625 becomes about 1.78.
        // A 16:9 screen gives a product just above 1 with the slack and keeps its full viewport,
        // while a screen of aspect 0.5 gives about 0.28 and gets the strip.
        float side = VerticalAspect();
        if (side <= 0 && originalCameraAspect < 1.0f)
            side = Dimensions::VerticalAspectRatioToFloat(VerticalAspectRatio::Aspect9By16);
        if (side > 0 && originalCameraAspect * side * (1 + slack) < 1.0f) ForceHorizontal(1.0f / side);
    }
    fittedScreenWidth = Engine::Graphics::ScreenWidth();
    fittedScreenHeight = Engine::Graphics::ScreenHeight();

    float width = viewfieldSource == ViewfieldSource::Input ? inputField.width
                                                            : background->MainBackgroundTemplateWidth();
    float height = viewfieldSource == ViewfieldSource::Input ? inputField.height
                                                             : background->MainBackgroundTemplateHeight();
    // The aspect is read again because the viewport may have just been narrowed.
    float a = camera->aspect();
    // Orthographic size is half the view's height. A width of 9 at aspect 0.5625 gives 4.5 /
    // 0.5625 = 8, a view 16 high.
    if (Level::IsVertical())
        cameraOrthographicSize = width * 0.5f / a;
    else if (Level::IsHorizontal())
        cameraOrthographicSize = height * 0.5f;
    camera->orthographicSize = cameraOrthographicSize / zoomFactor;

    Level* level = Level::Instance();
    if (!level) level = Engine::World::FindObjectOfType<Level>();
    // Publishes the level's spacing for the static depth helpers in Dimensions.
    if (level) Level::SetSpaceBetweenIndices(level->SpaceBetween2DDepthIndices());

    // The unzoomed size is used for position and viewfield, so zoom does not alter the fields.
    // With s 8 and a background 40 high, y is 8 - 20 = -12, which puts the view's bottom at -20,
    // the background's lower edge.
    const float s = cameraOrthographicSize;
    const float z = ZPositionIn2DLevel();
    if (Level::IsVertical())
        transform().SetPosition({0, s - height * 0.5f, z});
    else if (Level::IsHorizontal())
        transform().SetPosition({s * a - width * 0.5f, 0, z});

    Engine::Vector3 p = transform().position();
    viewfield = Engine::Rect::FromCenter(p.xy(), {2 * s * a, 2 * s});
}

// Computes the shift afresh from the current aspect and source size instead of reading the
// transform. The result is zero when the level has no scrolling direction or the background it
// needs is absent.
Engine::Vector2 LevelCamera::GetCameraShiftedPosition() const {
    const Engine::Camera* camera = cam.Get();
    const float s = cameraOrthographicSize;
    const float a = camera ? camera->aspect() : originalCameraAspect;
    if (!Level::IsVertical() && !Level::IsHorizontal()) return {};
    float width = inputFieldSize.x;
    float height = inputFieldSize.y;
    if (viewfieldSource == ViewfieldSource::BackgroundDimensions) {
        const auto* background = Engine::World::FindObjectOfType<ScrollingBackground>();
        if (!background) return {};
        width = background->MainBackgroundTemplateWidth();
        height = background->MainBackgroundTemplateHeight();
    }
    if (Level::IsVertical()) return {0, s - height * 0.5f};
    return {s * a - width * 0.5f, 0};
}

// Divides the fitted size, not the current one, so repeated calls do not add up: 2 shows half the
// height and 1 restores the fit. It also replaces the zoomFactor applied at start-up. The factor
// must not be 0.
void LevelCamera::ChangeCameraSize(float factor) {
    if (Engine::Camera* camera = cam.Get()) camera->orthographicSize = cameraOrthographicSize / factor;
}

void LevelCamera::ShakeCamera() {
    if (CameraPlayerTracker* tracker = cameraPlayerTracker.Get()) tracker->StartShaking();
}

// Viewport values are fractions of the screen. On a 16:9 screen with ratio 0.5625 the width is
// 0.5625 * 0.5625, about 0.316, and x is about 0.342.
void LevelCamera::ForceVertical() {
    Engine::Camera* camera = cam.Get();
    if (!camera || originalCameraAspect <= 0) return;
    Engine::Rect r = camera->rect;
    r.width = (1.0f / originalCameraAspect) * VerticalAspect();
    r.x = 0.5f - r.width * 0.5f;
    r.y = 0;
    camera->rect = r;
}

// A screen of aspect 0.5 showing a strip of aspect 2 gets height 0.25 and y 0.375.
void LevelCamera::ForceHorizontal(float aspect) {
    Engine::Camera* camera = cam.Get();
    if (!camera || originalCameraAspect <= 0 || aspect <= 0) return;
    Engine::Rect r = camera->rect;
    r.height = originalCameraAspect / aspect;
    r.y = 0.5f - r.height * 0.5f;
    r.x = 0;
    r.width = 1;
    camera->rect = r;
}

void LevelCamera::LateUpdate() {
    if (Engine::Graphics::ScreenWidth() != fittedScreenWidth ||
        Engine::Graphics::ScreenHeight() != fittedScreenHeight)
        RefitToScreen();
}

void LevelCamera::RefitToScreen() {
    // The new size is recorded before the early return, so a refit that cannot be done is not
    // tried again every frame.
    fittedScreenWidth = Engine::Graphics::ScreenWidth();
    fittedScreenHeight = Engine::Graphics::ScreenHeight();
    Engine::Camera* camera = cam.Get();
    if (!camera || viewfield.width <= 0 || viewfield.height <= 0) return;
    camera->rect = Engine::Render::CameraGeometry::FitAspect(viewfield.width / viewfield.height,
                                                             fittedScreenWidth, fittedScreenHeight);
}

float LevelCamera::ShownAspect() const {
    if (viewfield.width > 0 && viewfield.height > 0) return viewfield.width / viewfield.height;
    return VerticalAspect();
}

float LevelCamera::GetUnusedWidth(Engine::Vector2 canvasSize) const {
    // A negative spare width would push the interface past the screen's edges on a phone narrower than
    // the strip; such a canvas already fits. Without a strip nothing is unused.
    if (ShownAspect() <= 0) return 0;
    // A 1920 by 1080 canvas with a 0.5625 strip has 1920 - 607.5 = 1312.5 to spare, which
    // AdujstCanvasToForceAspect splits into 656.25 a side.
    return std::max(0.0f, canvasSize.x - canvasSize.y * ShownAspect());
}

void LevelCamera::AdujstCanvasToForceAspect(Engine::Vector2& offsetMin, Engine::Vector2& offsetMax,
                                            float unusedWidth) {
    offsetMin.x += unusedWidth * 0.5f;
    offsetMax.x -= unusedWidth * 0.5f;
}

} // namespace Orvane
