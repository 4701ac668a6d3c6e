// The collision world: circles and oriented boxes on 32 layers, reporting when pairs start and stop
// touching. It is made for a shoot-'em-up, where thousands of bullets must be checked exactly against a
// few hundred ships every step, and nothing needs to bounce: bodies are never pushed apart.
//
// The idea that makes it work: every step is a fresh sweep. Each enabled body is turned into a compact
// proxy whose bounds cover its whole motion since the last step, the proxies are filed per layer in a
// hashed uniform grid, and only layer pairs that the matrix lets see each other are ever compared. A pair
// touches when its shapes overlap now or touched on the way here, so a bullet fast enough to skip a ship
// in one step still hits it. The touching pairs are radix-sorted and merged with the sorted contacts of
// the last step, which yields the enter and exit events already in order.
//
// Containers: the play field's big trigger boxes overlap nearly every body, and as ordinary pairs they
// would fill the contact list with one long-lived pair per bullet, sorted every step. A big enough box
// (ContainerCells) keeps its pairs in a record per other body instead, walked in slot order; a body well
// inside an unturned container touches it without a shape test. The events are the same as for any pair.
//
// Events, per step, sorted by (bodyA index, bodyB index, type):
//  - TriggerEnter / TriggerExit when at least one of the two is a trigger; CollisionBegin when both are
//    solid. Enter fires once when a pair starts touching; exit once when it stops. A shape that passed
//    through another within one step gives TriggerEnter and TriggerExit in the same step.
//  - A body that is disabled or destroyed leaves at once and silently: no exit events, and when enabled
//    again it starts with no contacts (what it overlaps then enters anew).
//  - Changing a body's layer ends its contacts that the matrix no longer allows, with exit events.
//
// Walking the events safely: callers walk Events() and call game code, which may disable, destroy, move
// or create bodies on the way. Before handling each event, check IsLive(event): it is false once either
// body was disabled, destroyed or recycled since the step, so nothing reaches a body that has left.
// Creating and moving bodies mid-walk is safe (ids are handles, the event list is not touched); the
// changes show in the next step. Do not call Step while walking.
//
// Motion: kinematic bodies integrate their velocity in Step. SetTransform moves any body and is swept
// from where the body was at the end of the last step; Teleport moves it without a sweep (placing a
// pooled object, respawning). Enabling a body also starts it without a sweep.
//
// What it does not do: no forces, no mass, no pushing apart, no contact points or normals, no sweeping
// of rotation (a turning box is tested at its final angle). One world is used from one thread.
//
//   CollisionWorld world;
//   world.Layers().LoadFile("content/physics.json");
//   BodyDef def;
//   def.type = BodyType::Kinematic;
//   def.velocity = {0, 20};
//   def.shape.radius = 0.1f;
//   def.layer = 26;
//   BodyId bullet = world.CreateBody(def);
//   world.Step(1.0f / 60);
//   for (const ContactEvent& e : world.Events())
//       if (world.IsLive(e)) Dispatch(e);
#pragma once
#include "platform/physics/BroadphaseGrid.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeOverlap.h"
#include <cstdint>
#include <vector>

namespace Engine {

class CollisionWorld {
public:
    CollisionWorld();

    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const { return Find(id) != nullptr; }
    std::size_t BodyCount() const { return bodyCount; }
    // Grows every buffer for this many bodies (and about as many contacts) ahead of time, so that the
    // first steps of a level do not allocate.
    void Reserve(std::size_t bodyCapacity);

    // Moves the body; the move is swept from its position at the end of the last step.
    void SetTransform(BodyId id, Vector2 position, float rotation);
    // Moves the body without sweeping: it appears at the new place.
    void Teleport(BodyId id, Vector2 position, float rotation);
    Vector2 GetPosition(BodyId id) const;
    float GetRotation(BodyId id) const;
    void SetScale(BodyId id, Vector2 scale);

