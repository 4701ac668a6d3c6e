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
    stagedMethods.emplace_back(method, stageOrder);
    return true;
}

void Initializer::ReserveForPlay() {
    // Every pool is full now: each collider there is, active or waiting in a pool, may come into play at
    // once, so the collision world makes room for all of them (and their contacts) before the first frame.
    // Particle weapons move to the top level as they retire, so the scene's root list has room for each.
    struct Counts {
        std::size_t colliders = 0, weapons = 0, particleSystems = 0;
        std::array<std::size_t, 32> collidersOnLayer{};
        std::uint32_t particleTargets = 0; // the layers colliding particles hit
    } n;
    // One reference captured: the visitor fits in the std::function without a heap block.
    Engine::World::ForEachComponent(
        [&n](Engine::Component* c) {
            if (dynamic_cast<Engine::Collider2D*>(c)) {
                ++n.colliders;
                ++n.collidersOnLayer[static_cast<std::size_t>(c->gameObject().Layer()) & 31];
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
    std::size_t targetColliders = 0;
    for (std::size_t layer = 0; layer < n.collidersOnLayer.size(); ++layer)
        if (n.particleTargets & (1u << layer)) targetColliders += n.collidersOnLayer[layer];
    if (n.particleTargets != 0)
        Engine::ParticleSystem::ReserveCollisions(n.particleTargets, targetColliders + PlayHeadroom);
    // The player of shakes and flashes, with its overlay, exists before the first hit.
    Engine::FeedbackPlayer::Ensure();
    // A retiring particle weapon waits for its timed deactivation, as do effects timed to end.
    Engine::World::ReserveTimed(weapons + PlayHeadroom);
    // What play destroys outright (a pickup taken, an effect done) waits for the end of the frame.
    Engine::World::ReserveDestruction(PlayHeadroom);
    Engine::CollisionWorld& world = Engine::Physics2D::World();
    world.Reserve(std::max(colliders, world.BodyCount()) + PlayHeadroom);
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
    stagedMethods.clear();
    passDone = true;
    ReserveForPlay();
    Engine::GameObject::Destroy(&gameObject());
}

} // namespace Orvane
