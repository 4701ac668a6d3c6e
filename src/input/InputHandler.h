// The level's input handler: once per frame it turns touches, the on-screen controls, the keyboard and
// the gamepad into the PlayerInput record.
//
// Two methods on a touch screen: Controls (the on-screen joystick steers, the hold button fires) and
// Pointer (the ship steers towards the first finger, any finger fires). On top of either, the named axes
// "Horizontal"/"Vertical" add to the direction and "Fire1" fires, unless the level interface has hidden
// the controls; "Submit" and "Cancel" are read in every state. With Pointer and no finger down, the mouse
// steers and fires while its left button is held.
//
// The level interface plugs in through LevelUIHooks (it hands over its joystick and fire button and shows
// or hides them); with no hooks the designer-set "virtualJoystick" and "fire1Button" are used as they are.
#pragma once
#include "input/HoldButton.h"
#include "input/Joystick.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <functional>
#include <span>

namespace Orvane {

class Joystick;
class HoldButton;
class Player;

enum class LevelInputMethod { Controls = 0, Pointer = 1, ByGameManager = 2 };
enum class AutoFire { Disabled = 0, Enabled = 1, ByGameManager = 2 };
std::span<const char* const> EnumNames(LevelInputMethod);
std::span<const char* const> EnumNames(AutoFire);

class InputHandler : public Engine::Component {
    ENGINE_COMPONENT(InputHandler)
public:
    struct LevelUIHooks {
        // The scene's level interface, or null.
        std::function<Engine::Component*()> find;
        std::function<Joystick*(Engine::Component& levelUI)> virtualJoyStick;
        std::function<HoldButton*(Engine::Component& levelUI)> virtualFire1Button;
        // Shows or hides the on-screen controls; the fire button only when both are true.
        std::function<void(Engine::Component& levelUI, bool areVirtualControlsNeeded,
                           bool isFireButtonNeeded)>
            setActiveVirtualControls;
    };
    // Returns the hooks it replaces.
    static LevelUIHooks SetLevelUIHooks(LevelUIHooks hooks);

    static InputHandler* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    // Start-up stage 4.
    void Initialize();
    // The level interface hid the on-screen controls (pause, game over, level complete).
    void ResetVirtualInput() { isMobileControlsHidden = true; }
    // It showed them again.
    void ReactivateMobileControls() { isMobileControlsHidden = false; }

    bool IsAutoFireEnabled() const;
    // The method in force now; ByGameManager resolves to the player's setting.
    LevelInputMethod EffectiveInputMethod() const;
    bool IsMobileControlsHidden() const { return isMobileControlsHidden; }
    Engine::Vector2 InputDirection() const { return inputDirection; }
    Joystick* VirtualJoystick() const { return virtualJoystick.Get(); }
    HoldButton* Fire1Button() const { return fire1Button.Get(); }
    Player* PlayerComp() const;

    void SetInputMethod(LevelInputMethod value) { inputMethod = value; }
    void SetAutoFire(AutoFire value) { autoFire = value; }

private:
    void FindInputDirection(LevelInputMethod method);
    Engine::Vector2 FindVirtualControlsDirection() const;
    Engine::Vector2 FindTouchDirection() const;
    Engine::Vector2 FindMouseDirection() const;
    Engine::Vector2 FindDesktopControlsDirection() const;
    Engine::Vector2 PointerDirection(Engine::Vector2 screenPoint) const;
    void FindInputButtons(LevelInputMethod method);
    void FindMobileButtons(LevelInputMethod method);
    bool FindVirtualMobileButtons() const;
    bool FindTouchAsInputButtons() const;
    void FindDesktopInputButtons();
    void FindMobileControlsInUI();
    void ExposeMobileUI();

    static inline Engine::Ref<InputHandler> instance;
    static inline LevelUIHooks levelUIHooks;

    LevelInputMethod inputMethod = LevelInputMethod::Controls;
    AutoFire autoFire = AutoFire::Disabled;
    bool isMovementNormalized = false;
    Engine::Vector2 pointerOffset{};
    float pointerThreshold = 0.2f;
    Engine::Ref<Joystick> virtualJoystick;
    Engine::Ref<HoldButton> fire1Button;
    Engine::Ref<Player> playerComp;
    Engine::Ref<Engine::Component> levelUI;
    Engine::Vector2 inputDirection{};
    bool isMobileControlsHidden = false;
};

} // namespace Orvane
