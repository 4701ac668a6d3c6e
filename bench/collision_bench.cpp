// Bullets against ships: N small moving circles (player munitions, triggers) against M agents (boxes and
// circles, half of them moving), stepped at 60 Hz, in two variants: inside one big despawning-field
// trigger, as the game builds it, and without it, where each run checks its movers against the field's
// rectangle by hand each step, as a Box2D user would (one giant sensor overlapping every body is not how
// Box2D is meant to be used, and it degrades Box2D's tree). The same scene runs through our collision
// world and, when it is linked, through Box2D with every fixture a sensor.
//
// Before the Google Benchmark runs, main() steps both worlds from the same start and prints, per variant,
// the begin and end counts of each (they should agree closely: Box2D pads polygons by a small skin and
// does not sweep sensors, so a few contacts differ), the median step after the warm-up steps (Box2D
// settles its tree over its first steps; those are left out), the worst step, the first step, and the
// ratio of the two medians, plus how many allocations our steps made while warming up and afterwards.
#include "platform/physics/CollisionWorld.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>
#ifdef ORVANE_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

using namespace Engine;

// Every allocation in the program is counted, to show that a steady step allocates nothing.
#include "AllocationCounter.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr int FlipEverySteps = 30; // movers turn back so the scene stays inside the field for ever
constexpr int MunitionLayer = 26, AgentLayer = 27, FieldLayer = 21;

struct Item {
    Vector2 position, velocity;
    float rotation = 0;
    bool box = false;
    Vector2 size{};
    float radius = 0;
    int layer = 0;
};

struct Scene {
    std::vector<Item> items; // the field first (when there is one), then agents, then munitions
    float halfWidth = 0, halfHeight = 0;
};

// What a run without the field body does instead: counts the movers outside the field's rectangle.
template <class Position>
long CountOutside(const Scene& scene, std::size_t movers, Position position) {
    long outside = 0;
    for (std::size_t i = 0; i < movers; ++i) {
        Vector2 p = position(i);
        outside += static_cast<int>(std::fabs(p.x) > scene.halfWidth) |
                   static_cast<int>(std::fabs(p.y) > scene.halfHeight);
    }
    return outside;
}

Scene MakeScene(int munitions, int agents, bool withField = true) {
    Scene s;
    std::mt19937 rng(1234u + unsigned(munitions) * 7u + unsigned(agents));
    const float w = 64, h = 96, margin = 8;
    std::uniform_real_distribution<float> x(-w / 2 + margin, w / 2 - margin),
        y(-h / 2 + margin, h / 2 - margin);
    std::uniform_real_distribution<float> angle(0, 360), agentSpeed(0.5f, 2.0f), bulletSpeed(6, 15);
    s.halfWidth = w / 2;
    s.halfHeight = h / 2;
    Item field;
    field.box = true;
    field.size = {w, h};
    field.layer = FieldLayer;
    if (withField) s.items.push_back(field);
    for (int i = 0; i < agents; ++i) {
        Item a;
        a.position = {x(rng), y(rng)};
        a.rotation = angle(rng);
        a.box = i % 2 == 0;
        a.size = {0.8f, 0.8f};
        a.radius = 0.4f;
        a.layer = AgentLayer;
        if (i % 4 < 2) a.velocity = Vector2::FromAngle(angle(rng)) * agentSpeed(rng);
        s.items.push_back(a);
    }
    for (int i = 0; i < munitions; ++i) {
        Item m;
        m.position = {x(rng), y(rng)};
        m.radius = 0.1f;
        m.layer = MunitionLayer;
        m.velocity = Vector2::FromAngle(angle(rng)) * bulletSpeed(rng);
        s.items.push_back(m);
    }
    return s;
}

