#include "core/Initializer.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/fx/FeedbackEffects.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "weapons/WeaponParticle.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Initializer);

const char* StageName(StartupStage stage) {
    static constexpr const char* names[] = {"Preselection", "Creation", "Fields",       "Placement",
                                            "Systems",      "Links",    "Announcement", "Finish"};
    const auto i = static_cast<std::size_t>(stage);
    return i < std::size(names) ? names[i] : "Unknown";
}

namespace {
// What an emptied runner leaves for the next one. A held-back enemy copy's first wake in play registers with
// a new runner (the last one removed itself after its pass); with these, that costs no allocation. Never
// destroyed, as a runner may go during static destruction.
struct RunnerSpares {
    std::vector<StagedMethod> list;    // an empty stage list with room
    std::vector<StagedMethod> entries; // emptied stage entries, each with room for its methods
    RunnerSpares() { entries.reserve(std::size_t(StartupStage::Finish) + 1); }
};
RunnerSpares& runnerSpares() {
    static RunnerSpares* spares = new RunnerSpares;
    return *spares;
}
} // namespace

Initializer::Initializer() {
    RunnerSpares& spares = runnerSpares();
    stagedMethods.swap(spares.list);
    if (stagedMethods.capacity() == 0) stagedMethods.reserve(std::size_t(StartupStage::Finish) + 1);
}

Initializer::~Initializer() {
    EmptyStages();
    RunnerSpares& spares = runnerSpares();
    if (spares.list.capacity() < stagedMethods.capacity()) spares.list.swap(stagedMethods);
}

void Initializer::EmptyStages() {
    RunnerSpares& spares = runnerSpares();
    for (StagedMethod& entry : stagedMethods)
        if (spares.entries.size() < spares.entries.capacity()) {
            entry.OnStageCall.ClearKeepingRoom();
            spares.entries.push_back(std::move(entry));
        }
    stagedMethods.clear();
}

void Initializer::LogNeverRun(StartupStage stage) const {
    Engine::Log::Write(std::string("Initializer: a method registered for the start-up stage ") +
                       StageName(stage) + " after that stage ran will never run.");
}

bool Initializer::SubscribeToStage(const Action& method, StartupStage stage) {
    const int stageOrder = static_cast<int>(stage);
    if (passDone) LogNeverRun(stage);
    for (std::size_t i = 0; i < stagedMethods.size(); ++i)
        if (stagedMethods[i].StageOrder() == stageOrder) {
            if (!passDone && static_cast<std::ptrdiff_t>(i) <= passIndex) LogNeverRun(stage);
            stagedMethods[i].SubscribeToOnStageCall(method);
            return false;
        }
    RunnerSpares& spares = runnerSpares();
    if (spares.entries.empty()) {
        stagedMethods.emplace_back(method, stageOrder);
    } else {
        stagedMethods.push_back(std::move(spares.entries.back()));
        spares.entries.pop_back();
        stagedMethods.back().SetStageOrder(stageOrder);
        stagedMethods.back().SubscribeToOnStageCall(method);
    }
    return true;
}

void Initializer::ReserveForPlay() {
    // Every pool is full now: each collider there is, active or waiting in a pool, may come into play at
    // once, so the collision world makes room for all of them (and their contacts) before the first frame.
    // Particle weapons move to the top level as they retire, so the scene's root list has room for each.
    struct Counts {
        std::size_t colliders = 0, weapons = 0, particleSystems = 0;
        std::array<std::size_t, 32> collidersOnLayer{};
        // The grid cells that colliders without a body yet (held back in a pool) will cover, by layer.
        std::array<std::size_t, 32> cellsWithoutBodyOnLayer{};
        std::uint32_t particleTargets = 0; // the layers colliding particles hit
    } n;
    Engine::CollisionWorld& world = Engine::Physics2D::World();
    // Two references captured: the visitor fits in the std::function without a heap block.
    Engine::World::ForEachComponent(
        [&n, &world](Engine::Component* c) {
            if (auto* collider = dynamic_cast<Engine::Collider2D*>(c)) {
                const std::size_t layer = static_cast<std::size_t>(c->gameObject().Layer()) & 31;
                ++n.colliders;
                ++n.collidersOnLayer[layer];
                if (!world.IsValid(collider->Body()))
                    n.cellsWithoutBodyOnLayer[layer] +=
                        world.CellsCovered(collider->Shape(), c->transform().lossyScale().xy());
            }
            n.weapons += dynamic_cast<WeaponParticle*>(c) != nullptr;
            if (auto* system = dynamic_cast<Engine::ParticleSystem*>(c)) {
                ++n.particleSystems;
                if (system->collisionEnabled) n.particleTargets |= system->collisionMask;
            }
            return false;
        },
        true);
    const std::size_t colliders = n.colliders, weapons = n.weapons;
    Engine::ParticleSystem::ReserveEnabled(n.particleSystems + PlayHeadroom);
    // A copy held back in a pool has no body until its first spawn: the colliders are counted instead.
    // Their cells are worked out from their shapes, as their bodies will have them.
    std::size_t targetColliders = 0, cellsBeyond = PlayHeadroom * 4;
    for (std::size_t layer = 0; layer < n.collidersOnLayer.size(); ++layer)
        if (n.particleTargets & (1u << layer)) {
            targetColliders += n.collidersOnLayer[layer];
            cellsBeyond += n.cellsWithoutBodyOnLayer[layer];
        }
    if (n.particleTargets != 0)
        Engine::ParticleSystem::ReserveCollisions(n.particleTargets, targetColliders + PlayHeadroom,
                                                  cellsBeyond);
    // The player of shakes and flashes, with its overlay, exists before the first hit.
    Engine::FeedbackPlayer::Ensure();
    // A retiring particle weapon waits for its timed deactivation, as do effects timed to end.
    Engine::World::ReserveTimed(weapons + PlayHeadroom);
    // What play destroys outright (a pickup taken, an effect done) waits for the end of the frame.
    Engine::World::ReserveDestruction(PlayHeadroom);
    world.Reserve(std::max(colliders, world.BodyCount()) + PlayHeadroom);
    // Every collider may be enabled at once (a crowded moment of the infinite level comes near it).
    Engine::ColliderRegistry::Reserve(colliders + PlayHeadroom);
    // Most routines belong to what comes and goes in play (a munition's lifetime, an effect's end), and
    // nearly all of that has a collider.
    Engine::Routines::Reserve(std::min(colliders, MaxReservedRoutines) + PlayHeadroom);
    Engine::Scene& scene = Engine::World::ActiveScene();
    scene.ReserveRoots(scene.Roots().size() + weapons + PlayHeadroom);
}

void Initializer::Start() {
    std::sort(stagedMethods.begin(), stagedMethods.end(),
              [](const StagedMethod& a, const StagedMethod& b) { return a.CompareTo(&b) < 0; });
    // By index: a stage method may register into a later stage's entry while the walk goes on.
    for (std::size_t i = 0; i < stagedMethods.size(); ++i) {
        passIndex = static_cast<std::ptrdiff_t>(i);
        // Copy the list out of the entry: registrations into this very stage must not disturb its raise.
        ActionEvent calls = stagedMethods[i].OnStageCall;
        calls.Raise();
    }
    EmptyStages();
    passDone = true;
    ReserveForPlay();
    Engine::GameObject::Destroy(&gameObject());
}

} // namespace Orvane
