/*
 * Listens, while enabled, to the one signal shared by all buttons and picks the feedback by the
 * pressed object's name. OnEnable and OnDisable are paired through the listener id, where 0 means
 * not listening.
 */
#include "extras/ButtonClickSfxManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Quilla {

ENGINE_REGISTER_COMPONENT(ButtonClickSfxManager);

void ButtonClickSfxManager::Reflect(Engine::Fields& f) {
    f.Field("clickSoundFeedbacks", clickSoundFeedbacks);
    f.Field("backSoundFeedbacks", backSoundFeedbacks);
    f.Field("backButtonNames", backButtonNames);
}

void ButtonClickSfxManager::OnEnable() {
    // A second registration would play the feedback twice for each press and lose the first id,
    // leaving that listener impossible to remove.
    if (listener != 0) return;
    // Held by handle: a world torn down without its disable hooks leaves an entry that must do nothing.
    Engine::Ref<ButtonClickSfxManager> self(this);
    listener = Engine::Button::AnyPressed().AddListener([self](Engine::Button& b) {
        if (ButtonClickSfxManager* manager = self.Get()) manager->OnButtonPressed(b);
    });
}

void ButtonClickSfxManager::OnDisable() {
    if (listener != 0) Engine::Button::AnyPressed().RemoveListener(listener);
    // Back to 0, or the next OnEnable would return early and the buttons would stay silent.
    listener = 0;
}

void ButtonClickSfxManager::PlayClickSound(Engine::GameObject* button) {
    Quillon::PlayFeedbacks(clickSoundFeedbacks, button);
}

void ButtonClickSfxManager::PlayBackSound(Engine::GameObject* button) {
    Quillon::PlayFeedbacks(backSoundFeedbacks, button);
}

void ButtonClickSfxManager::OnButtonPressed(Engine::Button& button) {
    Engine::GameObject& object = button.gameObject();
    // The whole name must match, including case: with "Back" in the list, "BackButton" still gets
    // the click feedback. An empty list makes every press a click.
    const bool back =
        std::find(backButtonNames.begin(), backButtonNames.end(), object.Name()) != backButtonNames.end();
    if (back)
        PlayBackSound(&object);
    else
        PlayClickSound(&object);
}

} // namespace Quilla
