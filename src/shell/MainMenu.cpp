/*
 * Runs the main menu scene: it builds the extra screens, wires the buttons and swaps canvases.
 * Awake only registers the start-up work; Start lets the Replays, Controls and Practice menus
 * build themselves, then gives each entry of the canvas list a listener that calls EnableCanvas
 * with its index. EnableMainMenuCanvas is the way back, for Start itself and for the sub-menus.
 * The canvas list is shared state: other menus edit it through Canvases, and EnableCanvas reads it
 * afresh at each opening.
 */
#include "shell/MainMenu.h"

#include "core/EventArgs.h"
#include "core/Initializer.h"
#include "level/Practice.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/ControlsMenu.h"
#include "shell/GameManager.h"
#include "shell/MainMenuSubMenu.h"
#include "shell/PracticeMenu.h"
#include "shell/ReplaysMenu.h"

#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MainMenu);

void CanvasByButton::Reflect(Engine::Fields& f) {
    f.Field("CanvasName", CanvasName);
    f.Field("Canvas", Canvas);
    f.Field("ActivatingButton", ActivatingButton);
    f.Field("FirstSelectedButton", FirstSelectedButton);
}

void MainMenu::RaiseOnUIEvent(MainUIEvent uiEvent) {
    RaiseWith<MainUIEventArgs>(OnUIEvent, uiEvent);
}

// Does the same as RaiseOnUIEvent, so listeners cannot tell which of the two was called.
void MainMenu::NotifyOfUIEvent(MainUIEvent uiEvent) {
    RaiseWith<MainUIEventArgs>(OnUIEvent, uiEvent);
}

void MainMenu::Reflect(Engine::Fields& f) {
    f.Field("startButton", startButton);
    f.Field("mainMenuCanvas", mainMenuCanvas);
    f.Field("canvases", canvases);
    f.Field("coinsText", coinsText);
}

void MainMenu::Awake() {
    Initializer::Register<&MainMenu::AssignPreSelectedPlayer>(this, StartupStage::Preselection);
    Initializer::Register<&MainMenu::UpdateCoins>(this, StartupStage::Creation);
}

// Assigns the index the manager already holds, so the choice itself does not change; what matters
// is that the assignment runs.
void MainMenu::AssignPreSelectedPlayer() {
    GameManager* manager = GameManager::Instance();
    manager->AssignSelectedPlayer(manager->SelectedPlayerIndex());
}

void MainMenu::UpdateCoins() {
    if (Engine::Text* text = coinsText.Get())
        text->SetText("Coins: " + std::to_string(GameManager::Instance()->AccumlatedCoins()));
}

void MainMenu::Start() {
    Engine::Ref<MainMenu> self(this);
    // The replay list is made from the level list's screen, before the buttons are wired.
    if (!gameObject().GetComponent<ReplaysMenu>())
        if (auto* replays = gameObject().AddComponent<ReplaysMenu>(); replays && !replays->Build(*this))
            Engine::GameObject::Destroy(replays);
    // A practice run started here is over; the practice screen opens from the Levels screen.
    Practice::MainMenuOpened();
    if (!gameObject().GetComponent<ControlsMenu>())
        if (auto* controls = gameObject().AddComponent<ControlsMenu>(); controls && !controls->Build(*this))
            Engine::GameObject::Destroy(controls);
    // PracticeMenu::Build appends its screen to canvases, so it has to run before the loop below,
    // which gives that screen's button the listener that opens it. A Build that returns false has
    // its component destroyed again, leaving the menu without that screen.
    if (!gameObject().GetComponent<PracticeMenu>())
        if (auto* practice = gameObject().AddComponent<PracticeMenu>(); practice && !practice->Build(*this))
            Engine::GameObject::Destroy(practice);
    if (Engine::Button* start = startButton.Get())
        start->AddListener([] { GameManager::Instance()->ToFirstLevel(); });
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Engine::Button* button = canvases[i].ActivatingButton.Get();
        if (!button) {
            Engine::Log::Write(
                "MainMenu: You forgot to assign an activating button to canvas index number: " +
                std::to_string(i) + " in the main menu.");
            // An entry without a button is logged and skipped; the others keep their indexes,
            // since the index is the position in the list.
            continue;
        }
        // The index is captured instead of the entry's address, because the list can grow and move
        // its entries. EnableCanvas checks the index again when the press comes.
        button->AddListener([self, index = static_cast<int>(i)] {
            if (MainMenu* menu = self.Get()) menu->EnableCanvas(index);
        });
    }
    // Runs last so that the canvases appended above are hidden too. It also raises ButtonPressed
    // once, although nothing was pressed.
    EnableMainMenuCanvas();
}

void MainMenu::Update() {
    if (!Engine::Input::Instance().GetButtonDown(Engine::NamedButton::Cancel)) return;
    // The sub-menus sit on this same object, so they are found among its components. The first
    // enabled one with an interactable leave button takes the press and the search ends, so one
    // Cancel leaves at most one screen.
    for (const auto& component : gameObject().Components()) {
        auto* menu = dynamic_cast<MainMenuSubMenu*>(component.get());
        Engine::Button* leave = menu && menu->enabled() ? menu->CancelButton() : nullptr;
        if (leave && leave->IsInteractable()) {
            leave->OnSubmit(); // pressed as Submit presses it: the same look and the same one action
            return;
        }
    }
}

void MainMenu::EnableMainMenuCanvas() {
    RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    for (const CanvasByButton& entry : canvases)
        if (Engine::UIRect* canvas = entry.Canvas.Get()) canvas->gameObject().SetActive(false);
    if (Engine::UIRect* canvas = mainMenuCanvas.Get()) canvas->gameObject().SetActive(true);
    // Focus goes to the button of the first entry in the list, so the order of the entries matters
    // here. With an empty list the focus is not touched.
    if (!canvases.empty())
        if (Engine::Button* first = canvases.front().ActivatingButton.Get()) Focus(&first->gameObject());
}

void MainMenu::EnableCanvas(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= canvases.size()) return;
    RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    // Hides the main canvas but no other sub-menu. A screen opened from inside another one needs
    // its opener hidden separately, as the Practice button does for the Levels screen.
    if (Engine::UIRect* canvas = mainMenuCanvas.Get()) canvas->gameObject().SetActive(false);
    const CanvasByButton& entry = canvases[static_cast<std::size_t>(index)];
    if (Engine::UIRect* canvas = entry.Canvas.Get()) canvas->gameObject().SetActive(true);
    if (Engine::Selectable* first = entry.FirstSelectedButton.Get()) Focus(&first->gameObject());
}

void MainMenu::Focus(Engine::GameObject* target) {
    GameManager::SetSelectedUI(target);
    // The manager hands focus on only once its event-system hooks are wired; the scene's own event system
    // is the one that routes input, so it must end up holding the focus either way.
    if (Engine::EventSystem* system = Engine::EventSystem::Current())
        if (system->currentSelectedGameObject() != target) system->SetSelectedGameObject(target);
}

} // namespace Orvane