    void SetBodyType(BodyId id, BodyType type);
    BodyType GetBodyType(BodyId id) const;
    void SetVelocity(BodyId id, Vector2 velocity);
    // One body's update before a step, found once: the move when `position` is given (without a sweep
    // when `teleport`), then the velocity when given. The checks and log lines of SetTransform, Teleport
    // and SetVelocity; nothing (and no line) for a body that does not exist.
    void SyncBody(BodyId id, const Vector2* position, float rotation, bool teleport, const Vector2* velocity);
    // Where a kinematic body stands; false for a body that is not a live kinematic one.
    bool KinematicPosition(BodyId id, Vector2& out) const {
        const Body* b = Find(id);
        if (!b || b->type != BodyType::Kinematic) return false;
        out = b->position;
        return true;
    }
    Vector2 GetVelocity(BodyId id) const;
    // Asks the cache for the body's record ahead of a walk that will read it (no effect otherwise).
    void PrefetchBody(BodyId id) const {
        if (id.index >= bodies.size()) return;
        const char* record = reinterpret_cast<const char*>(&bodies[id.index]);
        PrefetchLine(record);
        PrefetchLine(record + sizeof(Body) - 1);
    }

    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;
    void SetLayer(BodyId id, int layer);
    int GetLayer(BodyId id) const;
    void SetShape(BodyId id, const ShapeDef& shape);
    void SetTrigger(BodyId id, bool isTrigger);
    bool IsTrigger(BodyId id) const;
    void SetUserData(BodyId id, std::uint64_t userData);
    std::uint64_t GetUserData(BodyId id) const;

    // Moves kinematic bodies by velocity * dt, finds touching pairs and fills Events().
    void Step(float dt);
    const std::vector<ContactEvent>& Events() const { return events; }
    // Whether both bodies of the event are still the enabled bodies that made it.
    bool IsLive(const ContactEvent& event) const;
    // Whether the pair was touching at the end of the last step (and neither has left since).
    bool IsTouching(BodyId a, BodyId b) const;

    LayerMatrix& Layers() { return matrix; }
    const LayerMatrix& Layers() const { return matrix; }
    void SetLayerCollision(int a, int b, bool collide) { matrix.SetLayerCollision(a, b, collide); }
    bool LayersCollide(int a, int b) const { return matrix.LayersCollide(a, b); }

    // Enabled bodies on the layers of `layerMask` that overlap the circle or contain the point, where
    // they stand now, in index order. `out` is cleared first.
    void OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask, std::vector<BodyId>& out) const;
    void OverlapPoint(Vector2 point, std::uint32_t layerMask, std::vector<BodyId>& out) const;

    // The enabled bodies on the layers of `layerMask` as they stand now, resolved into world space, for
    // callers that file many probes against them at once (particles). `out` is cleared first.
    struct BodySnapshot {
        BodyId id;
        Physics::WorldShape shape;
        int layer = 0;
    };
    void CollectBodies(std::uint32_t layerMask, std::vector<BodySnapshot>& out) const;
    // How much a grid of the world's cell size may hold of the bodies on the layers of `layerMask`, every
    // body there is counted (enabled, or disabled and waiting in a pool), each wherever it may stand and
    // however it may turn: for sizing batch queries' buffers (CollectBodies, ProbeQuery) ahead of play.
    struct LayerExtent {
        std::size_t bodies = 0;
        std::size_t cells = 0; // grid entries, at most LargeBodyCells per body
    };
    LayerExtent ExtentOn(std::uint32_t layerMask) const;
    // The grid entries a body of `shape` at `scale` may take, wherever it stands and however it turns (at
    // most LargeBodyCells): what ExtentOn counts for each body, for one that has none yet.
    std::size_t CellsCovered(const ShapeDef& shape, Vector2 scale) const;

    // Side of a broadphase cell, in world units: about twice the size of a ship suits the game.
    void SetCellSize(float size);
    float CellSize() const { return grid.CellSize(); }
    // Bodies whose bounds cover more cells than this are compared directly instead of filed in the grid.
    static constexpr std::int64_t LargeBodyCells = 64;
    // Boxes at least this many cells wide and high are containers (the play field's triggers, which most
    // bodies stand inside): their pairs are kept per body instead of in the sorted contact list, and a
    // body well inside one is known to touch it without a shape test. The events are the same. At most
    // MaxContainers bodies at a time, the first enabled ones by slot; further ones are ordinary bodies.
    static constexpr float ContainerCells = 4;
    static constexpr int MaxContainers = 4;

private:
    struct Body {
        Vector2 position{}, sweepStart{}, velocity{}, scale{1, 1};
        Vector2 axisX{1, 0};
        float rotation = 0;
        ShapeDef shape{};
        std::uint64_t userData = 0;
        std::uint32_t generation = 1;
        std::uint32_t epoch = 0;
        std::uint8_t layer = 0;
        BodyType type = BodyType::Static;
        bool trigger = false, enabled = false, alive = false;
        std::uint8_t container = 0; // 1 + its index in `containers`, 0 for an ordinary body
    };

