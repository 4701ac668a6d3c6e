// The game's side of replays: what a replay file says about its run (level, ship, the settings that change
// play, how it ended), the folder saved replays live in, and the list the main menu shows.
#pragma once
#include "platform/app/Replay.h"
#include "shell/GameManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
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

// A game field that is a whole number when present: `fallback` when it is absent; false when it is there
// but is not a whole number within int's range (a hand-edited header), so no value is read by a cast that
// does not hold it.
bool IntField(const nlohmann::ordered_json& game, const char* key, int fallback, int& out);

// A header for a recording of the current content.
Engine::ReplayHeader NewHeader(std::uint64_t seed, int screenWidth, int screenHeight);

struct Entry {
    std::filesystem::path path;
    int buildIndex = -1;
    std::string level, ship, date;
    int score = 0;
    // Recorded by this game version over this content, so it plays here; another is listed but not played.
    bool playable = false;
};
// The replays in Folder(), newest first; files that are not replays are left out.
std::vector<Entry> List();
// A free file name in Folder() for a run of `levelName` now.
std::filesystem::path NewFilePath(const std::string& levelName);

// The run this process records from its first frame (main sets it up; a played-back run has none). A saved
// replay is the whole run so far, from the scene it started in, so it repeats exactly: a level reached from
// the main menu replays from the menu.
struct Session {
    Engine::ReplayRecorder* recorder = nullptr;
    std::uint64_t seed = 0;
    int screenWidth = 0, screenHeight = 0;
    nlohmann::ordered_json start; // DescribeStart of the first scene
};
void SetSession(std::optional<Session> session);
bool CanSaveSession();
// Writes the run so far to a new file in Folder(): its path, or empty (with a log line) when it could not.
std::filesystem::path SaveSession();

// The main menu's replay list asks for one to be played: the loop ends and the game plays it afresh.
void RequestPlay(const std::filesystem::path& path);
// The replay asked for (and forgets it), or empty.
std::filesystem::path TakePlayRequest();

} // namespace Orvane::Replays
