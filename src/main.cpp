// The orvane executable: parses the command line, loads the build list and the first scene, runs the loop
// and writes the report.
#include "agents/Boss.h"
#include "agents/Player.h"
#include "input/Autopilot.h"
#include "level/Level.h"
#include "level/Practice.h"
#include "platform/app/Application.h"
#include "platform/app/Replay.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/GameWiring.h"
#include "shell/Replays.h"
#include "spawning/FiniteSpawner.h"
#include "spawning/InfiniteSpawner.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#elif defined(__GLIBC__)
#include <execinfo.h>
#endif

#ifndef ORVANE_DEFAULT_CONTENT
// Used when the build does not define its own path. Being relative, it is resolved against the
// working directory.
#define ORVANE_DEFAULT_CONTENT "content"
#endif

namespace {

// Taken while the program is set up, before main: the start of the start-up time.
const auto processStart = std::chrono::steady_clock::now();

// Every heap allocation of the program, for the report's allocations per frame.
std::atomic<std::uint64_t> allocations{0};

// Frames before this many count as warm-up: pools grow and scratch lists reach their size there.
constexpr std::uint64_t WarmUpFrames = 600;

// With ORVANE_ALLOC_TRACE=1 every heap allocation that allocationsPerFrame counts (in a frame after the
// warm-up) prints its frame and call stack to stderr (offsets into the executable: `addr2line -f -C -e
// orvane 0x...`), to find what allocates in a steady frame.
std::atomic<bool> traceAllocations{false};
std::atomic<std::uint64_t> tracedFrame{0};
const bool allocationTraceWanted = [] {
    const char* v = std::getenv("ORVANE_ALLOC_TRACE");
    return v && *v && std::strcmp(v, "0") != 0;
}();

void TraceAllocation(std::size_t size) {
#if defined(__GLIBC__) && !defined(__EMSCRIPTEN__)
    thread_local bool tracing = false; // backtrace may allocate the first time it runs
    if (tracing) return;
    tracing = true;
    void* stack[48];
    const int depth = backtrace(stack, 48);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "orvane: allocation of %zu bytes in frame %llu\n", size,
                                static_cast<unsigned long long>(tracedFrame.load(std::memory_order_relaxed)));
    if (n > 0) (void)!write(2, line, static_cast<std::size_t>(n));
    backtrace_symbols_fd(stack + 1, depth - 1, 2);
    tracing = false;
#else
    (void)size;
#endif
}

struct Options {
    std::string scene;
    bool headless = false;
    long long frames = -1;
    double seconds = -1;
    std::string framesText;
    std::string secondsText;
    std::uint64_t seed = 1;
    std::string report;
    std::string dataDir;
    std::string content;
    bool listScenes = false;
    bool autopilot = false;
    bool restartOnGameOver = false;
    std::string inputScript;
    std::string screenshot;
    std::string size;
    bool fullscreen = false;
    bool software = false;
    std::string font;
    std::string record;
    std::string replay;
    bool backToMenu = false;
    std::string padMappings;
    int practiceWave = 0;
    bool invulnerable = false;
    float gameSpeed = 0;
};

// Starts this program afresh with `arguments` (a replay chosen in the menu is played by a new run, so that
// it starts exactly as the recorded one did). Returns only when that fails.
void Relaunch(const char* argv0, const Options& o, std::vector<std::string> arguments) {
    auto carry = [&arguments](const char* flag, const std::string& value) {
        if (value.empty()) return;
        arguments.push_back(flag);
        arguments.push_back(value);
    };
    carry("--data-dir", o.dataDir);
    carry("--content", o.content);
    carry("--font", o.font);
    carry("--pad-mappings", o.padMappings);
    if (o.headless) arguments.push_back("--headless");
    if (o.fullscreen) arguments.push_back("--fullscreen");
    if (o.software) arguments.push_back("--software-renderer");
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || self.empty()) self = argv0;
    std::vector<char*> argv;
    argv.push_back(self.data());
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    ::execv(self.c_str(), argv.data());
    std::cerr << "orvane: cannot start the game again to play the replay: " << std::strerror(errno) << "\n";
}

// A headless run without --frames or --seconds ends at game over or level complete, or after this long.
constexpr double HeadlessSafetySeconds = 3600.0;

struct Measures {
    double startupMs = 0;
    std::uint64_t steadyFrames = 0;      // frames after the warm-up (all frames when the run is shorter)
    std::uint64_t steadyAllocations = 0; // heap allocations made during them
};

