// The ship selection: one avatar canvas per ship of the game manager's list, browsed with next and previous
// (no wrap-around) and chosen with accept. Back leaves the chosen ship as it was.
#pragma once
#include "shell/MainMenuSubMenu.h"

#include <vector>

namespace Engine {
class Button;
class UIRect;
} // namespace Engine

namespace Orvane {

class PlayerMenu : public MainMenuSubMenu {
    ENGINE_COMPONENT(PlayerMenu)
public:
    void Reflect(Engine::Fields& f) override;
    Engine::Button* CancelButton() const override;
    void Awake() override;

    void GetAvatarIndex();
    void NextAvatar();
    void PreviousAvatar();
    void Accept();

    int AvatarIndex() const { return avatarIndex; }

private:
    void ShowAvatar(int index);

    Engine::Ref<Engine::Button> acceptButton;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Button> previousButton;
    std::vector<Engine::Ref<Engine::UIRect>> avatarCanvases;
    int avatarIndex = 0;
};

} // namespace Orvane
