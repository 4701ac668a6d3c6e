// The orvane executable: parses the command line, loads the build list and the first scene, runs the loop
// and writes the report.
#include "agents/Player.h"
#include "input/Autopilot.h"
#include "level/Level.h"
#include "level/Practice.h"
#include "platform/app/Application.h"
#include "platform/app/Log.h"
#include "platform/app/Random.h"
#include "platform/app/Replay.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Assets.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "shell/GameManager.h"
#include "shell/Replays.h"
#include "spawning/FiniteSpawner.h"
#include "spawning/InfiniteSpawner.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <unistd.h>

#ifndef ORVANE_DEFAULT_CONTENT
#define ORVANE_DEFAULT_CONTENT "content"
#endif

namespace {

struct Options {
    std::string scene;
    bool headless = false;
    long long frames = -1;
    double seconds = -1;
    std::uint64_t seed = 1;
    std::string report;
    std::string dataDir;
    std::string content;
    bool listScenes = false;
    bool autopilot = false;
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

nlohmann::ordered_json BuildReport(const Options&, std::uint64_t frames, const std::vector<double>& frameMs) {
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
    if (!frameMs.empty()) {
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : sorted)
            sum += v;
        r["frameTimeMs"] = {{"mean", sum / static_cast<double>(sorted.size())},
                            {"median", sorted[sorted.size() / 2]},
                            {"max", sorted.back()}};
    }
    r["logLines"] = Engine::Log::Lines();
    return r;
}

std::string LastLogLine() {
    const auto& lines = Engine::Log::Lines();
    return lines.empty() ? std::string("no reason given") : lines.back();
}

bool WriteReport(const std::string& target, const nlohmann::ordered_json& report) {
    std::string text = report.dump(2) + "\n";
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    o.content = ORVANE_DEFAULT_CONTENT;
    CLI::App app{"Orvane: a scrolling shoot-'em-up"};
    app.add_option("--scene", o.scene, "start in this scene (build index or name)");
    app.add_flag("--headless", o.headless,
                 "no window or audio device; fixed 60 Hz frames as fast as possible");
    auto* framesOpt =
        app.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", o.seconds, "stop after S seconds of game time")
        ->check(CLI::NonNegativeNumber)
        ->excludes(framesOpt);
    app.add_option("--seed", o.seed, "random seed");
    app.add_option("--report", o.report, "write a JSON summary at exit to FILE, or - for standard output");
    app.add_option("--data-dir", o.dataDir, "where the save folder lives");
    app.add_option("--content", o.content, "the content root");
    app.add_flag("--list-scenes", o.listScenes, "print the build list and exit");
    app.add_flag("--autopilot", o.autopilot, "a built-in pilot flies and fires");
    app.add_option("--input-script", o.inputScript, "timed input events for scripted runs");
    app.add_option("--screenshot", o.screenshot, "write a PNG of the last frame");
    app.add_option("--size", o.size,
                   "window (or headless picture) size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check([](const std::string& v) {
            int w = 0, h = 0;
            char x = 0;
            return std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w >= 64 &&
                           h >= 64 && w <= 16384 && h <= 16384
                       ? std::string()
                       : std::string("expected WIDTHxHEIGHT, as 540x960");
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
        try {
            int level = h.game.value("level", -1);
            if (level < 0 || level >= Engine::SceneManager::SceneCount()) {
                std::cerr << "orvane: the replay '" << o.replay << "' names no scene of this build list\n";
                return 2;
            }
            // A run saved in the game replays from the scene it started in (the main menu, say).
            o.scene = std::to_string(h.game.value("startScene", level));
            o.seed = h.seed;
            o.frames = h.frames;
            if (h.screenWidth >= 64 && h.screenHeight >= 64 && h.screenWidth <= 16384 &&
                h.screenHeight <= 16384 && o.size.empty())
                o.size = std::to_string(h.screenWidth) + "x" + std::to_string(h.screenHeight);
            replayShadowsPilot = h.game.value("autopilot", false);
            if (auto practice = h.game.find("practice"); practice != h.game.end() && practice->is_object()) {
                o.practiceWave = practice->value("wave", 1);
                o.invulnerable = practice->value("invulnerable", false);
                o.gameSpeed = practice->value("gameSpeed", 1.0f);
            }
        } catch (const nlohmann::json::exception&) {
            std::cerr << "orvane: the replay '" << o.replay
                      << "' is corrupt: a game field has the wrong type\n";
            return 2;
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
        char x = 0;
        std::sscanf(o.size.c_str(), "%d%c%d", &settings.width, &x, &settings.height);
        Engine::Graphics::SetScreenSize(settings.width, settings.height);
    }
    settings.fullscreen = o.fullscreen;
    settings.accelerated = !o.software;
    settings.fontPath = o.font;
    if (!o.headless) {
        if (!window.OpenDesktop(settings)) {
            std::cerr << "orvane: cannot open a window: " << LastLogLine() << " (try --headless)\n";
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

    Engine::Log::SetEcho(o.report.empty());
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
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    auto lastFrameStart = std::chrono::steady_clock::now();
    for (;;) {
        if (o.frames >= 0 && static_cast<long long>(frames) >= o.frames) break;
        if (o.seconds >= 0 && Engine::Time::time() >= o.seconds - 1e-9) break;
        if (o.headless && o.frames < 0 && o.seconds < 0) {
            if (Engine::Time::time() >= HeadlessSafetySeconds) break;
            if (Orvane::Level* level = Orvane::Level::Instance(); level && level->IsGameOver()) break;
            if (auto* spawner = Orvane::FiniteSpawner::Instance(); spawner && spawner->IsLevelComplete())
                break;
        }
        if (Engine::Application::QuitRequested() || window.CloseRequested()) break;
        auto start = std::chrono::steady_clock::now();
        if (desktop && frames > 0) frameTime = std::chrono::duration<float>(start - lastFrameStart).count();
        lastFrameStart = start;
        if (!o.replay.empty()) frameTime = replay.BeginFrame(fixedFrameTime);
        if (recorder.IsRecording()) frameTime = recorder.BeginFrame(frameTime, fixedFrameTime);
        Engine::Application::RunFrame(frameTime);
        if (!o.replay.empty()) replay.EndFrame();
        recorder.EndFrame();
        auto end = std::chrono::steady_clock::now();
        if (frameMs.size() < 1'000'000)
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        ++frames;
    }

    bool screenshotFailed = false;
    if (!o.screenshot.empty()) {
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
    if (screenshotFailed || recordFailed) return 2;
    if (std::filesystem::path chosen = Orvane::Replays::TakePlayRequest(); !chosen.empty()) {
        Relaunch(argv[0], o, {"--replay", chosen.string(), "--back-to-menu"});
        return 2;
    }
    if (o.backToMenu && !o.replay.empty() && !o.headless && !window.CloseRequested()) {
        Relaunch(argv[0], o, {});
        return 2;
    }
    if (!o.report.empty() && !WriteReport(o.report, BuildReport(o, frames, frameMs))) {
        std::cerr << "orvane: cannot write the report to '" << o.report << "'\n";
        return 2;
    }
    return 0;
}
