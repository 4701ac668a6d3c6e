/*
 * Turns a run into the JSON that a replay header carries, and reads such headers back for the
 * menu's list and for playback. DescribeStart captures the settings at the start; SaveSession
 * copies that, puts in the scene reached, lets DescribeEnd add the outcome and writes the file
 * through the session's recorder. List reads the saved headers and marks those that match this
 * version and content. The session and the play request are process-wide state: SetSession must
 * come before SaveSession can save, and a request waits until TakePlayRequest collects it.
 */
#include "shell/Replays.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "level/Practice.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "shell/ControlsRecord.h"
#include "spawning/FiniteSpawner.h"
#include "spawning/InfiniteSpawner.h"
#include "spawning/SpawnerBase.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

#ifndef ORVANE_VERSION
#define ORVANE_VERSION "0"
#endif

namespace Orvane::Replays {
namespace {

constexpr const char* InputMethodNames[] = {"Controls", "Pointer"};

// Formats the present time in UTC, to match the Z in DescribeEnd's date. The text must fit the 64
// bytes, terminator included, since strftime otherwise leaves the buffer's content unspecified;
// the two formats used here give 20 and 15 characters.
std::string Now(const char* format) {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[64];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

// "ships/Arrow" -> "Arrow".
std::string ShipName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string GameVersion() {
    return ORVANE_VERSION;
}

std::filesystem::path Folder() {
    return Engine::DataFolder::Path() / "Replays";
}

// Works without a GameManager too: the ship paths are then empty strings, the settings are the
// defaults and progress is null, which OverrideFor skips because it is not an object.
nlohmann::ordered_json DescribeStart(int buildIndex, bool autopilot) {
    nlohmann::ordered_json g;
    g["level"] = buildIndex;
    g["levelName"] = Engine::SceneManager::SceneName(buildIndex);
    const GameManager* manager = GameManager::IsInitialized() ? GameManager::Instance() : nullptr;
    const Engine::PrefabRef* vertical = manager ? &manager->PlayerVertical() : nullptr;
    const Engine::PrefabRef* horizontal = manager ? &manager->PlayerHorizontal() : nullptr;
    g["shipVertical"] = vertical && *vertical ? (*vertical)->path : std::string();
    g["shipHorizontal"] = horizontal && *horizontal ? (*horizontal)->path : std::string();
    std::string ship = g["shipVertical"].get<std::string>();
    if (ship.empty()) ship = g["shipHorizontal"].get<std::string>();
    if (ship.empty()) {
        // The level flies its own ship: name it as the level's player object is named.
        const Level* level = Level::Instance();
        const Player* player = level ? level->PlayerComp() : nullptr;
        ship = player ? player->gameObject().Name() : std::string("the level's own");
    }
    // The placeholder "the level's own" has no slash, so ShipName leaves it whole and DescribeEnd
    // can still recognise it by comparison.
    g["ship"] = ShipName(ship);
    GameSettings settings = manager ? manager->CurrentGameSettings() : GameSettings{};
    g["difficulty"] = settings.DifficultyLevel;
    g["autoFire"] = settings.IsAutoFiring;
    int method = static_cast<int>(settings.CurrentInputMehtod);
    g["inputMethod"] = method >= 0 && method < 2 ? InputMethodNames[method] : "Controls";
    g["autopilot"] = autopilot;
    if (const auto& practice = Practice::Current())
        g["practice"] = {{"wave", practice->wave},
                         {"invulnerable", practice->invulnerable},
                         {"gameSpeed", practice->gameSpeed}};
    g["progress"] = manager ? manager->CurrentSaveInfo().ToJson() : nlohmann::ordered_json();
    ControlsRecord controls;
    controls.bindings = Engine::Input::Instance().Bindings();
    g["controls"] = controls.ToJson();
    return g;
}

void DescribeEnd(nlohmann::ordered_json& g) {
    const Level* level = Level::Instance();
    // DescribeStart leaves the placeholder when there is no level or player to ask; if a player
    // exists by now, it gives the name. The text must stay identical in both functions.
    if (g.value("ship", std::string()) == "the level's own" && level && level->PlayerComp())
        g["ship"] = ShipName(level->PlayerComp()->gameObject().Name());
    g["score"] = level ? level->CurrentScore() : 0;
    g["coins"] = level ? level->CurrentCoins() : 0;
    g["enemiesDestroyed"] = SpawnerBase::EnemiesDestroyed();
    const FiniteSpawner* finite = FiniteSpawner::Instance();
    g["levelComplete"] = finite && finite->IsLevelComplete();
    g["isGameOver"] = level && level->IsGameOver();
    if (const InfiniteSpawner* infinite = InfiniteSpawner::Instance())
        g["infiniteLevel"] = infinite->CurrentLevelIndex();
    g["date"] = Now("%Y-%m-%dT%H:%M:%SZ");
}

// A field that is missing or of another JSON type is skipped, so the override keeps its own
// default for it. saveNothing is set whatever the header holds.
GameManager::RunOverride OverrideFor(const nlohmann::ordered_json& g) {
    GameManager::RunOverride o;
    o.saveNothing = true;
    if (auto it = g.find("difficulty"); it != g.end() && it->is_number_integer())
        o.difficultyLevel = it->get<int>();
    if (auto it = g.find("autoFire"); it != g.end() && it->is_boolean()) o.autoFire = it->get<bool>();
    if (auto it = g.find("inputMethod"); it != g.end() && it->is_string())
        o.inputMethod = it->get<std::string>() == "Pointer" ? InputMethod::Pointer : InputMethod::Controls;
    if (auto it = g.find("shipVertical"); it != g.end() && it->is_string())
        o.shipVertical = it->get<std::string>();
    if (auto it = g.find("shipHorizontal"); it != g.end() && it->is_string())
        o.shipHorizontal = it->get<std::string>();
    if (auto it = g.find("progress"); it != g.end() && it->is_object()) o.progress = *it;
    if (auto it = g.find("controls"); it != g.end() && it->is_object()) o.controls = *it;
    return o;
}

bool IntField(const nlohmann::ordered_json& game, const char* key, int fallback, int& out) {
    auto it = game.find(key);
    if (it == game.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_number_integer()) return false;
    // nlohmann counts unsigned numbers as integers too, so they are checked in their own type
    // first: 3000000000 exceeds 2147483647 and is refused, while 18446744073709551615 read as a
    // signed 64-bit value would turn into -1 and pass.
    if (it->is_number_unsigned()) {
        const std::uint64_t v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    const std::int64_t v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

Engine::ReplayHeader NewHeader(std::uint64_t seed, int screenWidth, int screenHeight) {
    static std::string cachedRoot, cachedHash;
    // The content hash is kept for the whole process and worked out again only when the content
    // root changes, so that repeated saves and listings do not hash the content anew.
    if (cachedRoot != Engine::Content::Root() || cachedHash.empty()) {
        cachedRoot = Engine::Content::Root();
        cachedHash = Engine::ContentHash(cachedRoot);
    }
    Engine::ReplayHeader h;
    h.gameVersion = GameVersion();
    h.contentHash = cachedHash;
    h.seed = seed;
    h.screenWidth = screenWidth;
    h.screenHeight = screenHeight;
    return h;
}

std::vector<Entry> List() {
    std::vector<Entry> entries;
    std::optional<Engine::ReplayHeader> expected; // hashing the content only once there is a replay
    std::error_code ec;
    // With the error_code overload a missing folder gives the end iterator instead of an
    // exception, so a game with no replays yet gets an empty list.
    for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".replay") continue;
        Engine::ReplayHeader h;
        std::string error;
        if (!Engine::ReadReplayHeader(it->path(), h, error)) continue;
        Entry e;
        e.path = it->path();
        // A header edited into the wrong types is not listed.
        if (!IntField(h.game, "level", -1, e.buildIndex) || !IntField(h.game, "score", 0, e.score)) continue;
        // value() uses its default only for an absent key; a key holding another type throws, and
        // then that one file is skipped instead of the whole list failing.
        try {
            e.level = h.game.value("levelName", std::string("?"));
            e.ship = h.game.value("ship", std::string("?"));
            e.date = h.game.value("date", std::string());
        } catch (const nlohmann::json::exception&) {
            continue;
        }
        if (!expected) expected = NewHeader(0, 0, 0);
        e.playable = h.formatVersion == Engine::ReplayHeader::CurrentFormatVersion &&
                     h.gameVersion == expected->gameVersion && h.contentHash == expected->contentHash;
        entries.push_back(std::move(e));
    }
    // The dates are written year first and with fixed widths, so comparing the text compares the
    // time. An entry without a date holds an empty string and sorts last; the path settles equal
    // dates.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.date != b.date ? a.date > b.date : a.path > b.path;
    });
    return entries;
}

// "Level 1" becomes "Level_1" followed by the UTC time. When that name is taken, as by a second
// save within the same second, "-2", "-3" and so on are tried. The name is checked but not
// reserved.
std::filesystem::path NewFilePath(const std::string& levelName) {
    std::string safe;
    for (char c : levelName)
        safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (safe.empty()) safe = "Level";
    std::string stem = safe + "-" + Now("%Y%m%d-%H%M%S");
    std::filesystem::path path = Folder() / (stem + ".replay");
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = Folder() / (stem + "-" + std::to_string(n) + ".replay");
    return path;
}

namespace {
// The session's recorder is a raw pointer that nothing here deletes, so it must stay alive until
// SetSession replaces the session or clears it with an empty optional.
std::optional<Session> session;
}

void SetSession(std::optional<Session> s) {
    session = std::move(s);
}

bool CanSaveSession() {
    return session && session->recorder && session->recorder->IsRecording();
}

std::filesystem::path SaveSession() {
    if (!CanSaveSession()) {
        Engine::Log::Write("Replays: nothing is being recorded; no replay was saved.");
        return {};
    }
    nlohmann::ordered_json game = session->start;
    const int current = Engine::SceneManager::GetActiveScene().BuildIndex();
    // startScene keeps the scene the recording began in, because level is overwritten next with
    // the scene that is active now. A run begun in the menu is therefore listed under the level it
    // reached.
    game["startScene"] = session->start.value("level", 0);
    game["level"] = current;
    game["levelName"] = Engine::SceneManager::SceneName(current);
    if (const GameManager* manager = GameManager::IsInitialized() ? GameManager::Instance() : nullptr) {
        const Engine::PrefabRef& flown =
            manager->PlayerVertical() ? manager->PlayerVertical() : manager->PlayerHorizontal();
        game["ship"] = flown ? ShipName(flown->path) : std::string("the level's own");
    }
    // Must follow the ship assignment above, since DescribeEnd puts in the player's name only
    // where the placeholder stands.
    DescribeEnd(game);
    Engine::ReplayHeader header = NewHeader(session->seed, session->screenWidth, session->screenHeight);
    header.game = std::move(game);
    std::filesystem::path path = NewFilePath(header.game.value("levelName", std::string("Level")));
    std::string error;
    if (!session->recorder->Save(path, header, error)) {
        Engine::Log::Write("Replays: " + error);
        return {};
    }
    Engine::Log::Write("Replays: saved the replay " + path.string());
    return path;
}

namespace {
std::filesystem::path requested;
}

void RequestPlay(const std::filesystem::path& path) {
    // Stored before Quit, so that the path is already there for TakePlayRequest when the loop has
    // ended.
    requested = path;
    Engine::Application::Quit();
}

std::filesystem::path TakePlayRequest() {
    return std::exchange(requested, {});
}

} // namespace Orvane::Replays
