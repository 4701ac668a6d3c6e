/*
 * Fills the level selection from the game manager's level count and save record. Start sizes the
 * scrolling content, has CreateLevelButton copy the template for each level, then hides the
 * template and passes the last open level's button to FocusLastOpenLevel. That method rewrites the
 * main menu's own screen entry, which MainMenu reads when it opens the screen. The base class has
 * to find the main menu in Awake first, or the entry stays as it was.
 */
#include "shell/LevelsMenu.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/LevelButton.h"
#include "shell/MainMenu.h"

#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(LevelsMenu);

void LevelsMenu::Reflect(Engine::Fields& f) {
    f.Field("scrollViewContent", scrollViewContent);
    f.Field("levelButtonTemplate", levelButtonTemplate);
    f.Field("backButton", backButton);
    f.Field("speceBetweenSelectLevelButtons", speceBetweenSelectLevelButtons);
    f.Field("levelButtonHeight", levelButtonHeight);
    f.Field("scrollviewMargin", scrollviewMargin);
}

void LevelsMenu::Start() {
    GameManager* manager = GameManager::Instance();
    const int n = manager->LevelsNumber();
    const std::vector<SavedLevel>& levels = manager->CurrentSaveInfo().SavedLevels;

    // The sum comes to n times levelButtonHeight plus the margin: with 130 and 30, three levels
    // give 420. The clones are stacked by the template's own height plus the spacing, so
    // levelButtonHeight has to match that sum for the content to fit them.
    if (Engine::UIRect* content = scrollViewContent.Get())
        content->SetHeight(levelButtonHeight * static_cast<float>(n - 1) + levelButtonHeight +
                           scrollviewMargin);

    Engine::Button* lastOpen = nullptr;
    if (Engine::UIRect* original = levelButtonTemplate.Get()) {
        for (int k = 1; k <= n; ++k) {
            // A record shorter than the level list (only one edited by hand) leaves the rest locked.
            const auto i = static_cast<std::size_t>(k - 1);
            const bool known = i < levels.size();
            const bool isOpen = known && levels[i].Status != LevelStatus::NotAvailable;
            Engine::Button* button = CreateLevelButton(k, known ? levels[i].HighScore : 0, isOpen);
            if (button && isOpen) lastOpen = button;
        }
        // Hidden after the loop, because the template is the source of the copies made in it.
        original->gameObject().SetActive(false);
    }
    FocusLastOpenLevel(lastOpen);

    if (Engine::Button* back = backButton.Get()) {
        // The listener holds a Ref and tests it, so a press after this menu is gone does nothing.
        Engine::Ref<LevelsMenu> self(this);
        back->AddListener([self] {
            if (LevelsMenu* menu = self.Get()) menu->OpenMainMenu();
        });
    }
}

Engine::Button* LevelsMenu::CreateLevelButton(int levelNumber, int highScore, bool isOpen) {
    Engine::UIRect* original = levelButtonTemplate.Get();
    Engine::Transform* templateParent = original->transform().parent();
    Engine::GameObject* clone =
        Engine::Instantiate(original->gameObject(), templateParent ? &templateParent->gameObject() : nullptr);

    if (auto* rect = clone->GetComponent<Engine::UIRect>()) {
        // Level 1 stays where the template is. With a spacing of 10 and a template 130 high, level
        // 3 moves down by 140 * 2 = 280. Both offsets take the same shift, which keeps the height
        // unchanged.
        const float shift =
            (speceBetweenSelectLevelButtons + original->height()) * static_cast<float>(levelNumber - 1);
        rect->offsetMin.y -= shift;
        rect->offsetMax.y -= shift;
    }
    clone->SetName("Level " + std::to_string(levelNumber));
    if (auto* levelButton = clone->GetComponent<LevelButton>()) levelButton->LevelIndex = levelNumber - 1;
    auto* button = clone->GetComponent<Engine::Button>();
    if (button) button->SetInteractable(isOpen);
    if (auto* text = clone->GetComponentInChildren<Engine::Text>(true))
        text->SetText("Level " + std::to_string(levelNumber) + " Score :" + std::to_string(highScore));
    if (Engine::UIRect* content = scrollViewContent.Get())
        clone->transform.SetParent(&content->transform(), false);
    return button;
}

// When no level is open the button is null, and the entry goes on naming the template.
void LevelsMenu::FocusLastOpenLevel(Engine::Button* button) {
    MainMenu* menu = GetMainMenu();
    Engine::UIRect* original = levelButtonTemplate.Get();
    if (!menu || !button || !original) return;
    // The content can only name the hidden template as the screen's first button; its copy takes its place.
    Engine::Button* templateButton = original->gameObject().GetComponent<Engine::Button>();
    for (CanvasByButton& entry : menu->Canvases())
        if (templateButton && entry.FirstSelectedButton.Get() == templateButton)
            entry.FirstSelectedButton = button;
}

Engine::Button* LevelsMenu::CancelButton() const {
    return backButton.Get();
}

} // namespace Orvane