class OurRun {
public:
    explicit OurRun(const Scene& scene_, float cellSize = 0) : scene(scene_) {
        checkBounds = scene.items.empty() || scene.items.front().layer != FieldLayer;
        std::string error = world.Layers().LoadFile(std::string(ORVANE_DEFAULT_CONTENT) + "/physics.json");
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        if (cellSize > 0) world.SetCellSize(cellSize);
        world.Reserve(scene.items.size());
        for (const Item& it : scene.items) {
            BodyDef def;
            def.position = it.position;
            def.rotation = it.rotation;
            def.shape.type = it.box ? ShapeType::Box : ShapeType::Circle;
            def.shape.size = it.size;
            def.shape.radius = it.radius;
            def.isTrigger = true;
            def.layer = it.layer;
            def.velocity = it.velocity;
            def.type = it.velocity.IsZero() ? BodyType::Static : BodyType::Kinematic;
            BodyId id = world.CreateBody(def);
            if (def.type == BodyType::Kinematic) movers.push_back(id);
        }
    }
    void Step() {
        if (++steps % FlipEverySteps == 0)
            for (BodyId id : movers)
                world.SetVelocity(id, -world.GetVelocity(id));
        world.Step(Dt);
        if (checkBounds)
            outside += CountOutside(scene, movers.size(),
                                    [&](std::size_t i) { return world.GetPosition(movers[i]); });
        for (const ContactEvent& e : world.Events()) {
            if (!world.IsLive(e)) continue;
            if (e.type == ContactEventType::TriggerExit)
                ++ends;
            else
                ++begins;
        }
    }
    long begins = 0, ends = 0, outside = 0;

private:
    const Scene& scene;
    bool checkBounds = false;
    CollisionWorld world;
    std::vector<BodyId> movers;
    int steps = 0;
};

#ifdef ORVANE_HAVE_BOX2D
class Box2DRun : public b2ContactListener {
public:
    explicit Box2DRun(const Scene& scene_) : scene(scene_), world(b2Vec2(0, 0)) {
        checkBounds = scene.items.empty() || scene.items.front().layer != FieldLayer;
        world.SetAllowSleeping(false);
        world.SetContactListener(this);
        for (const Item& it : scene.items) {
            b2BodyDef bd;
            // Box2D only makes contacts when one body is dynamic: everything that moves or may be hit is.
            bd.type = it.layer == FieldLayer ? b2_staticBody : b2_dynamicBody;
            bd.position.Set(it.position.x, it.position.y);
            bd.angle = it.rotation * Deg2Rad;
            bd.linearVelocity.Set(it.velocity.x, it.velocity.y);
            bd.gravityScale = 0;
            b2Body* body = world.CreateBody(&bd);
            b2CircleShape circle;
            b2PolygonShape polygon;
            b2FixtureDef fd;
            if (it.box) {
                polygon.SetAsBox(it.size.x * 0.5f, it.size.y * 0.5f);
                fd.shape = &polygon;
            } else {
                circle.m_radius = it.radius;
                fd.shape = &circle;
            }
            fd.isSensor = true;
            fd.density = 1;
            // The game's matrix for these three layers, in Box2D's 16 category bits.
            const uint16 munition = 1, agent = 2, field = 4;
            fd.filter.categoryBits = it.layer == MunitionLayer ? munition
                                     : it.layer == AgentLayer  ? agent
                                                               : field;
            fd.filter.maskBits = it.layer == MunitionLayer ? (agent | field)
                                 : it.layer == AgentLayer  ? (munition | field)
                                                           : (munition | agent);
            body->CreateFixture(&fd);
            if (!it.velocity.IsZero()) movers.push_back(body);
        }
    }
    void Step() {
        if (++steps % FlipEverySteps == 0)
            for (b2Body* b : movers)
                b->SetLinearVelocity(-b->GetLinearVelocity());
        world.Step(Dt, 8, 3);
        if (checkBounds)
            outside += CountOutside(scene, movers.size(), [&](std::size_t i) {
                b2Vec2 p = movers[i]->GetPosition();
                return Vector2{p.x, p.y};
            });
    }
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    long begins = 0, ends = 0, outside = 0;

private:
    const Scene& scene;
    bool checkBounds = false;
    b2World world;
    std::vector<b2Body*> movers;
    int steps = 0;
};
#endif

// The first step, where every contact begins and the buffers grow, is reported apart from the others.
struct Timing {
    double firstMs = 0, meanMs = 0, worstMs = 0;
    double steadyMedianMs = 0;         // the median of the steps after the warm-up steps
    std::size_t warmUpAllocations = 0; // steps 2 to half-way, while buffers still grow to the peak load
    std::size_t steadyAllocations = 0; // the second half
};

template <class Run>
Timing TimeSteps(Run& run, int steps, int warmUpSteps) {
    using Clock = std::chrono::steady_clock;
    Timing t;
    double total = 0;
    std::vector<double> steady;
    steady.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        auto start = Clock::now();
        run.Step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (i >= warmUpSteps) steady.push_back(ms);
        if (i == 0) {
            t.firstMs = ms;
            t.warmUpAllocations = BenchAllocations::count;
            continue;
        }
        if (i == steps / 2) {
            t.warmUpAllocations = BenchAllocations::count - t.warmUpAllocations;
            t.steadyAllocations = BenchAllocations::count;
        }
        total += ms;
        t.worstMs = std::max(t.worstMs, ms);
    }
    t.meanMs = total / (steps - 1);
    t.steadyAllocations = BenchAllocations::count - t.steadyAllocations;
    if (!steady.empty()) {
        std::nth_element(steady.begin(), steady.begin() + steady.size() / 2, steady.end());
        t.steadyMedianMs = steady[steady.size() / 2];
    }
    return t;
}

