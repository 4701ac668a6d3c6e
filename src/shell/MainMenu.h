// The main menu scene's controller: one main canvas (start, coins, one button per sub-menu) and the
// sub-menu canvases it swaps in, exactly one shown at a time. Every press in the menu is announced on the
// class-wide OnUIEvent, so the menu's audio can click without the menu knowing about sound.
//
// Cross-component work waits for the start-up stages: stage 0 makes the remembered ship the chosen one
// (which writes the progress record), stage 1 shows the coin balance.
#pragma once
#include "core/CoreDelegate.h"
#include "core/EventEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Selectable;
class Text;
class UIRect;
class GameObject;
} // namespace Engine

namespace Orvane {

// One sub-menu: its canvas, the main-canvas button that opens it and the button focused when it opens.
struct CanvasByButton {
    std::string CanvasName;
    Engine::Ref<Engine::UIRect> Canvas;
    Engine::Ref<Engine::Button> ActivatingButton;
    // Optional; any selectable, so a screen may open with a slider in focus.
    Engine::Ref<Engine::Selectable> FirstSelectedButton;

    void Reflect(Engine::Fields& f);
};

class MainMenu : public Engine::Component {
    ENGINE_COMPONENT(MainMenu)
public:
    // Raised with MainUIEventArgs.
    static inline CoreEvent OnUIEvent;
    static void RaiseOnUIEvent(MainUIEvent uiEvent);
    static void NotifyOfUIEvent(MainUIEvent uiEvent);

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    // Cancel (Escape, the pad's east button) in a sub-menu leaves it as its back button does.
    void Update() override;

    void AssignPreSelectedPlayer();
    void UpdateCoins();

    void EnableMainMenuCanvas();
    // Does nothing for an index outside the canvas list.
    void EnableCanvas(int index);

    std::vector<CanvasByButton>& Canvases() { return canvases; }

    // Keyboard and gamepad focus, through the game manager, with the scene's event system as a fallback.
    static void Focus(Engine::GameObject* target);

private:
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Engine::UIRect> mainMenuCanvas;
    std::vector<CanvasByButton> canvases;
    Engine::Ref<Engine::Text> coinsText;
};

} // namespace Orvane