// Frame times of the whole run in fixed room: a histogram of 1 µs bins up to 50 ms gives the median to a
// microsecond however long the run, the sum and the maximum are exact, and one mean per minute of frames
// shows a trend (a soak run fails on one).
class FrameTimes {
public:
    static constexpr double BinMs = 0.001;
    static constexpr std::size_t Bins = 50'000;
    static constexpr std::uint64_t FramesPerMinute = 3600;

    FrameTimes() : bins(Bins + 1, 0) {
        perMinute.reserve(64);
        residentPerMinute.reserve(64);
    }

    void Add(double ms) {
        ++count;
        sum += ms;
        max = std::max(max, ms);
        const double bin = ms / BinMs;
        ++bins[bin >= static_cast<double>(Bins) ? Bins : static_cast<std::size_t>(std::max(bin, 0.0))];
        minuteSum += ms;
        if (++minuteFrames == FramesPerMinute) {
            perMinute.push_back(minuteSum / static_cast<double>(minuteFrames));
            residentPerMinute.push_back(ResidentKb());
            minuteSum = 0;
            minuteFrames = 0;
        }
    }
    bool Empty() const { return count == 0; }
    double Mean() const { return sum / static_cast<double>(count); }
    double Max() const { return max; }
    // The middle sample's bin (its upper half is the larger one when the count is even), at its centre.
    double Median() const {
        const std::uint64_t rank = count / 2;
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < bins.size(); ++i) {
            seen += bins[i];
            if (seen > rank) return i == Bins ? max : (static_cast<double>(i) + 0.5) * BinMs;
        }
        return max;
    }
    const std::vector<double>& PerMinute() const { return perMinute; }
    const std::vector<long long>& ResidentKbPerMinute() const { return residentPerMinute; }

private:
    // The process's resident memory in kB (0 where the system does not tell).
    static long long ResidentKb() {
        long long pages = 0, resident = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) resident = 0;
            std::fclose(statm);
        }
        return resident * (::sysconf(_SC_PAGESIZE) / 1024);
    }

    std::vector<long long> residentPerMinute;
    std::vector<std::uint32_t> bins;
    std::vector<double> perMinute;
    std::uint64_t count = 0;
    double sum = 0;
    double max = 0;
    double minuteSum = 0;
    std::uint64_t minuteFrames = 0;
};

nlohmann::ordered_json BuildReport(const Options& o, std::uint64_t frames, const FrameTimes& frameMs,
                                   const Measures& measures, int restarts) {
    using Engine::SceneManager::GetActiveScene;
    nlohmann::ordered_json r;
    r["scene"] = GetActiveScene().Name();
    r["buildIndex"] = GetActiveScene().BuildIndex();
    r["frames"] = frames;
    r["gameTime"] = Engine::Time::time();
    if (Orvane::Level* level = Orvane::Level::Instance()) {
        r["score"] = level->CurrentScore();
        r["coins"] = level->CurrentCoins();
        r["lives"] = level->PlayerLives();
        r["isPlayerAlive"] = level->IsPlayerAlive();
        r["isGameOver"] = level->IsGameOver();
        r["isFinishedLoading"] = Orvane::Level::IsFinishedLoading();
        r["enemiesDestroyed"] = Orvane::SpawnerBase::EnemiesDestroyed();
        r["pickupsCollected"] = Orvane::SpawnerBase::PickupsCollected();
        const Orvane::FiniteSpawner* finite = Orvane::FiniteSpawner::Instance();
        r["levelComplete"] = finite && finite->IsLevelComplete();
        r["bossesDefeated"] = Orvane::Boss::DefeatedCount();
        const Orvane::Boss* boss = Orvane::Boss::Current();
        r["bossPhase"] = boss ? boss->CurrentPhaseIndex() : -1;
        r["bossFightSeconds"] = Orvane::Boss::LastFightSeconds();
        if (const Orvane::InfiniteSpawner* infinite = Orvane::InfiniteSpawner::Instance())
            r["infiniteLevel"] = infinite->CurrentLevelIndex();
    }
    Orvane::GameManager* manager = Orvane::GameManager::Instance();
    r["accumulatedCoins"] = manager->AccumlatedCoins();
    if (Orvane::Level::Instance()) {
        auto status = static_cast<std::size_t>(manager->GetCurrentLevelStatus());
        r["levelStatus"] = EnumNames(Orvane::LevelStatus{})[status];
        r["highScore"] = manager->CurrentHighScore();
    }
    if (!frameMs.Empty()) {
        r["frameTimeMs"] = {{"mean", frameMs.Mean()}, {"median", frameMs.Median()}, {"max", frameMs.Max()}};
        r["frameTimeMsPerMinute"] = frameMs.PerMinute();
        r["residentKbPerMinute"] = frameMs.ResidentKbPerMinute();
    }
    r["startupMs"] = measures.startupMs;
    r["allocationsPerFrame"] = measures.steadyFrames ? static_cast<double>(measures.steadyAllocations) /
                                                           static_cast<double>(measures.steadyFrames)
                                                     : 0.0;
    if (o.restartOnGameOver) r["restarts"] = restarts;
    r["logLines"] = Engine::Log::Lines();
    return r;
}

