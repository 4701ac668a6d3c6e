#include "ui/HowToPlayPanel.h"

#include "input/PlayerInput.h"
#include "level/Practice.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"
#include "ui/LevelUI.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(HowToPlayPanel);

void HowToPlayPanel::Reflect(Engine::Fields& f) {
    f.Field("panel", panel);
    f.Field("dismissButton", dismissButton);
}

void HowToPlayPanel::Start() {
    Engine::GameObject* card = panel.Get();
    if (!card) return;
    // Without the game manager there are no settings to read or to remember the card in. A practice run
    // saves nothing, so the card would come back at every practice: a player who practises has played.
    const bool seen = !GameManager::IsInitialized() ||
                      GameManager::Instance()->CurrentGameSettings().HasSeenHowToPlay || Practice::IsActive();
    card->SetActive(!seen);
    if (seen) return;
    shownThisFrame = true;
    LevelUI::OnUIEvent.Subscribe(CoreDelegate::Bind<&HowToPlayPanel::GiveWayToScreens>(this));
    if (Engine::Button* button = dismissButton.Get()) {
        Engine::Ref<HowToPlayPanel> self(this);
        button->AddListener([self] {
            if (HowToPlayPanel* target = self.Get()) target->Dismiss();
        });
    }
}

void HowToPlayPanel::Update() {
    // The Submit that may have started the level is not the one that dismisses the card.
    if (shownThisFrame) {
        shownThisFrame = false;
        return;
    }
    if (IsShowing() && PlayerInput::IsSubmitPressed) Dismiss();
}

void HowToPlayPanel::OnDestroy() {
    LevelUI::OnUIEvent.Unsubscribe(CoreDelegate::Bind<&HowToPlayPanel::GiveWayToScreens>(this));
}

void HowToPlayPanel::GiveWayToScreens(const EventArgs* args) {
    const auto* ui = dynamic_cast<const LevelUIEventArgs*>(args);
    if (!ui || !IsShowing()) return;
    if (ui->UIEvent == LevelUIEvent::PauseButtonPressed ||
        ui->UIEvent == LevelUIEvent::GameOverCanvasAppear || ui->UIEvent == LevelUIEvent::LevelCompleteAppear)
        panel.Get()->SetActive(false);
}

bool HowToPlayPanel::IsShowing() const {
    const Engine::GameObject* card = panel.Get();
    return card && card->activeSelf();
}

void HowToPlayPanel::Dismiss() {
    if (!IsShowing()) return;
    panel.Get()->SetActive(false);
    if (!GameManager::IsInitialized()) return;
    GameManager* manager = GameManager::Instance();
    manager->CurrentGameSettings().HasSeenHowToPlay = true;
    manager->SaveGameSettings();
}

} // namespace Orvane
