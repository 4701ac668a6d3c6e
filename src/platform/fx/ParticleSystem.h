// One emitter and its particles. Particles are rows of parallel arrays (position, velocity, age, size,
// rotation, colour, trail), never objects: emitting writes the next row, a death moves the last row into
// the hole, so the live particles are always the first `Count()` rows and a step walks them in order.
//
// Particles live in world space: once emitted they no longer follow the emitter, so the emitter's object
// may move, turn or be handed to another parent without disturbing them. With `followObject` they are
// carried along by the object's motion instead (an explosion on the scrolling ground). A disabled system
// keeps its particles (frozen, undrawn) and goes on from where it was when enabled again.
//
// Emission is by hand (`Emit`) or by the system's own settings: a rate per second and bursts, from a
// disc around the object, within an arc around the object's up direction.
//
// Collisions: each step every live particle is swept from where it was to where it moves, as a circle,
// against the bodies of the collision world on the chosen layers, filed once per step in the world's
// own broadphase grid. A particle dies at its first hit; the hits of one step are reported grouped by
// the object they touched, once per object, with every collision of that step.
//
// What it does not do: no local simulation space, no sub-emitters, no sorting of particles by depth.
#pragma once
#include "platform/fx/LifetimeCurve.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ProbeQuery.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace Engine {

namespace Render {
class DrawList;
}
class Collider2D;

struct ParticleCollision {
    BodyId body;
    Collider2D* collider = nullptr;
    Vector2 intersection{}; // on the body's surface
    Vector2 normal{1, 0};   // the body's outward normal there
    Vector2 velocity{};     // the particle's velocity when it hit
};

// One hand-emitted particle. Left at their defaults, size, lifetime and rotation come from the system.
struct EmitParams {
    Vector2 position{};
    Vector2 velocity{};
    float size = 0;                                           // > 0 to set it
    float lifetime = 0;                                       // > 0 to set it
    float rotation = std::numeric_limits<float>::quiet_NaN(); // degrees, counter-clockwise; NaN: default
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    static constexpr int TrailPoints = 8;
    using CollisionHandler = std::function<void(GameObject& hit, std::span<const ParticleCollision> hits)>;

    ParticleSystem();
    ~ParticleSystem() override;
    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- settings (designer-set) ----
    int maxParticles = 256;
    float startLifetime = 1;
    float lifetimeVariation = 0; // fraction, both ways
    float startSpeed = 5;
    float speedVariation = 0;
    float startSize = 0.2f;
    float sizeVariation = 0;
    float startRotation = 0; // degrees
    bool randomStartRotation = false;
    float rotationSpeed = 0; // degrees per second
    Color startColor = Color::White();
    float gravity = 0; // world units per second squared, pulling towards -y
    float drag = 0;    // fraction of speed lost per second

    bool emissionEnabled = true;
    bool clearOnEnable = false; // pooled effects start afresh each time they are shown
    bool followObject = false;  // live particles are carried along by the object's motion (ground effects)
    float rateOverTime = 0;     // particles per second while enabled
    int burstCount = 0;         // particles emitted each time the system is enabled
    float burstInterval = 0;    // > 0: the burst repeats this often
    float shapeRadius = 0;      // emission disc around the object
    float shapeArc = 360;       // degrees around the object's up direction

    LifetimeCurve sizeOverLifetime;      // multiplies the start size; none: 1
    LifetimeCurve rotationOverLifetime;  // multiplies the spin; none: 1
    LifetimeGradient colorOverLifetime;  // multiplies the start colour; none: white
    LifetimeCurve velocityOverLifetimeX; // sideways speed, along the system's own x axis; none: 0
    float velocityOverLifetimeXScale = 1;

    bool trailsEnabled = false;
    float trailTime = 0.2f; // seconds of path a trail shows
    float trailWidth = 0.1f;
    LifetimeCurve trailWidthOverTrail; // over the trail, 0 at the head; none: 1 at the head to 0

    bool collisionEnabled = false;
    std::uint32_t collisionMask = 0; // bit per layer; content: "collisionLayers": [25, 22]
    float colliderRadiusScale = 1;   // collision radius = half the size times this

    // Called after each step once per object hit, with that object's collisions of the step.
    CollisionHandler onCollision;

    // ---- operations ----
    void Emit(const EmitParams& p);
    void Emit(Vector2 position, Vector2 direction, float speed, float size);
    // `count` particles from the system's shape and start settings, scaled by the object's scale.
    void EmitFromShape(int count);
    // One step of `dt` seconds: ageing, motion, collisions, emission by rate and bursts.
    void Simulate(float dt);
    void Clear();
    // Back to the state of a new copy with the same settings (no particles, timers at rest, a random
    // stream of its own as a new system draws), keeping its buffers: for systems taken back into play.
    void Recycle();

    int Count() const { return count; }
    Vector2 Position(int i) const { return {posX[std::size_t(i)], posY[std::size_t(i)]}; }
    Vector2 Velocity(int i) const;
    float Age(int i) const { return age[std::size_t(i)]; }
    float Lifetime(int i) const { return life[std::size_t(i)]; }
    float Size(int i) const;
    float Rotation(int i) const { return rot[std::size_t(i)]; }
    Color ColorOf(int i) const;
    int TrailCount(int i) const { return trailCount[std::size_t(i)]; }
    // Point k of the trail, 0 the newest (nearest the particle).
    Vector2 TrailPoint(int i, int k) const;
    const std::vector<ParticleCollision>& LastCollisions() const { return collisions; }

    // Adds the particles of every enabled system that has an enabled renderer.
    static void DrawAll(Render::DrawList& list);
    // Room for `count` enabled systems, so that enabling them in play allocates nothing.
    static void ReserveEnabled(std::size_t count);
    // Makes the particle buffers now (Awake makes them otherwise): for a copy that waits asleep in a pool
    // until its first spawn.
    void PrepareBuffers() { EnsureCapacity(); }
    // Room in the collision scratch all systems share for every body there is on the layers of
    // `layerMask` (the layers colliding systems hit), or `bodies` if more, those beyond the world's covering
    // `cellsBeyond` grid cells (see ProbeQuery::Reserve).
    static void ReserveCollisions(std::uint32_t layerMask, std::size_t bodies, std::size_t cellsBeyond);

private:
    void Kill(std::size_t i);
    void EnsureCapacity();
    float Random01();
    void DeliverCollisions();

    int count = 0;
    std::vector<float> posX, posY, velX, velY, age, life, size0, rot, spin, trailClock;
    std::vector<Color> color0;
    std::vector<float> trailX, trailY; // TrailPoints per particle, newest at trailHead
    std::vector<std::uint8_t> trailCount, trailHead, dead;
    std::vector<ParticleCollision> collisions;
    float rateAccumulator = 0;
    float burstTimer = 0;
    bool burstPending = false;
    bool hasLastOrigin = false;
    Vector2 lastOrigin{};
    std::uint64_t rng = 0;
    int registryIndex = -1;
};

// How a particle system is drawn: its sprite, stretched to each particle's size, sorted with the world's
// sprites by the object's depth and this order; additive blending for glows. Trails are drawn with the
// trail sprite (or the particle sprite) stretched along each trail segment.
class ParticleSystemRenderer : public Component {
    ENGINE_COMPONENT(ParticleSystemRenderer)
public:
    void Reflect(Fields& f) override;

    std::string sprite;      // content path
    std::string trailSprite; // content path; empty: `sprite`
    bool additive = true;
    int sortingOrder = 0;
    Color trailColor = Color::White();
};

} // namespace Engine
