/*
 * Settles which input method applies and rewrites the shared PlayerInput record on each Update:
 * direction first, then fire from the on-screen button or a touch, then the named buttons.
 * Initialize, queued by Awake for the Systems stage, fetches the player and lets the level
 * interface replace the joystick and fire button. Until it has found a player, pointer steering
 * yields zero. The hidden flag is checked where sources are read, so Update runs the same way in
 * every state.
 */
#include "input/InputHandler.h"

#include "agents/Player.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "input/HoldButton.h"
#include "input/Joystick.h"
#include "input/PlayerInput.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/scene/GameObject.h"
#include "shell/GameManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(InputHandler);

namespace {
// Both name lists follow the enumerator values 0 to 2, so a new enumerator needs its name at the
// matching position.
constexpr const char* levelInputMethodNames[] = {"Controls", "Pointer", "ByGameManager"};
constexpr const char* autoFireNames[] = {"Disabled", "Enabled", "ByGameManager"};

// Read without creating one: a level started on its own has no game manager and keeps the defaults.
const GameSettings* CurrentSettings() {
    return GameManager::IsInitialized() ? &GameManager::Instance()->CurrentGameSettings() : nullptr;
}
} // namespace

std::span<const char* const> EnumNames(LevelInputMethod) {
    return levelInputMethodNames;
}
std::span<const char* const> EnumNames(AutoFire) {
    return autoFireNames;
}

// Handing back the old hooks lets a caller restore them later. The hooks are consulted only while
// Initialize runs, so a set installed after that waits for the next Initialize.
InputHandler::LevelUIHooks InputHandler::SetLevelUIHooks(LevelUIHooks hooks) {
    return std::exchange(levelUIHooks, std::move(hooks));
}

void InputHandler::Reflect(Engine::Fields& f) {
    f.Field("inputMethod", inputMethod);
    f.Field("autoFire", autoFire);
    f.Field("isMovementNormalized", isMovementNormalized);
    f.Field("pointerOffset", pointerOffset);
    f.Field("pointerThreshold", pointerThreshold);
    f.Field("virtualJoystick", virtualJoystick);
    f.Field("fire1Button", fire1Button);
}

void InputHandler::Awake() {
    instance = this;
    // Initialize needs Level::Instance(), so it is queued for a start-up stage instead of running
    // here.
    Initializer::Register<&InputHandler::Initialize>(this, StartupStage::Systems);
}

Player* InputHandler::PlayerComp() const {
    return playerComp.Get();
}

bool InputHandler::IsAutoFireEnabled() const {
    if (autoFire == AutoFire::Enabled) return true;
    if (autoFire != AutoFire::ByGameManager) return false;
    const GameSettings* settings = CurrentSettings();
    return settings && settings->IsAutoFiring;
}

// Never returns ByGameManager, so callers need to tell only two cases apart. Without a game
// manager, or with any stored setting other than Pointer, the result is Controls.
LevelInputMethod InputHandler::EffectiveInputMethod() const {
    if (inputMethod != LevelInputMethod::ByGameManager) return inputMethod;
    const GameSettings* settings = CurrentSettings();
    return settings && settings->CurrentInputMehtod == InputMethod::Pointer ? LevelInputMethod::Pointer
                                                                            : LevelInputMethod::Controls;
}

void InputHandler::Initialize() {
    Level* level = Level::Instance();
    if (!level) return;
    playerComp = level->PlayerComp();
    // Read once per level start: a change of the setting during play counts from the next level.
    PlayerInput::IsAutoFireEnabled = IsAutoFireEnabled();
    // Has to come before the test below, because it is what fills levelUI.
    FindMobileControlsInUI();
    if (levelUI) ExposeMobileUI();
}

void InputHandler::FindMobileControlsInUI() {
    levelUI = levelUIHooks.find ? levelUIHooks.find() : nullptr;
    Engine::Component* ui = levelUI.Get();
    if (!ui) return;
    // A hook that is set overwrites the designer's reference with whatever it returns; one that is
    // not set leaves that reference alone.
    if (levelUIHooks.virtualJoyStick) virtualJoystick = levelUIHooks.virtualJoyStick(*ui);
    if (levelUIHooks.virtualFire1Button) fire1Button = levelUIHooks.virtualFire1Button(*ui);
}

void InputHandler::ExposeMobileUI() {
    Engine::Component* ui = levelUI.Get();
    if (!ui || !levelUIHooks.setActiveVirtualControls) return;
    // With Controls and auto fire on, the hook gets (true, false): the stick shows without a fire
    // button. Pointer hides both.
    if (EffectiveInputMethod() == LevelInputMethod::Controls)
        levelUIHooks.setActiveVirtualControls(*ui, true, !IsAutoFireEnabled());
    else
        levelUIHooks.setActiveVirtualControls(*ui, false, false);
}

