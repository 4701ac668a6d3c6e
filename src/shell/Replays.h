// The game's side of replays: what a replay file says about its run (level, ship, the settings that change
// play, how it ended), the folder saved replays live in, and the list the main menu shows.
#pragma once
#include "platform/app/Replay.h"
#include "shell/GameManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Orvane::Replays {

// The version a replay must have been recorded by to play here.
std::string GameVersion();
// `Replays/` beside `Save Folder` in the data folder.
std::filesystem::path Folder();

// The game fields of a header at the start of a run in `buildIndex`: level, ship, difficulty, automatic
// fire, input method, whether the built-in pilot flies.
nlohmann::ordered_json DescribeStart(int buildIndex, bool autopilot);
// Adds how the run ended (score, kills, coins, level status) and the date.
void DescribeEnd(nlohmann::ordered_json& game);
// What a run played back from `game` must fly with; records stay untouched.
GameManager::RunOverride OverrideFor(const nlohmann::ordered_json& game);

// A header for a recording of the current content.
Engine::ReplayHeader NewHeader(std::uint64_t seed, int screenWidth, int screenHeight);

struct Entry {
    std::filesystem::path path;
    int buildIndex = -1;
    std::string level, ship, date;
    int score = 0;
};
// The replays in Folder(), newest first; files that are not replays are left out.
std::vector<Entry> List();
// A free file name in Folder() for a run of `levelName` now.
std::filesystem::path NewFilePath(const std::string& levelName);

} // namespace Orvane::Replays