// Gives the window errors in `main` a reason to print, since the calls that fail there return only
// a bool.
std::string LastLogLine() {
    const auto& lines = Engine::Log::Lines();
    return lines.empty() ? std::string("no reason given") : lines.back();
}

// A window that could not be made, when it was asked for or once its making in the background ended.
void ReportNoWindow() {
    std::cerr << "orvane: cannot open a window: " << LastLogLine() << " (try --headless)\n";
}

// True only when every byte reached the file: a full disk shows at the flush or the close, not the write.
bool WriteReport(const std::string& target, const nlohmann::ordered_json& report) {
    std::string text = report.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (target == "-")
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
    out.close();
    return !out.fail();
}

// A whole number of frames, all digits, within long long; anything else is refused, not clamped.
std::string ParseFrames(const std::string& text, long long& frames) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, frames);
    if (text.empty() || failure != std::errc() || stop != end || frames < 0)
        return "--frames: expected a whole number of frames from 0 to " +
               std::to_string(std::numeric_limits<long long>::max()) + ", got '" + text + "'";
    return "";
}

// Seconds of game time: a finite number from 0; NaN or infinity would never end the run.
std::string ParseSeconds(const std::string& text, double& seconds) {
    // strtod rather than from_chars: the web toolchain's library has no floating-point from_chars. The
    // program never changes the C locale, so the decimal point is '.'.
    char* stop = nullptr;
    errno = 0;
    seconds = text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
                  ? -1
                  : std::strtod(text.c_str(), &stop);
    if (text.empty() || errno == ERANGE || stop != text.c_str() + text.size() || !std::isfinite(seconds) ||
        seconds < 0)
        return "--seconds: expected a finite number of seconds from 0, got '" + text + "'";
    return "";
}

// "WIDTHxHEIGHT" and nothing after it.
bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    int consumed = 0;
    return std::sscanf(text.c_str(), "%d%c%d%n", &width, &x, &height, &consumed) == 3 &&
           static_cast<std::size_t>(consumed) == text.size() && (x == 'x' || x == 'X') && width >= 64 &&
           height >= 64 && width <= 16384 && height <= 16384 &&
           std::isdigit(static_cast<unsigned char>(text[0]));
}

// A text overlay on the main menu that tells the player why the game came back to it: a title and the
// error broken into short lines at spaces, near the top of the screen.
void ShowContentError(const std::string& error) {
    std::vector<std::string> lines{"Content error"};
    std::string line;
    for (std::size_t at = 0; at <= error.size();) {
        std::size_t space = std::min(error.find(' ', at), error.size());
        std::string word = error.substr(at, space - at);
        if (!line.empty() && line.size() + 1 + word.size() > 40) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = space + 1;
    }
    if (!line.empty()) lines.push_back(line);
    if (lines.size() > 7) {
        lines.resize(7);
        lines.back() += " ...";
    }
    nlohmann::json children = nlohmann::json::array();
    const double band = 0.04;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double top = 0.985 - band * static_cast<double>(i);
        nlohmann::json rect = {{"type", "UIRect"},
                               {"anchorMin", {0.02, top - band}},
                               {"anchorMax", {0.98, top}},
                               {"offsetMin", {0, 0}},
                               {"offsetMax", {0, 0}}};
        nlohmann::json text = {
            {"type", "Text"}, {"text", lines[i]}, {"fontSize", 32}, {"bold", i == 0}, {"color", "#ff7070"}};
        children.push_back({{"name", "Line " + std::to_string(i)}, {"components", {rect, text}}});
    }
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Content Error"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}}}};
    Engine::BuildScene(scene, "content error overlay");
}