const int Sizes[][2] = {{1000, 50}, {1000, 200}, {5000, 250}, {5000, 200}, {20000, 1000}, {20000, 200}};

void Compare() {
    std::printf("%5s %6s %5s %5s | %8s %8s %8s %8s %8s %7s | %8s %8s %8s %8s %8s | %6s\n", "field", "N", "M",
                "steps", "ours med", "worst", "first", "begins", "ends", "allocs", "box2d md", "worst",
                "first", "begins", "ends", "ratio");
    for (bool withField : {true, false}) {
        for (auto& size : Sizes) {
            Scene scene = MakeScene(size[0], size[1], withField);
            // Box2D needs about half a second per step at 20,000 bodies with the field: fewer steps there.
            const int steps = size[0] >= 20000 ? (withField ? 61 : 121) : 241;
            const int warmUp = steps / 3;
            OurRun ours(scene);
            Timing a = TimeSteps(ours, steps, warmUp);
            std::printf("%5s %6d %5d %5d | %8.3f %8.3f %8.3f %8ld %8ld %3zu/%zu", withField ? "yes" : "no",
                        size[0], size[1], steps - warmUp, a.steadyMedianMs, a.worstMs, a.firstMs, ours.begins,
                        ours.ends, a.warmUpAllocations, a.steadyAllocations);
#ifdef ORVANE_HAVE_BOX2D
            Box2DRun box2d(scene);
            Timing b = TimeSteps(box2d, steps, warmUp);
            std::printf(" | %8.3f %8.3f %8.1f %8ld %8ld | %6.1f\n", b.steadyMedianMs, b.worstMs, b.firstMs,
                        box2d.begins, box2d.ends, b.steadyMedianMs / a.steadyMedianMs);
#else
            std::printf(" | (Box2D not linked)\n");
#endif
            std::fflush(stdout);
        }
    }
    std::printf("ratio: Box2D's median step over ours, both after a third of the steps as warm-up.\n");
}

// Both worlds make every contact in their first steps; the timed loops measure the steps after those.
constexpr int WarmUpSteps = 3;

void BM_CollisionWorld(benchmark::State& state) {
    Scene scene = MakeScene(int(state.range(0)), int(state.range(1)));
    OurRun run(scene);
    for (int i = 0; i < WarmUpSteps; ++i)
        run.Step();
    for (auto _ : state)
        run.Step();
    state.counters["begins"] = double(run.begins);
}

void BM_CollisionWorldCellSize(benchmark::State& state) {
    Scene scene = MakeScene(20000, 1000);
    OurRun run(scene, float(state.range(0)) / 4.0f);
    for (int i = 0; i < WarmUpSteps; ++i)
        run.Step();
    for (auto _ : state)
        run.Step();
}

#ifdef ORVANE_HAVE_BOX2D
void BM_Box2D(benchmark::State& state) {
    Scene scene = MakeScene(int(state.range(0)), int(state.range(1)));
    Box2DRun run(scene);
    for (int i = 0; i < WarmUpSteps; ++i)
        run.Step();
    for (auto _ : state)
        run.Step();
    state.counters["begins"] = double(run.begins);
}
#endif

void SizeArgs(benchmark::internal::Benchmark* b) {
    for (auto& size : Sizes)
        b->Args({size[0], size[1]});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CollisionWorld)->Apply(SizeArgs);
// Cell side in quarters of a world unit: 0.5, 1, 2, 4, 8.
BENCHMARK(BM_CollisionWorldCellSize)->Arg(2)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);
#ifdef ORVANE_HAVE_BOX2D
BENCHMARK(BM_Box2D)->Apply(SizeArgs);
#endif

} // namespace

int main(int argc, char** argv) {
    // --no-compare skips the side-by-side table (Box2D's slow steps) when only the timings are wanted.
    bool compare = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--no-compare") continue;
        compare = false;
        std::rotate(argv + i, argv + i + 1, argv + argc);
        --argc;
        break;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (compare) Compare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
