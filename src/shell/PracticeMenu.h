// The practice screen, opened from the Levels screen: a level already reached, the wave to start at (the
// last one is the level's end), invulnerability and the game speed, then Start. Made like the settings
// screen (steppers, a toggle, the back button) so it keeps the menu's look.
#pragma once
#include "shell/MainMenuSubMenu.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
class Toggle;
} // namespace Engine

namespace Orvane {

class PracticeMenu : public MainMenuSubMenu {
    ENGINE_COMPONENT(PracticeMenu)
public:
    // Makes the screen and its "Practice" button on the Levels screen; false when the menu lacks them.
    bool Build(MainMenu& menu);
    Engine::Button* CancelButton() const override;

    // The choices, as the steppers show them.
    int ChosenLevel() const; // from 1; 0 when no level is reached
    int ChosenWave() const { return wave; }
    float ChosenSpeed() const;
    void StepLevel(int by);
    void StepWave(int by);
    void StepSpeed(int by);
    // Starts the chosen level in practice.
    void StartPractice();

    // The number of waves of the finite level at `buildIndex` (read from its scene file); for an infinite
    // level minus the number of its sub-levels offered; 1 for others.
    static int WaveCount(int buildIndex);

private:
    void Refresh();

    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Text> levelText, waveText, speedText;
    Engine::Ref<Engine::Toggle> invulnerableToggle;
    std::vector<int> reached; // level numbers from 1
    std::vector<int> waveCounts;
    int levelChoice = 0; // into reached
    int wave = 1;
    int speedChoice = 2; // 50, 75, 100 %
};

} // namespace Orvane