#ifdef __EMSCRIPTEN__
// What the page's test script reads of a running game: the report as it stands, and where an interface
// element is on the screen (pixels from the bottom-left), or "null".
const Options* webOptions = nullptr;
const std::uint64_t* webFrames = nullptr;
const FrameTimes* webFrameMs = nullptr;
const Measures* webMeasures = nullptr;
#endif

} // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvane_state() {
    static std::string text;
    if (!webOptions) return "null";
    text = BuildReport(*webOptions, *webFrames, *webFrameMs, *webMeasures, 0).dump();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* orvane_screen_rect(const char* path) {
    static std::string text;
    Engine::GameObject* object = path ? Engine::SceneManager::GetActiveScene().Find(path) : nullptr;
    const Engine::UIRect* rect = object ? object->GetComponent<Engine::UIRect>() : nullptr;
    if (!rect || !object->activeInHierarchy()) return "null";
    Engine::Rect r = rect->ScreenRect();
    text = nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump();
    return text.c_str();
}
#endif

int main(int argc, char** argv) {
    Options o;
    o.content = ORVANE_DEFAULT_CONTENT;
    CLI::App app{"Orvane: a scrolling shoot-'em-up"};
    app.add_option("--scene", o.scene, "start in this scene (build index or name)");
    app.add_flag("--headless", o.headless,
                 "no window or audio device; fixed 60 Hz frames as fast as possible");
    auto* framesOpt = app.add_option("--frames", o.framesText, "stop after N frames");
    app.add_option("--seconds", o.secondsText, "stop after S seconds of game time")->excludes(framesOpt);
    app.add_option("--seed", o.seed, "random seed");
    app.add_option("--report", o.report, "write a JSON summary at exit to FILE, or - for standard output");
    app.add_option("--data-dir", o.dataDir, "where the save folder lives");
    app.add_option("--content", o.content, "the content root");
    app.add_flag("--list-scenes", o.listScenes, "print the build list and exit");
    app.add_flag("--autopilot", o.autopilot, "a built-in pilot flies and fires");
    app.add_flag("--restart-on-game-over", o.restartOnGameOver,
                 "start the level again at each game over, so a long run keeps playing (soak runs)");
    app.add_option("--input-script", o.inputScript, "timed input events for scripted runs");
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame");
    app.add_option("--size", o.size,
                   "window (or headless picture) size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            return ParseSize(v, w, h) ? std::string()
                                      : std::string("expected WIDTHxHEIGHT from 64 to 16384, as 540x960");
        });
    app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_flag("--software-renderer", o.software,
                 "draw with the software renderer even with a graphics card");
    app.add_option("--font", o.font, "a TrueType font file or folder to use instead of the system's DejaVu");
    auto* recordOpt = app.add_option("--record", o.record, "record the run's input into a replay FILE");
    app.add_option("--replay", o.replay,
                   "play a replay FILE back (its level, ship, settings, seed and input)")
        ->excludes(recordOpt)
        ->excludes(framesOpt)
        ->excludes("--seconds")
        ->excludes("--scene")
        ->excludes("--seed")
        ->excludes("--autopilot")
        ->excludes("--input-script");
    auto* practiceWaveOpt =
        app.add_option("--practice-wave", o.practiceWave, "practice: start the level at wave N (from 1)")
            ->check(CLI::PositiveNumber);
    auto* invulnerableOpt =
        app.add_flag("--invulnerable", o.invulnerable, "practice: the ship takes no damage");
    auto* gameSpeedOpt =
        app.add_option("--game-speed", o.gameSpeed, "practice: play at 0.5, 0.75 or 1 of the full speed")
            ->check([](const std::string& v) {
                char* end = nullptr;
                float f = std::strtof(v.c_str(), &end);
                return end && *end == '\0' && Orvane::Practice::IsAllowedSpeed(f)
                           ? std::string()
                           : std::string("expected 0.5, 0.75 or 1");
            });
    for (CLI::Option* practice : {practiceWaveOpt, invulnerableOpt, gameSpeedOpt})
        practice->excludes("--replay");
    app.add_option("--pad-mappings", o.padMappings,
                   "a game-controller database (gamecontrollerdb.txt) for pads; default: an installed one")
        ->check(CLI::ExistingFile);
    app.add_flag("--back-to-menu", o.backToMenu,
                 "after a --replay in a window, go on to the main menu (the menu's replay list uses it)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "orvane: " << e.what() << "\n";
        return 2;
    }
    if (std::string error = app.count("--frames") ? ParseFrames(o.framesText, o.frames) : "";
        !error.empty()) {
        std::cerr << "orvane: " << error << "\n";
        return 2;
    }
    if (std::string error = app.count("--seconds") ? ParseSeconds(o.secondsText, o.seconds) : "";
        !error.empty()) {
        std::cerr << "orvane: " << error << "\n";
        return 2;
    }
    // An empty path would silently mean "none" or, for the data folder, the real per-user one.
    for (const char* flag :
         {"--scene", "--report", "--data-dir", "--content", "--input-script", "--screenshot", "--font"}) {
        if (app.count(flag) == 0) continue;
        const std::string& value = app.get_option(flag)->as<std::string>();
        if (value.empty() || value.find('\0') != std::string::npos) {
            std::cerr << "orvane: " << flag << ": expected a "
                      << (std::string(flag) == "--scene" ? "scene" : "path") << ", got an empty one\n";
            return 2;
        }
    }

    if (!std::filesystem::is_directory(o.content)) {
        std::cerr << "orvane: the content folder '" << o.content << "' does not exist\n";
        return 2;
    }
    Engine::Content::SetRoot(o.content);
    if (!o.dataDir.empty()) Engine::DataFolder::SetOverride(o.dataDir);
    try {
        Engine::SceneManager::LoadBuildList();
    } catch (const Engine::ContentError& e) {
        std::cerr << "orvane: " << e.what() << "\n";
        return 2;
    }

    if (std::string error = Engine::Physics2D::LoadLayerMatrix(); !error.empty()) {
        std::cerr << "orvane: " << error << "\n";
        return 2;
    }

    if (o.listScenes) {
        for (int i = 0; i < Engine::SceneManager::SceneCount(); ++i)
            std::cout << i << "\t" << Engine::SceneManager::SceneName(i) << "\t"
                      << Engine::SceneManager::ScenePath(i) << "\n";
        return 0;
    }

    // A replay brings its own level, seed, size, ship and settings, and plays as many frames as were
    // recorded.
    Engine::ReplayPlayer replay;
    bool replayShadowsPilot = false;
    if (!o.replay.empty()) {
        std::string error;
        Engine::ReplayHeader expected = Orvane::Replays::NewHeader(0, 0, 0);
        if (!replay.Load(o.replay, expected.gameVersion, expected.contentHash, error)) {
            std::cerr << "orvane: " << error << "\n";
            return 2;
        }
        const Engine::ReplayHeader& h = replay.Header();
        auto wrongType = [&o] {
            std::cerr << "orvane: the replay '" << o.replay
                      << "' is corrupt: a game field has the wrong type\n";
            return 2;
        };
        try {
            int level = -1, startScene = -1, wave = 1;
            const auto practice = h.game.find("practice");
            const bool practised = practice != h.game.end() && practice->is_object();
            if (!Orvane::Replays::IntField(h.game, "level", -1, level) ||
                !Orvane::Replays::IntField(h.game, "startScene", level, startScene) ||
                (practised && !Orvane::Replays::IntField(*practice, "wave", 1, wave)))
                return wrongType();
            if (level < 0 || level >= Engine::SceneManager::SceneCount() || startScene < 0 ||
                startScene >= Engine::SceneManager::SceneCount()) {
                std::cerr << "orvane: the replay '" << o.replay << "' names no scene of this build list\n";
                return 2;
            }
            // A run saved in the game replays from the scene it started in (the main menu, say).
            o.scene = std::to_string(startScene);
            o.seed = h.seed;
            o.frames = h.frames;
            if (h.screenWidth >= 64 && h.screenHeight >= 64 && h.screenWidth <= 16384 &&
                h.screenHeight <= 16384 && o.size.empty())
                o.size = std::to_string(h.screenWidth) + "x" + std::to_string(h.screenHeight);
            replayShadowsPilot = h.game.value("autopilot", false);
            if (practised) {
                const double speed = practice->value("gameSpeed", 1.0);
                if (!(speed == 0.5 || speed == 0.75 || speed == 1.0) || wave < 1) return wrongType();
                o.practiceWave = wave;
                o.invulnerable = practice->value("invulnerable", false);
                o.gameSpeed = static_cast<float>(speed);
            }
        } catch (const nlohmann::json::exception&) {
            return wrongType();
        }
        Orvane::GameManager::SetRunOverride(Orvane::Replays::OverrideFor(h.game));
    }

    int startIndex = 0;
    if (!o.scene.empty()) {
        startIndex = Engine::SceneManager::FindScene(o.scene);
        if (startIndex < 0) {
            std::cerr << "orvane: there is no scene '" << o.scene
                      << "' in the build list (see --list-scenes)\n";
            return 2;
        }
    }
    if (Engine::SceneManager::SceneCount() == 0) {
        std::cerr << "orvane: the build list is empty\n";
        return 2;
    }

    Engine::InputScript script;
    if (!o.inputScript.empty()) {
        std::string error;
        if (!script.Load(o.inputScript, error)) {
            std::cerr << "orvane: " << error << "\n";
            return 2;
        }
    }

    // A window unless headless; headless runs draw (offscreen, software) only for a screenshot, once at
    // the end, since drawing every frame would cost more than the game itself.
    Engine::Window::SetPadMappingsFile(o.padMappings);
    Engine::Window window;
    Engine::Render::WindowSettings settings;
    if (!o.size.empty()) {
        ParseSize(o.size, settings.width, settings.height);
        Engine::Graphics::SetScreenSize(settings.width, settings.height);
    }
    settings.fullscreen = o.fullscreen;
    settings.accelerated = !o.software;
    settings.fontPath = o.font;
    if (!o.headless) {
        // Made while the first scene loads where the platform allows; the first frame's drawing waits for it.
        if (!window.BeginOpenDesktop(settings)) {
            ReportNoWindow();
            return 3;
        }
        if (!o.screenshot.empty()) window.KeepLastFrame(true);
    } else if (!o.screenshot.empty()) {
        if (!window.OpenOffscreen(Engine::Graphics::ScreenWidth(), Engine::Graphics::ScreenHeight(),
                                  o.font)) {
            std::cerr << "orvane: cannot create the offscreen target for the screenshot: " << LastLogLine()
                      << "\n";
            return 3;
        }
    }

    // Input is measured on the same screen the interface is laid out on: a window's or the picture's, and in
    // a headless run without a picture the --size one (540x960 by default), so that normalized positions in
    // an input script land where they do in any other run.
    Engine::Input::Instance().SetScreenSize(Engine::Graphics::ScreenWidth(),
                                            Engine::Graphics::ScreenHeight());

    // A run that never draws makes no rasters; one that draws makes them at load, never in a frame.
    Engine::Render::SpriteLibrary::DeferRasters(o.headless && o.screenshot.empty());
    // Synthesised sounds are kept between runs, so that a second start reads them instead.
    Engine::AudioClip::SetRecipeCache(Engine::DataFolder::CachePath());
    Engine::Render::SpriteLibrary::SetRasterCache(Engine::DataFolder::CachePath());
    Engine::Log::SetEcho(o.report.empty());
    Orvane::WireGameHooks();
    Engine::Application::ResetWorld();
    Engine::Random::Seed(o.seed);
    Engine::AudioDevice::Open(o.headless); // silent (with one log line) when there is no device
    Engine::SceneManager::SetWaitForBackgroundLoads(o.headless);
    if (o.practiceWave > 0 || o.invulnerable || o.gameSpeed > 0)
        Orvane::Practice::Begin(
            {std::max(1, o.practiceWave), o.invulnerable, o.gameSpeed > 0 ? o.gameSpeed : 1.0f});
    if (!o.replay.empty()) {
        // Each background load goes in on the frame it did in the recorded run.
        Engine::SceneManager::SetBackgroundLoadGate([&replay] { return replay.ActivatesSceneThisFrame(); });
        const auto& run = Orvane::GameManager::CurrentRunOverride();
        if (run && (!run->shipVertical.empty() || !run->shipHorizontal.empty()))
            Orvane::GameManager::Instance(); // holds the recorded ship before the level asks for one
    }
    try {
        Engine::SceneManager::LoadSceneNow(startIndex);
    } catch (const Engine::ContentError& e) {
        std::cerr << "orvane: " << e.what() << "\n";
        return 2;
    }

    // Headless frames are a fixed 1/60 s; a window's frames are as long as they really took (the loop
    // caps a slow one), so the game keeps its speed at any display rate.
    const float fixedFrameTime = 1.0f / 60.0f;
    float frameTime = fixedFrameTime;
    const bool desktop = window.IsDesktop();
    Orvane::Autopilot pilot;
    Engine::ReplayRecorder recorder;
    nlohmann::ordered_json recordedGame;
    Engine::Input ignoredDuringReplay; // a replay's window still closes, but plays only what was recorded
    const int recordedWidth = Engine::Input::Instance().ScreenWidth();
    const int recordedHeight = Engine::Input::Instance().ScreenHeight();
    // Every run but a played-back one is recorded, so the game-over and level-complete screens can save it;
    // --record writes it at the end.
    if (o.replay.empty()) {
        recordedGame = Orvane::Replays::DescribeStart(startIndex, o.autopilot);
        recorder.Start(Engine::Input::Instance());
        Orvane::Replays::SetSession(
            Orvane::Replays::Session{&recorder, o.seed, recordedWidth, recordedHeight, recordedGame});
    }
    Engine::Application::SetHooks(
        {[&] {
             Engine::Input& input = Engine::Input::Instance();
             input.BeginFeed();
             if (!o.replay.empty()) {
                 ignoredDuringReplay.BeginFeed();
                 window.PumpEvents(ignoredDuringReplay);
                 if (ignoredDuringReplay.GetKeyDown(Engine::Key::Escape)) Engine::Application::Quit();
                 replay.Feed(input);
                 // A recorded window resize lays the interface out again, as the window did; a playback
                 // window keeps its own size.
                 if (!window.IsOpen() &&
                     (input.ScreenWidth() != Engine::Graphics::ScreenWidth() ||
                      input.ScreenHeight() != Engine::Graphics::ScreenHeight()) &&
                     input.ScreenWidth() >= 64 && input.ScreenHeight() >= 64)
                     Engine::Graphics::SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
                 // The pilot's choices draw from the run's random source: it decides again, unheard.
                 if (replayShadowsPilot) pilot.Decide();
             } else {
                 window.PumpEvents(input);
                 script.Play(static_cast<std::int64_t>(Engine::Time::frameCount()) - 1, input);
                 if (o.autopilot) pilot.Feed(input);
             }
             input.EndFeed(frameTime);
             Engine::AudioDevice::Update(frameTime);
         },
         desktop ? std::function<void()>([&] { window.Draw(); }) : std::function<void()>()});
    std::uint64_t frames = 0;
    FrameTimes frameMs;
    Measures measures;
    std::uint64_t allAllocations = 0;
    auto lastFrameStart = std::chrono::steady_clock::now();
    int exitCode = 0;
    int restarts = 0;
    // A content error found after the first frame (a template built at a start-up stage, a pool filled,
    // a scene loaded from the menu): a headless run ends with it; a window goes back to the main menu
    // and shows it there. An error in the main menu itself ends the run too. Returns whether to go on.
    auto contentFailure = [&](const std::string& error) {
        const Orvane::GameManager* manager = Orvane::GameManager::Instance();
        const int menu = manager ? manager->MainMenuSceneIndex() : 0;
        if (o.headless || !desktop || Engine::SceneManager::GetActiveScene().BuildIndex() == menu) {
            std::cerr << "orvane: " << error << "\n";
            exitCode = 2;
            return false;
        }
        Engine::Log::Write("orvane: " + error);
        try {
            Engine::SceneManager::LoadSceneNow(menu);
            ShowContentError(error);
            return true;
        } catch (const Engine::ContentError& e) {
            std::cerr << "orvane: " << e.what() << "\n";
            exitCode = 2;
            return false;
        }
    };
    // One frame of the main loop; false when the run is over.
    auto frame = [&]() -> bool {
        if (o.frames >= 0 && static_cast<long long>(frames) >= o.frames) return false;
        if (o.seconds >= 0 && Engine::Time::time() >= o.seconds - 1e-9) return false;
        if (o.headless && o.frames < 0 && o.seconds < 0) {
            if (Engine::Time::time() >= HeadlessSafetySeconds) return false;
            if (Orvane::Level* level = Orvane::Level::Instance(); level && level->IsGameOver()) return false;
            if (auto* spawner = Orvane::FiniteSpawner::Instance(); spawner && spawner->IsLevelComplete())
                return false;
        }
        if (Engine::Application::QuitRequested() || window.CloseRequested()) return false;
        auto start = std::chrono::steady_clock::now();
        if (desktop && frames > 0) frameTime = std::chrono::duration<float>(start - lastFrameStart).count();
        lastFrameStart = start;
        tracedFrame.store(frames, std::memory_order_relaxed);
        traceAllocations.store(allocationTraceWanted && frames >= WarmUpFrames, std::memory_order_relaxed);
        const std::uint64_t allocationsBefore = allocations.load(std::memory_order_relaxed);
        std::optional<std::string> failure;
        if (!o.replay.empty()) frameTime = replay.BeginFrame(fixedFrameTime);
        if (recorder.IsRecording()) frameTime = recorder.BeginFrame(frameTime, fixedFrameTime);
        try {
            Engine::Application::RunFrame(frameTime);
        } catch (const Engine::ContentError& e) {
            failure = e.what();
        } catch (const nlohmann::json::exception& e) {
            failure = Engine::ContentError::Printable(e.what());
        }
        if (window.OpeningFailed()) {
            ReportNoWindow();
            exitCode = 3;
            return false;
        }
        if (!o.replay.empty()) replay.EndFrame();
        recorder.EndFrame();
        if (!failure) failure = Engine::SceneManager::TakeLoadFailure();
        auto end = std::chrono::steady_clock::now();
        const std::uint64_t made = allocations.load(std::memory_order_relaxed) - allocationsBefore;
        traceAllocations.store(false, std::memory_order_relaxed);
        allAllocations += made;
        if (frames >= WarmUpFrames) {
            measures.steadyAllocations += made;
            ++measures.steadyFrames;
        }
        if (frames == 0)
            measures.startupMs = std::chrono::duration<double, std::milli>(end - processStart).count();
        frameMs.Add(std::chrono::duration<double, std::milli>(end - start).count());
        ++frames;
        if (failure && !contentFailure(*failure)) return false;
        if (o.restartOnGameOver && !Engine::SceneManager::HasPendingLoads()) {
            if (Orvane::Level* level = Orvane::Level::Instance(); level && level->IsGameOver()) {
                Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().BuildIndex());
                ++restarts;
            }
        }
        return true;
    };
