/*
 * Lets the player browse the ship canvases and commits the choice on accept. Awake registers
 * GetAvatarIndex for the Creation stage, where it takes the current index from the game manager,
 * wires the four buttons and shows the matching canvas. Next and previous change avatarIndex
 * alone; the manager learns of the choice in Accept.
 */
#include "shell/PlayerMenu.h"

#include "core/Initializer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/MainMenu.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PlayerMenu);

namespace {

// Method is a template argument, so one helper serves all four buttons. A button that is not
// assigned is skipped.
template <auto Method>
void Connect(const Engine::Ref<Engine::Button>& button, PlayerMenu* menu) {
    if (Engine::Button* b = button.Get())
        b->AddListener([self = Engine::Ref<PlayerMenu>(menu)] {
            if (PlayerMenu* m = self.Get()) (m->*Method)();
        });
}

} // namespace

void PlayerMenu::Reflect(Engine::Fields& f) {
    f.Field("acceptButton", acceptButton);
    f.Field("backButton", backButton);
    f.Field("nextButton", nextButton);
    f.Field("previousButton", previousButton);
    f.Field("avatarCanvases", avatarCanvases);
    f.Field("avatarIndex", avatarIndex);
}

void PlayerMenu::Awake() {
    // The base class looks up the main menu here; without this call Accept and the back button
    // could not return to it.
    MainMenuSubMenu::Awake();
    Initializer::Register<&PlayerMenu::GetAvatarIndex>(this, StartupStage::Creation);
}

// Meant to run once, since each call adds another listener to the buttons. It waits for the
// Creation stage because MainMenu assigns the remembered ship in Preselection.
void PlayerMenu::GetAvatarIndex() {
    avatarIndex = GameManager::Instance()->SelectedPlayerIndex();
    Connect<&PlayerMenu::Accept>(acceptButton, this);
    Connect<&PlayerMenu::OpenMainMenu>(backButton, this);
    Connect<&PlayerMenu::NextAvatar>(nextButton, this);
    Connect<&PlayerMenu::PreviousAvatar>(previousButton, this);
    ShowAvatar(avatarIndex);
}

// An index that matches no canvas hides them all.
void PlayerMenu::ShowAvatar(int index) {
    for (std::size_t i = 0; i < avatarCanvases.size(); ++i)
        if (Engine::UIRect* canvas = avatarCanvases[i].Get())
            canvas->gameObject().SetActive(static_cast<int>(i) == index);
}

void PlayerMenu::NextAvatar() {
    // Stops at the end without a sound event: with three canvases and index 2, 3 >= 3 returns at
    // once.
    if (avatarIndex + 1 < 0 || avatarIndex + 1 >= static_cast<int>(avatarCanvases.size())) return;
    ++avatarIndex;
    ShowAvatar(avatarIndex);
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
}

void PlayerMenu::PreviousAvatar() {
    if (avatarIndex - 1 < 0 || avatarIndex - 1 >= static_cast<int>(avatarCanvases.size())) return;
    --avatarIndex;
    ShowAvatar(avatarIndex);
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
}

void PlayerMenu::Accept() {
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    GameManager::Instance()->AssignSelectedPlayer(avatarIndex);
    if (MainMenu* menu = GetMainMenu()) menu->EnableMainMenuCanvas();
}

Engine::Button* PlayerMenu::CancelButton() const {
    return backButton.Get();
}

} // namespace Orvane
