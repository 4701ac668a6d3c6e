// Particles against agents: 20,000 live particles of one particle system, each a small swept circle, flying
// through a field of 300 agents (circles and turned boxes) on the enemies' layer, stepped at 60 Hz. A
// particle that hits an agent dies and a fresh one is emitted in its place, so the count stays at 20,000
// and every step does the full work: ageing, motion, the batch of probes through the broadphase grid,
// deaths and emission.
//
// main() first runs the scene by hand and prints the median and worst step time, the hits per step and the
// allocations made by the steady steps (after a warm-up); then the Google Benchmark runs.
#include "platform/app/Application.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace Engine;

#include "AllocationCounter.h"

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr int AgentLayer = 27;
constexpr float W = 64, H = 96;

struct Bench {
    GameObject* emitter = nullptr;
    ParticleSystem* ps = nullptr;
    std::mt19937 rng{99};
    int target = 0;
    std::size_t hits = 0;

    void Build(int particles, int agents) {
        Application::ResetWorld();
        CollisionWorld& world = Physics2D::World();
        world.Reserve(std::size_t(agents) + 16);
        std::uniform_real_distribution<float> x(-W / 2, W / 2), y(-H / 2, H / 2), angle(0, 360);
        for (int i = 0; i < agents; ++i) {
            BodyDef def;
            def.position = {x(rng), y(rng)};
            def.rotation = angle(rng);
            def.layer = AgentLayer;
            def.isTrigger = false;
            if (i % 3 == 0) {
                def.shape.type = ShapeType::Box;
                def.shape.size = {1.2f, 0.8f};
            } else {
                def.shape.radius = 0.5f;
            }
            world.CreateBody(def);
        }
        emitter = GameObject::Create("Emitter");
        ps = emitter->AddComponent<ParticleSystem>();
        ps->maxParticles = particles;
        ps->emissionEnabled = false;
        ps->startLifetime = 2;
        ps->collisionEnabled = true;
        ps->collisionMask = LayerBit(AgentLayer);
        ps->rotationSpeed = 90;
        ps->sizeOverLifetime = LifetimeCurve{{0, 1}, {1, 0.5f}};
        target = particles;
        Refill();
    }
    // Tops the system up to its target with particles anywhere in the field, flying any way.
    void Refill() {
        std::uniform_real_distribution<float> x(-W / 2, W / 2), y(-H / 2, H / 2), angle(0, 360), speed(4, 16),
            life(0.5f, 2.5f);
        while (ps->Count() < target) {
            EmitParams p;
            p.position = {x(rng), y(rng)};
            p.velocity = Vector2::FromAngle(angle(rng)) * speed(rng);
            p.size = 0.12f;
            p.lifetime = life(rng); // short enough that the field stays evenly filled
            ps->Emit(p);
        }
    }
    // Particles that hit an agent or end their life are replaced by fresh ones inside the field.
    void Step() {
        ps->Simulate(Dt);
        hits += ps->LastCollisions().size();
        Refill();
    }
};

void BM_ParticleStep(benchmark::State& state) {
    Bench b;
    b.Build(int(state.range(0)), int(state.range(1)));
    for (int i = 0; i < 60; ++i)
        b.Step();
    const std::size_t before = BenchAllocations::count;
    std::size_t steps = 0;
    for (auto _ : state) {
        b.Step();
        ++steps;
    }
    state.counters["allocs/step"] =
        double(BenchAllocations::count - before) / double(std::max<std::size_t>(steps, 1));
    state.counters["particles"] = double(b.ps->Count());
}
BENCHMARK(BM_ParticleStep)
    ->Args({20000, 300})
    ->Args({5000, 300})
    ->Args({20000, 50})
    ->Unit(benchmark::kMicrosecond);

void Report() {
    Bench b;
    b.Build(20000, 300);
    for (int i = 0; i < 120; ++i)
        b.Step();
    std::vector<double> ms;
    ms.reserve(600);
    b.hits = 0;
    const std::size_t before = BenchAllocations::count;
    for (int i = 0; i < 600; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        b.Step();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const std::size_t allocations = BenchAllocations::count - before;
    std::sort(ms.begin(), ms.end());
    std::printf("particles: %d live, 300 agents, 600 steady steps\n", b.ps->Count());
    std::printf("step: median %.3f ms, 95th %.3f ms, worst %.3f ms; %.1f hits per step\n", ms[300], ms[570],
                ms.back(), double(b.hits) / 600.0);
    std::printf("allocations in the steady steps: %zu\n", allocations);
}

} // namespace

int main(int argc, char** argv) {
    Report();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
