/*
 * Holds the actions of the main menu as separate public methods that share no changing state.
 * Starting a game and the click sound both work by playing a feedback sequence, and a reference
 * that is not set is passed over without an error.
 */
#include "extras/MainMenuButtonManager.h"

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/FeedbackSequence.h"
#include "platform/scene/GameObject.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(MainMenuButtonManager);

void MainMenuButtonManager::Reflect(Engine::Fields& f) {
    f.Field("_loadNewGameFeedback", _loadNewGameFeedback);
    f.Field("_eventSystem", _eventSystem);
    f.Field("buttonClockSoundFeedback", buttonClockSoundFeedback);
}

void MainMenuButtonManager::Start() {
    Engine::Screen::AutorotateLandscapeOnly();
}

void MainMenuButtonManager::StartGame() {
    Engine::Log::Write("<color=red>StartGame!</color>");
    // No more menu input while the new game's sequence plays.
    if (Engine::GameObject* events = _eventSystem.Get()) events->SetActive(false);
    // No scene is loaded here: whatever follows the press of the start button has to come from
    // this sequence.
    if (Engine::FeedbackSequence* s = _loadNewGameFeedback.Get()) s->PlayFeedbacks();
}

void MainMenuButtonManager::QuitGame() {
    Engine::Application::Quit();
}

void MainMenuButtonManager::PlayButtonClickSound() {
    if (Engine::FeedbackSequence* s = buttonClockSoundFeedback.Get()) s->PlayFeedbacks();
}

} // namespace Quillon
