// The stress scene: 300 shipped turrets, each firing eight-bullet rings of the shipped enemy bullet, at a
// cadence chosen so that the live munitions settle at a target count. Per target it prints the live
// munitions, the median and 90th percentile simulation frame, the heap allocations per steady frame and
// the start-up time (scene built, start-up stages run, every pool filled).
//
//   stress_bench [--sizes 1000,5000,...] [--frames N] [--warmup FRAMES] [--render WxH] [--level INDEX]
//                [--draw-threads N] [--sdl-draw] [--sprites N,...]
//
// --render also draws every frame offscreen with the software renderer at that size and prints the median
// draw and the sprites drawn in the last frame. --draw-threads sets the threads that share the drawing
// (default: one per core, up to 8); --sdl-draw sends every sprite through SDL's own geometry path instead
// of drawing straight into the target's pixels, for a comparison. --sprites (with --render) draws only: that
// many shipped enemy bullets at their size in play, spread over the whole view and turning as they fly,
// and prints the median and 90th percentile draw per count, and the heap allocations per measured frame.
// --level plays a shipped scene of the build list instead (the autopilot flying), for a real level's frame:
// simulation and, with --render, drawing.
//
// instr/frame counts the user-space instructions of the measured frames (-1 where the kernel allows no
// counter): bench/count_instructions compares it against recorded figures.
//
// cpu_ms is the median simulation frame in processor time of the thread, which a busy machine disturbs
// less than the wall clock. The cost per munition is the median frame over the live count: flat from the
// smallest size to the largest means the simulation grows linearly.
#include "core/ProjectConstants.h"
#include "input/Autopilot.h"
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/base/Random.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/input/Input.h"
#include "platform/io/FileSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "AllocationCounter.h"

namespace {

constexpr int EnemyCount = 300;
constexpr int RingBullets = 8;
constexpr float BulletLifetime = 5; // the shipped enemy bullet's lifetime
constexpr float FieldHalf = 45;     // bullets (6 units/s) leave by lifetime, not through the field's edge

nlohmann::json ReadTemplate(const std::string& name) {
    std::ifstream in(std::string(ORVANE_DEFAULT_CONTENT) + "/templates/" + name + ".json");
    return nlohmann::json::parse(in);
}

// Object references ({"object": "Child/Path"}) inside `node`, rewritten as paths below `path`.
void PrefixReferences(nlohmann::json& node, const std::string& path) {
    if (node.is_array()) {
        for (auto& item : node)
            PrefixReferences(item, path);
        return;
    }
    if (!node.is_object()) return;
    for (auto& [key, value] : node.items()) {
        if (key == "object" && value.is_string())
            value = path + "/" + value.get<std::string>();
        else
            PrefixReferences(value, path);
    }
}

// The shipped turret, firing a ring instead of its pair, at the rate that keeps `target` munitions alive.
nlohmann::json RingTurret(const nlohmann::json& turret, const std::string& path, float x, float y, float rate,
                          float firstShotDelay) {
    nlohmann::json enemy = turret;
    const std::string name = path.substr(path.rfind('/') + 1);
    enemy["name"] = name;
    enemy["position"] = {x, y, 0};
    for (auto& child : enemy["children"])
        for (auto& component : child["components"])
            if (component["type"] == "WeaponMunitionEnemy") {
                auto& stage = component["stage"];
                stage["Rate"] = rate;
                stage["BulletsNumber"] = RingBullets;
                stage["ArcAngleSpread"] = 360.0f * (RingBullets - 1) / RingBullets;
                stage["MunitionTemplate"] = {{"template", "munitions/EnemyBullet"}};
            }
    for (auto& component : enemy["components"])
        if (component["type"] == "EnemyShooter") component["firstMunitionShotDelayTime"] = firstShotDelay;
    // References in a scene are paths from its roots: every object reference of the copy gets its path.
    PrefixReferences(enemy["components"], path);
    for (auto& child : enemy["children"])
        PrefixReferences(child, path);
    return enemy;
}

nlohmann::json Field(const char* name, const char* type) {
    return {{"name", name},
            {"components",
             {{{"type", type},
               {"fieldSource", "Input"},
               {"inputField", {-FieldHalf, -FieldHalf, 2 * FieldHalf, 2 * FieldHalf}}}}}};
}

float RateFor(int target) {
    return static_cast<float>(target) / (EnemyCount * RingBullets * BulletLifetime);
}

double Build(int target) {
    auto start = std::chrono::steady_clock::now();
    Engine::Application::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Random::Seed(7);
    Engine::Physics2D::LoadLayerMatrix();
    // The ship is not the subject: it stays alive under the fire.
    Engine::Physics2D::World().SetLayerCollision(Orvane::ProjectLayers::Player,
                                                 Orvane::ProjectLayers::EnemyMunition, false);
    const float rate = RateFor(target);
    nlohmann::json turret = ReadTemplate("enemies/Turret");
    nlohmann::json scene = nlohmann::json::parse(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "playerLives": 3,
          "playerComp": { "template": "ships/Arrow" }, "spawnYPositionRatio": 0.1 } ] },
      { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
      { "name": "Player Munition", "components": [ { "type": "MunitionPoolPlayer" } ] },
      { "name": "Enemy Munition", "components": [ { "type": "MunitionPoolEnemy" } ] },
      { "name": "Main Camera", "components": [ { "type": "Camera", "backgroundColor": "#000000" } ] } ] })");
    scene["objects"].push_back(Field("Play Field", "PlayField"));
    scene["objects"].push_back(Field("Despawning Field", "DespawningField"));
    scene["objects"].push_back(Field("Particle Destruction Field", "ParticleDestructionField"));
    // One copy under the enemy pool gets the ring's munition pooled.
    scene["objects"][1]["children"] =
        nlohmann::json::array({RingTurret(turret, "Adversaries/Indexed", 0, 60, rate, 0.1f)});
    constexpr int columns = 20;
    for (int i = 0; i < EnemyCount; ++i) {
        float x = -19.0f + 38.0f * static_cast<float>(i % columns) / (columns - 1);
        float y = -14.0f + 2.0f * static_cast<float>(i / columns);
        // First shots spread evenly over one period, so the live count stays level instead of pulsing.
        float phase = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        scene["objects"].push_back(
            RingTurret(turret, "Enemy " + std::to_string(i), x, y, rate, 0.1f + phase / rate));
    }
    // The camera is the default view (as a level's): the turrets' health bars follow their turrets
    // through it, and without one they would all sit at the canvas's corner.
    Engine::BuildScene(scene, "stress_bench.json");
    Engine::Application::RunFrame(1 / 60.f);
    // Built enemies came in while the level loaded; in play they arrive into a running level.
    for (const auto& root : Engine::World::ActiveScene().Roots())
        if (root->Name().rfind("Enemy ", 0) == 0) {
            root->SetActive(false);
            root->SetActive(true);
        }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// User-space instructions retired by this thread: a figure that the machine's other load cannot move.
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~InstructionCounter() {
        if (fd >= 0) close(fd);
    }
    bool Available() const { return fd >= 0; }
    void Start() {
        if (fd < 0) return;
        ioctl(fd, PERF_EVENT_IOC_RESET, 0);
        ioctl(fd, PERF_EVENT_IOC_ENABLE, 0);
    }
    long long Stop() {
        if (fd < 0) return -1;
        ioctl(fd, PERF_EVENT_IOC_DISABLE, 0);
        long long count = 0;
        return read(fd, &count, sizeof count) == sizeof count ? count : -1;
    }

