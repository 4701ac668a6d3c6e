// The orvane executable: parses the command line, loads the build list and the first scene, runs the loop
// and writes the report.
#include "agents/Boss.h"
#include "agents/Player.h"
#include "input/Autopilot.h"
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/Assets.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/GameWiring.h"
#include "spawning/FiniteSpawner.h"
#include "spawning/InfiniteSpawner.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
};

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

#ifdef __EMSCRIPTEN__
// What the page's test script reads of a running game: the report as it stands, and where an interface
// element is on the screen (pixels from the bottom-left), or "null".
const Options* webOptions = nullptr;
const std::uint64_t* webFrames = nullptr;
const std::vector<double>* webFrameMs = nullptr;
#endif

} // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* orvane_state() {
    static std::string text;
    if (!webOptions) return "null";
    text = BuildReport(*webOptions, *webFrames, *webFrameMs).dump();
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
    Orvane::WireGameHooks();
    Engine::Application::ResetWorld();
    Engine::Random::Seed(o.seed);
    Engine::AudioDevice::Open(o.headless); // silent (with one log line) when there is no device
    Engine::SceneManager::SetWaitForBackgroundLoads(o.headless);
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
    Engine::Application::SetHooks(
        {[&] {
             Engine::Input& input = Engine::Input::Instance();
             input.BeginFeed();
             window.PumpEvents(input);
             script.Play(static_cast<std::int64_t>(Engine::Time::frameCount()) - 1, input);
             if (o.autopilot) pilot.Feed(input);
             input.EndFeed(frameTime);
             Engine::AudioDevice::Update(frameTime);
         },
         desktop ? std::function<void()>([&] { window.Draw(); }) : std::function<void()>()});
    std::uint64_t frames = 0;
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    auto lastFrameStart = std::chrono::steady_clock::now();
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
        Engine::Application::RunFrame(frameTime);
        auto end = std::chrono::steady_clock::now();
        if (frameMs.size() < 1'000'000)
            frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        ++frames;
        return true;
    };
#ifdef __EMSCRIPTEN__
    webOptions = &o;
    webFrames = &frames;
    webFrameMs = &frameMs;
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
    if (!o.screenshot.empty()) {
        if (!desktop) window.Draw();
        if (!window.SaveScreenshot(o.screenshot)) {
            std::cerr << "orvane: cannot write the screenshot '" << o.screenshot << "'\n";
            screenshotFailed = true;
        }
    }
    window.Close();

    Engine::AudioDevice::Close();
    if (screenshotFailed) return 2;
    if (!o.report.empty() && !WriteReport(o.report, BuildReport(o, frames, frameMs))) {
        std::cerr << "orvane: cannot write the report to '" << o.report << "'\n";
        return 2;
    }
    return 0;
}