    // A pair that touched in this step, or one still touching from the last. Key: lower slot << 32 | higher.
    struct Touch {
        std::uint64_t key = 0;
        std::uint32_t epochA = 0, epochB = 0;
        bool trigger = false;
        bool apart = false; // touched on the way, apart at the end of the step
    };

    struct Proxy {
        Physics::Aabb bounds;
        Physics::WorldShape shape;
        Vector2 displacement;
        std::uint32_t body = 0;
        std::uint32_t epoch = 0;
        std::uint8_t layer = 0;
        bool trigger = false, large = false, inert = false, container = false;
    };

    // A container's pair with one ordinary body, kept under that body's slot.
    struct ContainerRecord {
        std::uint32_t epochOther = 0, epochContainer = 0; // of the contact that stands
        std::uint32_t stamp = 0;                          // the step that last found the pair touching
        bool trigger = false;
        bool touching = false; // touching at the end of the last step
    };
    struct Container {
        std::uint32_t body = 0;                          // slot
        std::uint32_t proxy = 0;                         // its proxy in this step
        bool present = false;                            // enabled with finite bounds in this step
        std::vector<ContainerRecord> records;            // by the other body's slot
        std::vector<std::uint32_t> members, nextMembers; // slots touching at the end of the last step
    };
    struct KeyedEvent {
        std::uint64_t key = 0;
        std::uint32_t order = 0;
        ContactEvent event;
    };

    Body* Resolve(BodyId id, const char* operation);
    // Read for every collider twice a step: kept inline.
    const Body* Find(BodyId id) const {
        if (id.index >= bodies.size()) return nullptr;
        const Body& b = bodies[id.index];
        return b.alive && b.generation == id.generation ? &b : nullptr;
    }
    static void ResolveShape(const Body& body, Physics::WorldShape& shape);
    void BuildProxies(float dt);
    int GridLayer(int a, int b) const;
    void FindPairs();
    void PairLayers(int layerA, int layerB);
    void QueryGrid(std::uint32_t proxy, int targetLayer, bool onlyHigher);
    void TestPair(std::uint32_t a, std::uint32_t b);
    void SortTouches();
    void MergeContacts();
    void Begin(const Touch& touch, const Touch* previous);
    void Emit(ContactEventType type, std::uint32_t lowBody, std::uint32_t highBody, std::uint32_t lowEpoch,
              std::uint32_t highEpoch);
    bool IsContainerShape(const Body& body) const;
    void NoteContainerChange(const Body& body) {
        if (body.container || IsContainerShape(body)) containersDirty = true;
    }
    void ChooseContainers();
    void ContainerPairs();
    void ContainerPair(Container& c, std::uint32_t other);
    void EmitKeyed(ContactEventType type, std::uint32_t lowBody, std::uint32_t highBody,
                   std::uint32_t lowEpoch, std::uint32_t highEpoch);
    void MergeContainerEvents();

    std::vector<Body> bodies;
    std::vector<std::uint32_t> freeSlots;
    std::size_t bodyCount = 0;
    std::uint32_t epochCounter = 0;

    LayerMatrix matrix;
    Physics::BroadphaseGrid grid;
    std::vector<Touch> contacts; // sorted by key
    std::vector<ContactEvent> events;

    // Per-step scratch, reused.
    std::vector<Proxy> proxies;
    std::vector<std::uint32_t> largeProxies;
    struct LargeBounds {
        std::uint32_t proxy = 0;
        Physics::Aabb bounds;
    };
    std::vector<LargeBounds> largeScratch;
    std::vector<Physics::GridItem> gridItems;
    std::vector<Touch> touches, touchScratch, mergedContacts;
    std::vector<std::uint32_t> radixCounts;
    std::vector<std::uint32_t> visitStamp;
    std::uint32_t visitCounter = 0;
    std::uint32_t layerStart[LayerCount + 1] = {};
    std::uint32_t smallCount[LayerCount] = {};
    std::uint32_t enabledOnLayer[LayerCount] = {};

    Container containers[MaxContainers];
    int containerCount = 0;
    bool containersDirty = false;
    std::uint32_t containerStamp = 0;
    std::vector<KeyedEvent> keyedEvents;
    std::vector<ContactEvent> eventScratch;
};

} // namespace Engine