private:
    int fd = -1;
};

std::size_t LiveMunitions() {
    std::size_t n = 0;
    for (Engine::Collider2D* c : Engine::ColliderRegistry::All())
        if (c->gameObject().Layer() == Orvane::ProjectLayers::EnemyMunition) ++n;
    return n;
}

// Times of the measured frames: simulation, and drawing when a window is open.
struct FrameTimes {
    // Wall-clock times, and the simulation's time on this thread's processor, which a loaded machine
    // moves less (it leaves out the time the thread waited for a core).
    std::vector<double> simulation, drawing, simulationCpu;
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    static double P90(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * 9 / 10)];
    }
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void RunMeasured(int frames, Engine::Window* window, FrameTimes& times) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames; ++i) {
        const double cpuStart = ThreadCpuMs();
        auto start = Clock::now();
        Engine::Application::RunFrame(1 / 60.f);
        auto simulated = Clock::now();
        times.simulationCpu.push_back(ThreadCpuMs() - cpuStart);
        times.simulation.push_back(std::chrono::duration<double, std::milli>(simulated - start).count());
        if (window) {
            window->Draw();
            times.drawing.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - simulated).count());
        }
    }
}

int SpritesDrawn(Engine::Window* window) {
    return window && window->GetRenderer() ? window->GetRenderer()->Stats().spritesDrawn : 0;
}

