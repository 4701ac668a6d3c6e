/*
 * Holds the practice options in force and switches the game's speed and saving along with them.
 * Begin corrects the options, stores and applies them; End undoes that, and the queries read the
 * stored copy.
 */
#include "level/Practice.h"

#include "core/TimeManager.h"
#include "platform/time/Time.h"
#include "shell/GameManager.h"

#include <algorithm>

namespace Orvane::Practice {
namespace {
std::optional<Options> current;
// Set when Begin itself made the run override, so that End does not clear one made by a replay.
bool overrodeSaving = false;
} // namespace

bool IsAllowedSpeed(float speed) {
    return speed == 0.5f || speed == 0.75f || speed == 1.0f;
}

void Begin(const Options& options) {
    Options o = options;
    if (!IsAllowedSpeed(o.gameSpeed)) o.gameSpeed = 1.0f;
    o.wave = std::max(1, o.wave);
    current = o;
    TimeManager::SetDefaultTimeScale(o.gameSpeed);
    // A scale of 0 is kept, so a stopped game stays stopped.
    if (Engine::Time::timeScale() != 0) Engine::Time::SetTimeScale(o.gameSpeed);
    // A played-back run already saves nothing; otherwise practice asks for it.
    if (!GameManager::CurrentRunOverride()) {
        GameManager::SetRunOverride(GameManager::RunOverride{});
        overrodeSaving = true;
    }
}

void End() {
    if (!current) return;
    current.reset();
    TimeManager::SetDefaultTimeScale(1.0f);
    if (Engine::Time::timeScale() != 0) Engine::Time::SetTimeScale(1.0f);
    if (overrodeSaving) GameManager::SetRunOverride(std::nullopt);
    overrodeSaving = false;
}

void MainMenuOpened() {
    if (current && current->untilMainMenu) End();
}

const std::optional<Options>& Current() {
    return current;
}

bool IsActive() {
    return current.has_value();
}

bool IsInvulnerable() {
    return current && current->invulnerable;
}

// Begin keeps the wave at 1 or more, so the index is never negative: wave 3 of 10 gives 2, wave 12
// gives 9.
int FirstWaveIndex(int waveCount) {
    if (!current || waveCount <= 0) return 0;
    return std::min(current->wave, waveCount) - 1;
}

} // namespace Orvane::Practice
