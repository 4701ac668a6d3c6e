/*
 * Wires the quit screen's two buttons, bound by name in Reflect, when Start runs: yes raises the
 * button event and then quits the application, no returns to the main canvas and doubles as the
 * cancel button.
 */
#include "shell/QuitMenu.h"

#include "platform/app/Application.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Button.h"
#include "shell/MainMenu.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(QuitMenu);

void QuitMenu::Reflect(Engine::Fields& f) {
    f.Field("yesButton", yesButton);
    f.Field("noButton", noButton);
}

void QuitMenu::Start() {
    // The listeners hold a Ref and look the menu up at press time, so a press does nothing once
    // Get gives null.
    Engine::Ref<QuitMenu> self(this);
    if (Engine::Button* yes = yesButton.Get())
        yes->AddListener([self] {
            if (QuitMenu* menu = self.Get()) menu->AcceptQuit();
        });
    if (Engine::Button* no = noButton.Get())
        no->AddListener([self] {
            if (QuitMenu* menu = self.Get()) menu->OpenMainMenu();
        });
}

void QuitMenu::AcceptQuit() {
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    Engine::Application::Quit();
}

Engine::Button* QuitMenu::CancelButton() const {
    return noButton.Get();
}

} // namespace Orvane