int PlayLevel(int index, int warmUp, int measured, Engine::Window* window) {
    Engine::Application::ResetWorld();
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Random::Seed(7);
    auto start = std::chrono::steady_clock::now();
    try {
        Engine::SceneManager::LoadBuildList();
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::SetWaitForBackgroundLoads(true);
        Engine::SceneManager::LoadSceneNow(index);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stress_bench: %s\n", e.what());
        return 2;
    }
    static Orvane::Autopilot pilot;
    Engine::Application::SetHooks({[] {
                                       Engine::Input& input = Engine::Input::Instance();
                                       input.BeginFeed();
                                       pilot.Feed(input);
                                       input.EndFeed(1 / 60.f);
                                   },
                                   {}});
    Engine::Application::RunFrame(1 / 60.f);
    double startup =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Warm-up frames draw too, so that what is made on a first draw is made before the measured frames.
    for (int i = 0; i < warmUp; ++i) {
        Engine::Application::RunFrame(1 / 60.f);
        if (window) window->Draw();
    }
    FrameTimes times;
    times.simulation.reserve(static_cast<std::size_t>(measured));
    times.drawing.reserve(static_cast<std::size_t>(measured));
    times.simulationCpu.reserve(static_cast<std::size_t>(measured));
    std::size_t before = BenchAllocations::count;
    RunMeasured(measured, window, times);
    double allocs = static_cast<double>(BenchAllocations::count - before) / measured;
    const double sim = FrameTimes::Median(times.simulation), draw = FrameTimes::Median(times.drawing);
    std::printf(
        "level %d: simulation median %.3f ms, p90 %.3f ms; draw median %.3f ms, p90 %.3f ms; frame %.3f "
        "ms; %.2f allocations per frame; start-up %.1f ms; %d sprites drawn\n",
        index, sim, FrameTimes::P90(times.simulation), draw, FrameTimes::P90(times.drawing), sim + draw,
        allocs, startup, SpritesDrawn(window));
    Engine::Application::SetHooks({});
    return 0;
}

// Bullets in view, drawn without a simulation: the cost of drawing many sprites, all of them on screen.
int DrawSprites(const std::vector<int>& counts, int warmUp, int measured, Engine::Window& window) {
    Engine::Render::Renderer* renderer = window.GetRenderer();
    Engine::Render::SpriteLibrary library(ORVANE_DEFAULT_CONTENT);
    const Engine::Render::Sprite* bullet = library.Load("sprites/enemy_bullet.json");
    if (!renderer || !bullet) {
        std::fprintf(stderr, "stress_bench: cannot draw the enemy bullet\n");
        return 2;
    }
    const int width = renderer->Width(), height = renderer->Height();
    Engine::Render::DrawList list;
    const Engine::Render::CameraGeometry camera(5, {0, 0}, width, height);
    const Engine::Rect view = camera.VisibleWorldRect();
    std::printf("%8s %10s %10s %8s %12s\n", "sprites", "draw_ms", "p90_ms", "drawn", "allocs/frame");
    for (int count : counts) {
        struct Flyer {
            Engine::Vector2 position, velocity;
        };
        std::vector<Flyer> flyers(static_cast<std::size_t>(count));
        std::uint32_t state = 7;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (Flyer& f : flyers) {
            f.position = {view.x + next() * view.width, view.y + next() * view.height};
            const float angle = next() * 6.2831853f;
            f.velocity = {std::cos(angle) * 0.1f, std::sin(angle) * 0.1f};
        }
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(measured));
        std::size_t allocationsBefore = 0;
        for (int frame = 0; frame < warmUp + measured; ++frame) {
            if (frame == warmUp) allocationsBefore = BenchAllocations::count;
            list.Clear();
            list.SetCamera(camera);
            list.SetBackground({0.04f, 0.05f, 0.09f, 1});
            for (Flyer& f : flyers) {
                f.position.x += f.velocity.x;
                f.position.y += f.velocity.y;
                // Wrap around the view, so every bullet stays on screen.
                if (f.position.x < view.x) f.position.x += view.width;
                if (f.position.x > view.xMax()) f.position.x -= view.width;
                if (f.position.y < view.y) f.position.y += view.height;
                if (f.position.y > view.yMax()) f.position.y -= view.height;
                Engine::Render::SpriteDraw d;
                d.sprite = bullet;
                d.position = f.position;
                d.rotation = std::atan2(f.velocity.y, f.velocity.x) * 57.29578f + static_cast<float>(frame);
                list.Add(d);
            }
            auto start = std::chrono::steady_clock::now();
            renderer->Render(list);
            renderer->Present();
            if (frame >= warmUp)
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
        }
        const double allocations =
            static_cast<double>(BenchAllocations::count - allocationsBefore) / static_cast<double>(measured);
        std::printf("%8d %10.3f %10.3f %8d %12.2f\n", count, FrameTimes::Median(times),
                    FrameTimes::P90(times), renderer->Stats().spritesDrawn, allocations);
        std::fflush(stdout);
    }
    return 0;
}