#ifdef __EMSCRIPTEN__
    webOptions = &o;
    webFrames = &frames;
    webFrameMs = &frameMs;
    webMeasures = &measures;
    // The browser owns the loop: a frame runs from its frame callback. main does not return (its stack
    // stays as it is), so the state above lives on; closing the page ends the game.
    static std::function<bool()> webFrame;
    webFrame = frame;
    emscripten_set_main_loop(
        [] {
            if (!webFrame()) emscripten_cancel_main_loop();
        },
        0, 1);
#else
    while (frame()) {
    }
#endif

    bool screenshotFailed = false;
    if (!o.screenshot.empty() && !window.OpeningFailed()) {
        if (!desktop) window.Draw();
        if (!window.SaveScreenshot(o.screenshot)) {
            std::cerr << "orvane: cannot write the screenshot '" << o.screenshot << "'\n";
            screenshotFailed = true;
        }
    }
    window.Close();

    bool recordFailed = false;
    Orvane::Replays::SetSession(std::nullopt);
    if (recorder.IsRecording() && o.record.empty()) recorder.Stop();
    if (recorder.IsRecording()) {
        recorder.Stop();
        Orvane::Replays::DescribeEnd(recordedGame);
        Engine::ReplayHeader header = Orvane::Replays::NewHeader(o.seed, recordedWidth, recordedHeight);
        header.game = recordedGame;
        std::string error;
        if (!recorder.Save(o.record, header, error)) {
            std::cerr << "orvane: " << error << "\n";
            recordFailed = true;
        }
    }

    Engine::AudioDevice::Close();
    if (exitCode != 0) return exitCode;
    if (screenshotFailed || recordFailed) return 2;
    if (std::filesystem::path chosen = Orvane::Replays::TakePlayRequest(); !chosen.empty()) {
        Relaunch(argv[0], o, {"--replay", chosen.string(), "--back-to-menu"});
        return 2;
    }
    if (o.backToMenu && !o.replay.empty() && !o.headless && !window.CloseRequested()) {
        Relaunch(argv[0], o, {});
        return 2;
    }
    if (measures.steadyFrames == 0) { // a short run: all of it counts
        measures.steadyFrames = frames;
        measures.steadyAllocations = allAllocations;
    }
    if (!o.report.empty() && !WriteReport(o.report, BuildReport(o, frames, frameMs, measures, restarts))) {
        std::cerr << "orvane: cannot write the report to '" << o.report << "'\n";
        return 2;
    }
    return 0;
}

// Counting replacements of the global allocator (the report's allocations per frame). Never inlined, so
// that tools which replace the allocator themselves (valgrind) see every new meet its own delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#if defined(__clang__)
#define ORVANE_NEVER_INLINED [[gnu::noinline]]
#else
#define ORVANE_NEVER_INLINED [[gnu::noipa]]
#endif
ORVANE_NEVER_INLINED void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (traceAllocations.load(std::memory_order_relaxed)) TraceAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
ORVANE_NEVER_INLINED void* operator new[](std::size_t size) {
    return ::operator new(size);
}
ORVANE_NEVER_INLINED void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (traceAllocations.load(std::memory_order_relaxed)) TraceAllocation(size);
    return std::malloc(size ? size : 1);
}
ORVANE_NEVER_INLINED void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
ORVANE_NEVER_INLINED void operator delete(void* p) noexcept {
    std::free(p);
}
ORVANE_NEVER_INLINED void operator delete[](void* p) noexcept {
    std::free(p);
}
ORVANE_NEVER_INLINED void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
ORVANE_NEVER_INLINED void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
