// Practice: a level played from a chosen wave, optionally without taking damage and slowed down, that
// records no results. Set before the level loads (the command line, the Levels screen) and read by the
// spawner (where to start), the level (invulnerability), the interface ("PRACTICE") and the manager (no
// saves).
#pragma once
#include <optional>

namespace Orvane::Practice {

struct Options {
    int wave = 1; // from 1; past the last wave means the last one (a level's boss comes last)
    bool invulnerable = false;
    float gameSpeed = 1.0f; // 0.5, 0.75 or 1
    // Started from the menu: ends when the main menu opens again. From the command line: for the whole run.
    bool untilMainMenu = false;
};

// The speeds a practice run may play at.
bool IsAllowedSpeed(float speed);

// Starts practice for the levels loaded from now on: the game runs at the speed and saves nothing.
void Begin(const Options& options);
// Back to ordinary play (the full speed, results saved).
void End();
const std::optional<Options>& Current();
// The main menu opened: a practice started from it is over.
void MainMenuOpened();
bool IsActive();
bool IsInvulnerable();
// The index of the first wave to play of `waveCount`: 0 outside practice.
int FirstWaveIndex(int waveCount);

} // namespace Orvane::Practice