std::vector<int> ParseSizes(const char* text) {
    std::vector<int> sizes;
    std::string s(text);
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t comma = s.find(',', pos);
        sizes.push_back(std::atoi(s.substr(pos, comma - pos).c_str()));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return sizes;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes{1000, 5000, 10000, 20000, 50000};
    int measured = 120;
    int warmUpOverride = -1;
    int level = -1;
    int renderWidth = 0, renderHeight = 0;
    int drawThreads = 0;
    bool sdlDraw = false;
    std::vector<int> spriteCounts;
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--sdl-draw") {
            sdlDraw = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "stress_bench: %s wants a value\n", argv[i]);
            return 2;
        }
        if (flag == "--sprites")
            spriteCounts = ParseSizes(argv[i + 1]);
        else if (flag == "--draw-threads")
            drawThreads = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--sizes")
            sizes = ParseSizes(argv[i + 1]);
        else if (flag == "--frames")
            measured = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--warmup")
            warmUpOverride = std::max(0, std::atoi(argv[i + 1]));
        else if (flag == "--level")
            level = std::atoi(argv[i + 1]);
        else if (flag == "--render") {
            char x = 0;
            if (std::sscanf(argv[i + 1], "%d%c%d", &renderWidth, &x, &renderHeight) != 3 ||
                renderWidth <= 0 || renderHeight <= 0) {
                std::fprintf(stderr, "stress_bench: --render wants WIDTHxHEIGHT, not %s\n", argv[i + 1]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "stress_bench: unknown flag %s\n", argv[i]);
            return 2;
        }
    }
    Engine::Window window;
    Engine::Window* drawing = nullptr;
    if (renderWidth > 0) {
        Engine::Graphics::SetScreenSize(renderWidth, renderHeight);
        if (!window.OpenOffscreen(renderWidth, renderHeight)) {
            std::fprintf(stderr, "stress_bench: cannot open an offscreen target of %dx%d\n", renderWidth,
                         renderHeight);
            return 2;
        }
        drawing = &window;
        if (auto* sdl = dynamic_cast<Engine::Render::SdlRenderer*>(window.GetRenderer())) {
            sdl->SetDirectDrawing(!sdlDraw);
            if (drawThreads > 0) sdl->SetDrawThreads(drawThreads);
        }
    }
    if (!spriteCounts.empty()) {
        if (!drawing) {
            std::fprintf(stderr, "stress_bench: --sprites draws, so it wants --render WIDTHxHEIGHT\n");
            return 2;
        }
        return DrawSprites(spriteCounts, warmUpOverride >= 0 ? warmUpOverride : 10, measured, window);
    }
    if (level >= 0) return PlayLevel(level, warmUpOverride >= 0 ? warmUpOverride : 600, measured, drawing);
    std::printf("%8s %8s %10s %10s %12s %12s %11s %14s %10s %10s %12s %8s\n", "target", "live", "median_ms",
                "p90_ms", "us_per_1k", "allocs/frame", "startup_ms", "instr/frame", "draw_ms", "cpu_ms",
                "cpu_us_per_1k", "sprites");
    InstructionCounter instructions;
    for (int target : sizes) {
        double startup = Build(target);
        // Long enough for the rings to fill the field and the pools to reach their size.
        const int warmUp = warmUpOverride >= 0
                               ? warmUpOverride
                               : static_cast<int>((BulletLifetime + 1 / RateFor(target)) * 60) + 120;
        for (int i = 0; i < warmUp; ++i) {
            Engine::Application::RunFrame(1 / 60.f);
            if (drawing) drawing->Draw();
        }
        FrameTimes times;
        times.simulation.reserve(static_cast<std::size_t>(measured));
        times.drawing.reserve(static_cast<std::size_t>(measured));
        times.simulationCpu.reserve(static_cast<std::size_t>(measured));
        std::size_t live = 0;
        std::size_t before = BenchAllocations::count;
        instructions.Start();
        RunMeasured(measured, drawing, times);
        const long long counted = instructions.Stop();
        double allocs = static_cast<double>(BenchAllocations::count - before) / measured;
        live = LiveMunitions();
        const double median = FrameTimes::Median(times.simulation), p90 = FrameTimes::P90(times.simulation);
        const double cpu = FrameTimes::Median(times.simulationCpu);
        std::printf("%8d %8zu %10.3f %10.3f %12.2f %12.2f %11.1f %14lld %10.3f %10.3f %12.2f %8d\n", target,
                    live, median, p90, live ? median * 1e6 / static_cast<double>(live) : 0.0, allocs, startup,
                    counted >= 0 ? counted / measured : -1LL, FrameTimes::Median(times.drawing), cpu,
                    live ? cpu * 1e6 / static_cast<double>(live) : 0.0, SpritesDrawn(drawing));
        std::fflush(stdout);
    }
    return 0;
}