void InputHandler::Update() {
    LevelInputMethod method = EffectiveInputMethod();
    FindInputDirection(method);
    // Normalizing drops the analogue strength: a half push of (0.5, 0) becomes (1, 0), and a
    // diagonal (1, 1) becomes about (0.71, 0.71).
    PlayerInput::Direction = isMovementNormalized ? inputDirection.Normalized() : inputDirection;
    // This assigns the fire flag afresh, which clears last frame's value; the desktop step after
    // it only raises the flag. In the other order a held Fire1 key would be overwritten.
    FindInputButtons(method);
    FindDesktopInputButtons();
}

void InputHandler::FindInputDirection(LevelInputMethod method) {
    Engine::Vector2 keys = isMobileControlsHidden ? Engine::Vector2{} : FindDesktopControlsDirection();
    if (method == LevelInputMethod::Controls) {
        // Stick and keys each give -1..1 per axis; together they stay in that range.
        Engine::Vector2 sum = FindVirtualControlsDirection() + keys;
        // A stick at 0.8 plus a key at 1 gives 1.8, cut to 1; opposite full pushes cancel to 0.
        inputDirection = {std::clamp(sum.x, -1.0f, 1.0f), std::clamp(sum.y, -1.0f, 1.0f)};
    } else {
        // Not clamped: the touch part is a distance in world units, so a pointer 3 units to the
        // right plus a right key gives x = 4.
        inputDirection = FindTouchDirection() + keys;
    }
}

Engine::Vector2 InputHandler::FindVirtualControlsDirection() const {
    if (isMobileControlsHidden) return {};
    Joystick* stick = virtualJoystick.Get();
    return stick ? stick->Direction() : Engine::Vector2{};
}

Engine::Vector2 InputHandler::FindTouchDirection() const {
    Engine::Input& input = Engine::Input::Instance();
    // Touches win over the mouse, which is looked at only when no finger is down.
    if (input.TouchCount() > 0) return PointerDirection(input.GetTouch(0).position);
    if (input.GetMouseButton(Engine::MouseButton::Left)) return FindMouseDirection();
    return {};
}

Engine::Vector2 InputHandler::FindMouseDirection() const {
    Engine::Vector2 mouse = Engine::Input::Instance().MousePosition();
    // A cursor beyond the window steers towards the nearest screen edge: on a 1920 pixel wide
    // screen, x = 2100 becomes 1920.
    mouse.x = std::clamp(mouse.x, 0.0f, static_cast<float>(Engine::Graphics::ScreenWidth()));
    mouse.y = std::clamp(mouse.y, 0.0f, static_cast<float>(Engine::Graphics::ScreenHeight()));
    return PointerDirection(mouse);
}

// From the ship to the offset pointer, in world units, with a dead zone per axis.
Engine::Vector2 InputHandler::PointerDirection(Engine::Vector2 screenPoint) const {
    Engine::Camera* camera = Engine::Camera::Main();
    Player* player = playerComp.Get();
    if (!camera || !player) return {};
    Engine::Vector3 point = camera->ScreenToWorldPoint(screenPoint);
    Engine::Vector3 ship = player->transform().position();
    float dx = point.x + pointerOffset.x - ship.x;
    float dy = point.y + pointerOffset.y - ship.y;
    // Each axis is tested alone: with a threshold of 0.2, an offset of (0.15, 1) becomes (0, 1).
    // This lets the ship settle near the pointer instead of chasing tiny differences.
    if (std::fabs(dx) < pointerThreshold) dx = 0;
    if (std::fabs(dy) < pointerThreshold) dy = 0;
    return {dx, dy};
}

Engine::Vector2 InputHandler::FindDesktopControlsDirection() const {
    const Engine::Input& input = Engine::Input::Instance();
    return {input.GetAxis(Engine::NamedAxis::Horizontal), input.GetAxis(Engine::NamedAxis::Vertical)};
}

void InputHandler::FindInputButtons(LevelInputMethod method) {
    FindMobileButtons(method);
}

void InputHandler::FindMobileButtons(LevelInputMethod method) {
    PlayerInput::IsFire1Pressed =
        method == LevelInputMethod::Controls ? FindVirtualMobileButtons() : FindTouchAsInputButtons();
}

bool InputHandler::FindVirtualMobileButtons() const {
    if (isMobileControlsHidden) return false;
    HoldButton* button = fire1Button.Get();
    return button && button->IsPressed();
}

bool InputHandler::FindTouchAsInputButtons() const {
    const Engine::Input& input = Engine::Input::Instance();
    return input.TouchCount() > 0 || input.GetMouseButton(Engine::MouseButton::Left);
}

void InputHandler::FindDesktopInputButtons() {
    const Engine::Input& input = Engine::Input::Instance();
    if (!isMobileControlsHidden && input.GetButton(Engine::NamedButton::Fire1))
        PlayerInput::IsFire1Pressed = true;
    // Read as presses, not as held state, so holding the button does not report again every frame.
    PlayerInput::IsSubmitPressed = input.GetButtonDown(Engine::NamedButton::Submit);
    // "Pause" (its own binding) or "Cancel" (as it leaves a menu) opens the pause screen.
    PlayerInput::IsCancelPressed =
        input.GetButtonDown(Engine::NamedButton::Pause) || input.GetButtonDown(Engine::NamedButton::Cancel);
}

} // namespace Orvane
