/*
 * Keeps bodies in reusable slots and, on each Step, turns their movement into events for pairs of
 * touching shapes. Step files the enabled bodies as proxies grouped by layer, then finds pairs
 * through a grid, a separate walk for large bodies, and per-body records held by a few very big
 * boxes, the containers. Touches are sorted by slot pair and merged with the contacts of the last
 * step, which decides what began, goes on or ended. An epoch on each body, copied into contacts
 * and events, tells one life of a slot from the next. Overlap queries read the bodies directly,
 * while IsTouching answers from the last step.
 */
#include "platform/physics/CollisionWorld.h"
#include "platform/base/Log.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {
// The bits of a body slot in a sort key, for `slots` slots.
int SlotBits(std::size_t slots) {
    // Finds the smallest width, at least 1, whose range covers all slot indices: 1,000 slots give
    // 10 bits, 65,536 give 16 and 65,537 give 17.
    int bits = 1;
    while ((std::size_t(1) << bits) < slots)
        ++bits;
    return bits;
}
// The bits the radix sort of touches takes per pass.
int DigitBits(int slotBits) {
    // Up to 16 bits a digit is exactly one slot number, so a pair takes two passes. Above that the
    // table of counters would grow too big, so digits shrink to 11 bits, 2,048 counters, and more
    // passes are made.
    return slotBits <= 16 ? slotBits : 11;
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool IsFinite(const Physics::Aabb& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

// A shape with negative extents would never overlap anything and would skew the grid: keep it at zero.
ShapeDef Sanitized(const ShapeDef& shape) {
    ShapeDef s = shape;
    // The comparisons are negated so that a NaN, for which every comparison is false, also counts
    // as invalid.
    if (!(s.radius >= 0) || !(s.size.x >= 0) || !(s.size.y >= 0) || !IsFinite(s.offset)) {
        Log::Write("CollisionWorld: a shape needs a finite offset and non-negative radius and size; the "
                   "invalid parts were set to zero.");
        if (!(s.radius >= 0) || !std::isfinite(s.radius)) s.radius = 0;
        if (!(s.size.x >= 0) || !std::isfinite(s.size.x)) s.size.x = 0;
        if (!(s.size.y >= 0) || !std::isfinite(s.size.y)) s.size.y = 0;
        if (!IsFinite(s.offset)) s.offset = {};
    }
    return s;
}

} // namespace

CollisionWorld::CollisionWorld() {
    grid.SetCellSize(2.0f);
}

// ---- bodies ----

BodyId CollisionWorld::CreateBody(const BodyDef& def) {
    // The checks come before a slot is taken, so a refused body leaves the world unchanged and the
    // caller gets a default id. The layer must be in range because it indexes enabledOnLayer and
    // is shifted into a mask.
    if (def.layer < 0 || def.layer >= LayerCount) {
        Log::Write("CollisionWorld: a body's layer must be 0..31, not " + std::to_string(def.layer) +
                   "; no body was created.");
        return {};
    }
    if (!IsFinite(def.position) || !std::isfinite(def.rotation) || !IsFinite(def.velocity) ||
        !IsFinite(def.scale)) {
        Log::Write("CollisionWorld: a body needs a finite position, rotation, scale and velocity; no body "
                   "was created.");
        return {};
    }
    std::uint32_t index;
    // The slot freed last is reused first; the body array grows only when no slot is free and
    // never shrinks, so an index kept in an old contact can still be looked up.
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = std::uint32_t(bodies.size());
        bodies.emplace_back();
    }
    Body& b = bodies[index];
    // The slot's generation has to survive the reset: DestroyBody advanced it so that ids of the
    // previous occupant differ from the one returned here.
    std::uint32_t generation = b.generation;
    b = Body{};
    b.generation = generation;
    // Starting the sweep at the spawn point keeps the first step from sweeping the body in from
    // the origin.
    b.position = b.sweepStart = def.position;
    b.rotation = def.rotation;
    b.axisX = Vector2::FromAngle(def.rotation);
    b.scale = def.scale;
    b.velocity = def.velocity;
    b.type = def.type;
    b.shape = Sanitized(def.shape);
    b.trigger = def.isTrigger;
    b.layer = std::uint8_t(def.layer);
    b.userData = def.userData;
    b.enabled = def.enabled;
    b.alive = true;
    // One counter serves the whole world, so a contact or event of the slot's previous occupant
    // cannot match the new body's epoch.
    b.epoch = ++epochCounter;
    ++bodyCount;
    // enabledOnLayer must equal the number of enabled bodies on each layer at all times:
    // BuildProxies sizes and partitions the proxy array from these counts alone. Each place that
    // changes enabled or layer adjusts them.
    if (b.enabled) ++enabledOnLayer[b.layer];
    NoteContainerChange(b);
    return {index, generation};
}

void CollisionWorld::Reserve(std::size_t n) {
    bodies.reserve(n);
    freeSlots.reserve(n);
    proxies.reserve(n);
    gridItems.reserve(n);
    largeProxies.reserve(64);
    largeScratch.reserve(64);
    visitStamp.reserve(n);
    // Two pairs per body is only an estimate; the lists still grow when a crowded scene exceeds
    // it.
    for (auto* list : {&touches, &touchScratch, &contacts, &mergedContacts})
        list->reserve(n * 2);
    events.reserve(n * 2);
    eventScratch.reserve(n * 2);
    keyedEvents.reserve(n);
    // Sized as SortTouches will ask for it: 5,000 bodies need 13 slot bits, hence 8,192 counters.
    radixCounts.reserve(std::size_t(1) << DigitBits(SlotBits(n)));
    // A body of about a cell's size covers up to four cells; bigger ones are rare (and large ones are kept
    // out of the grid).
    grid.Reserve(n * 4);
    for (Container& c : containers) {
        c.records.reserve(n);
        c.members.reserve(n);
        c.nextMembers.reserve(n);
    }
}

void CollisionWorld::DestroyBody(BodyId id) {
    Body* b = Resolve(id, "DestroyBody");
    if (!b) return;
    if (b->enabled) --enabledOnLayer[b->layer];
    // Must run while the body is still alive and enabled, since IsContainerShape accepts no other
    // body.
    NoteContainerChange(*b);
    b->alive = false;
    b->enabled = false;
    // The new epoch makes the body's contacts stale, so the next step drops them without exit
    // events.
    b->epoch = ++epochCounter;
    // Generation 0 is never issued, so a wrapped counter skips it.
    if (++b->generation == 0) b->generation = 1;
    freeSlots.push_back(id.index);
    --bodyCount;
}

// Lookup for the operations that change a body: a bad id is logged under the operation's name and
// gives null, which callers must check. The const_cast only undoes the const of Find, as this
// method is itself non-const.
CollisionWorld::Body* CollisionWorld::Resolve(BodyId id, const char* operation) {
    Body* b = const_cast<Body*>(Find(id));
    if (!b)
        Log::Write(std::string("CollisionWorld: ") + operation + " was given a destroyed or unknown body.");
    return b;
}

void CollisionWorld::SetTransform(BodyId id, Vector2 position, float rotation) {
    Body* b = Resolve(id, "SetTransform");
    if (!b) return;
    if (!IsFinite(position) || !std::isfinite(rotation)) {
        Log::Write(
            "CollisionWorld: SetTransform was given a position or rotation that is not finite; the body "
            "stays where it was.");
        return;
    }
    // sweepStart is left alone, so the next step sweeps from where the body stood after the last
    // one. Going from x 0 to 5 and then to 3 between two steps gives a displacement of 3; the
    // visit to 5 is not seen.
    b->position = position;
    // axisX caches the direction of rotation and must change with it; comparing first saves the
    // trigonometry for bodies that only move.
    if (rotation != b->rotation) {
        b->rotation = rotation;
        b->axisX = Vector2::FromAngle(rotation);
    }
}

void CollisionWorld::Teleport(BodyId id, Vector2 position, float rotation) {
    Body* b = Resolve(id, "Teleport");
    if (!b) return;
    SetTransform(id, position, rotation);
    // Dropping the path travelled makes the next step see no movement, so nothing between the old
    // and new place is touched. This also discards earlier moves made since the last step.
    b->sweepStart = b->position;
}

// The getters use Find rather than Resolve: an unknown id quietly yields a default value, with no
// log line.
Vector2 CollisionWorld::GetPosition(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->position : Vector2{};
}

float CollisionWorld::GetRotation(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->rotation : 0.0f;
}

void CollisionWorld::SetScale(BodyId id, Vector2 scale) {
    Body* b = Resolve(id, "SetScale");
    if (!b) return;
    if (!IsFinite(scale)) {
        Log::Write("CollisionWorld: SetScale was given a scale that is not finite; nothing changed.");
        return;
    }
    // Noted both before and after the change, because the body may stop being a container by its
    // old scale or become one by its new scale. SetShape and SetEnabled do the same.
    NoteContainerChange(*b);
    b->scale = scale;
    NoteContainerChange(*b);
}

void CollisionWorld::SetBodyType(BodyId id, BodyType type) {
    if (Body* b = Resolve(id, "SetBodyType")) b->type = type;
}

BodyType CollisionWorld::GetBodyType(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->type : BodyType::Static;
}

void CollisionWorld::SetVelocity(BodyId id, Vector2 velocity) {
    Body* b = Resolve(id, "SetVelocity");
    if (!b) return;
    if (!IsFinite(velocity)) {
        Log::Write("CollisionWorld: SetVelocity was given a velocity that is not finite; nothing changed.");
        return;
    }
    b->velocity = velocity;
}

// Does the work of SetTransform, Teleport and SetVelocity with a single lookup. A null position or
// velocity leaves that part as it is; rotation and teleport count only when a position is given.
// An unknown id is ignored without a log line.
void CollisionWorld::SyncBody(BodyId id, const Vector2* position, float rotation, bool teleport,
                              const Vector2* velocity) {
    Body* b = const_cast<Body*>(Find(id));
    if (!b) return;
    if (position) {
        if (!IsFinite(*position) || !std::isfinite(rotation)) {
            Log::Write(
                "CollisionWorld: SetTransform was given a position or rotation that is not finite; the body "
                "stays where it was.");
        } else {
            b->position = *position;
            if (rotation != b->rotation) {
                b->rotation = rotation;
                b->axisX = Vector2::FromAngle(rotation);
            }
        }
        if (teleport) b->sweepStart = b->position;
    }
    if (velocity) {
        if (!IsFinite(*velocity))
            Log::Write(
                "CollisionWorld: SetVelocity was given a velocity that is not finite; nothing changed.");
        else
            b->velocity = *velocity;
    }
}

Vector2 CollisionWorld::GetVelocity(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->velocity : Vector2{};
}

void CollisionWorld::SetEnabled(BodyId id, bool enabled) {
    Body* b = Resolve(id, "SetEnabled");
    // Setting the state it already has must do nothing: a fresh epoch would break off the body's
    // running contacts and begin them anew.
    if (!b || b->enabled == enabled) return;
    NoteContainerChange(*b);
    b->enabled = enabled;
    if (enabled)
        ++enabledOnLayer[b->layer];
    else
        --enabledOnLayer[b->layer];
    // A new epoch orphans every contact of the old one: they are dropped without exit events, and the
    // events already handed out for this body stop being live.
    b->epoch = ++epochCounter;
    // Moves made while the body was disabled are not swept once it is back.
    b->sweepStart = b->position;
    NoteContainerChange(*b);
}

bool CollisionWorld::IsEnabled(BodyId id) const {
    const Body* b = Find(id);
    return b && b->enabled;
}

void CollisionWorld::SetLayer(BodyId id, int layer) {
    Body* b = Resolve(id, "SetLayer");
    if (!b) return;
    if (layer < 0 || layer >= LayerCount) {
        Log::Write("CollisionWorld: a body's layer must be 0..31, not " + std::to_string(layer) +
                   "; the layer was not changed.");
        return;
    }
    // Only enabled bodies are counted per layer. The epoch stays, so contacts go on if the new
    // layers still collide; otherwise the next step ends them, with an exit event for triggers.
    if (b->enabled) {
        --enabledOnLayer[b->layer];
        ++enabledOnLayer[layer];
    }
    b->layer = std::uint8_t(layer);
}

int CollisionWorld::GetLayer(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->layer : 0;
}

void CollisionWorld::SetShape(BodyId id, const ShapeDef& shape) {
    Body* b = Resolve(id, "SetShape");
    if (!b) return;
    NoteContainerChange(*b);
    b->shape = Sanitized(shape);
    NoteContainerChange(*b);
}

void CollisionWorld::SetTrigger(BodyId id, bool isTrigger) {
    // The epoch is kept on purpose: the next step compares the old and new kind of each contact
    // and emits the events for the change, as in Begin.
    if (Body* b = Resolve(id, "SetTrigger")) b->trigger = isTrigger;
}

bool CollisionWorld::IsTrigger(BodyId id) const {
    const Body* b = Find(id);
    return b && b->trigger;
}

void CollisionWorld::SetUserData(BodyId id, std::uint64_t userData) {
    if (Body* b = Resolve(id, "SetUserData")) b->userData = userData;
}

std::uint64_t CollisionWorld::GetUserData(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->userData : 0;
}

void CollisionWorld::SetCellSize(float size) {
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Write("CollisionWorld: the cell size must be a positive number; it stays " +
                   std::to_string(grid.CellSize()) + ".");
        return;
    }
    grid.SetCellSize(size);
    // The size a box needs to be a container is measured in cells, so a new cell size can change
    // which bodies qualify.
    containersDirty = true;
}

// Writes into `s` in place: returning the shape by value stalled the per-body loop on store forwarding.
void CollisionWorld::ResolveShape(const Body& b, Physics::WorldShape& s) {
    // The offset keeps the sign of the scale, so a mirrored body carries its shape to the other
    // side, and is then turned by axisX. Offset (1, 0), scale (-2, 1) and axisX (0, 1) put the
    // center at the position plus (0, -2).
    const float sx = b.shape.offset.x * b.scale.x, sy = b.shape.offset.y * b.scale.y;
    s.type = b.shape.type;
    s.center = {b.position.x + sx * b.axisX.x - sy * b.axisX.y,
                b.position.y + sx * b.axisX.y + sy * b.axisX.x};
    if (b.shape.type == ShapeType::Circle) {
        // A circle cannot become an ellipse, so it takes the larger of the two scales. Absolute
        // values keep the extents positive when the body is mirrored.
        s.radius = b.shape.radius * std::max(std::fabs(b.scale.x), std::fabs(b.scale.y));
        s.half = {};
        s.axisX = {1, 0};
    } else {
        s.radius = 0;
        // The shape's size is a full width and height, while the world shape holds half extents:
        // width 4 at scale -1.5 gives 3.
        s.half = {b.shape.size.x * std::fabs(b.scale.x) * 0.5f, b.shape.size.y * std::fabs(b.scale.y) * 0.5f};
        s.axisX = b.axisX;
    }
}

// ---- queries ----

bool CollisionWorld::IsLive(const ContactEvent& e) const {
    // An event stays live only while both bodies exist, are enabled and are in the same life as
    // when it was emitted; being disabled and enabled again in between is enough to end it.
    const Body* a = Find(e.bodyA);
    const Body* b = Find(e.bodyB);
    return a && b && a->enabled && b->enabled && a->epoch == e.epochA && b->epoch == e.epochB;
}

bool CollisionWorld::IsTouching(BodyId a, BodyId b) const {
    // Pairs are stored with the lower slot first, so the arguments are put in that order and may
    // be given either way round.
    if (a.index > b.index) std::swap(a, b);
    const Body* low = Find(a);
    const Body* high = Find(b);
    if (!low || !high || a.index == b.index || !low->enabled || !high->enabled) return false;
    // A pair of one container and one ordinary body lives in the container's records, not in the
    // sorted list. Two containers, or two ordinary bodies, are found in the list below.
    if ((low->container != 0) != (high->container != 0)) {
        const bool lowContains = low->container != 0;
        const Container& c = containers[(lowContains ? low->container : high->container) - 1];
        const std::uint32_t other = lowContains ? b.index : a.index;
        // The records are only extended during a step, so a body created since then may have a
        // slot past their end; it cannot be touching yet.
        if (other >= c.records.size()) return false;
        const ContainerRecord& r = c.records[other];
        return r.touching && r.epochOther == (lowContains ? high : low)->epoch &&
               r.epochContainer == (lowContains ? low : high)->epoch;
    }
    // Lower slot in the high half, higher slot in the low half: ordering by this number orders by
    // lower slot first, which the binary search relies on.
    std::uint64_t key = (std::uint64_t(a.index) << 32) | b.index;
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key,
                               [](const Touch& t, std::uint64_t k) { return t.key < k; });
    return it != contacts.end() && it->key == key && it->epochA == low->epoch && it->epochB == high->epoch;
}

void CollisionWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask,
                                   std::vector<BodyId>& out) const {
    // Checks every enabled body of the mask at its current position instead of using the step's
    // grid, so moves made since the last step count. Results come in slot order.
    out.clear();
    Physics::WorldShape probe = Physics::MakeCircle(center, std::max(radius, 0.0f)), shape;
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        if (!b.alive || !b.enabled || !(layerMask & LayerBit(b.layer))) continue;
        ResolveShape(b, shape);
        if (Physics::Overlaps(probe, shape)) out.push_back({i, b.generation});
    }
}

void CollisionWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask, std::vector<BodyId>& out) const {
    out.clear();
    Physics::WorldShape shape;
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        if (!b.alive || !b.enabled || !(layerMask & LayerBit(b.layer))) continue;
        ResolveShape(b, shape);
        if (Physics::ContainsPoint(shape, point)) out.push_back({i, b.generation});
    }
}

void CollisionWorld::CollectBodies(std::uint32_t layerMask, std::vector<BodySnapshot>& out) const {
    out.clear();
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        if (!b.alive || !b.enabled || !(layerMask & LayerBit(b.layer))) continue;
        BodySnapshot& s = out.emplace_back();
        s.id = {i, b.generation};
        ResolveShape(b, s.shape);
        s.layer = b.layer;
    }
}

CollisionWorld::LayerExtent CollisionWorld::ExtentOn(std::uint32_t layerMask) const {
    LayerExtent e;
    for (const Body& b : bodies) {
        // Disabled bodies are counted here too, unlike in the queries above.
        if (!b.alive || !(layerMask & LayerBit(b.layer))) continue;
        ++e.bodies;
        e.cells += CellsCovered(b.shape, b.scale);
    }
    return e;
}

std::size_t CollisionWorld::CellsCovered(const ShapeDef& shape, Vector2 scale) const {
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // A turning box stays within the circle through its corners (as ResolveShape scales them).
    const float reach = shape.type == ShapeType::Circle
                            ? shape.radius * std::max(sx, sy)
                            : Vector2{shape.size.x * sx * 0.5f, shape.size.y * sy * 0.5f}.Magnitude();
    // A stretch of this length can straddle one cell border more than its length suggests, hence
    // the 2. A circle of radius 1 with cells of 2 gives floor(1) + 2 = 3, so 9 cells. The result
    // is an upper estimate that holds for any position and rotation, capped at LargeBodyCells.
    const float span = std::floor(2 * reach / grid.CellSize()) + 2;
    const float cells = span * span;
    // Not finite (a broken scale) counts as large, as the step files such a body.
    return cells < float(LargeBodyCells) ? std::size_t(cells) : std::size_t(LargeBodyCells);
}

// ---- the step ----

void CollisionWorld::Step(float dt) {
    // Negated so that NaN is caught along with negative times.
    if (!(dt >= 0) || !std::isfinite(dt)) {
        Log::Write("CollisionWorld: Step needs a finite, non-negative time; stepped with 0 instead.");
        dt = 0;
    }
    events.clear();
    touches.clear();
    keyedEvents.clear();
    // The order is fixed by what each stage reads: containers are chosen first because
    // BuildProxies marks their proxies; ContainerPairs can still add touches, so sorting follows
    // it; MergeContainerEvents needs the sorted events of MergeContacts to merge into.
    if (containersDirty) ChooseContainers();
    BuildProxies(dt);
    FindPairs();
    ContainerPairs();
    SortTouches();
    MergeContacts();
    MergeContainerEvents();
    // Done last, since BuildProxies measured the displacement from the old sweepStart. From here
    // on, new moves count towards the next step.
    for (Body& b : bodies)
        b.sweepStart = b.position;
}

void CollisionWorld::BuildProxies(float dt) {
    // Running sums give each layer a contiguous range of proxies: with 3 bodies on layer 0 and 2
    // on layer 1 the starts are 0, 3, 5, so layer 1 owns proxies 3 and 4. The last entry is the
    // total.
    layerStart[0] = 0;
    for (int l = 0; l < LayerCount; ++l)
        layerStart[l + 1] = layerStart[l] + enabledOnLayer[l];
    proxies.resize(layerStart[LayerCount]);

    // Only layers that some pair looks up need to be filed: the grid is costlier to fill than to read.
    std::uint32_t filed = 0;
    for (int a = 0; a < LayerCount; ++a) {
        if (!enabledOnLayer[a]) continue;
        std::uint32_t mask = matrix.CollisionMask(a);
        for (int b = a; b < LayerCount; ++b)
            if ((mask & LayerBit(b)) && enabledOnLayer[b]) filed |= LayerBit(GridLayer(a, b));
    }
    largeProxies.clear();
    gridItems.clear();
    std::fill(std::begin(smallCount), std::end(smallCount), 0u);

    std::uint32_t cursor[LayerCount];
    // The cursors start at each layer's first proxy and move on by one per body, so within a layer
    // proxies follow slot order.
    std::copy(layerStart, layerStart + LayerCount, cursor);
    // Cleared first, so that a container whose body gets no proxy this step does not go on using
    // its proxy index from an earlier one.
    for (int k = 0; k < containerCount; ++k)
        containers[k].present = false;
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        Body& b = bodies[i];
        if (!b.alive || !b.enabled) continue;
        // Only kinematic bodies are moved by their velocity here. It happens before the shape is
        // resolved, so the displacement covers both this motion and any SetTransform since the
        // last step.
        if (b.type == BodyType::Kinematic) b.position += b.velocity * dt;
        const std::uint32_t index = cursor[b.layer]++;
        Proxy& p = proxies[index];
        ResolveShape(b, p.shape);
        const Vector2 d = b.position - b.sweepStart;
        const Physics::Aabb now = Physics::ComputeAabb(p.shape);
        p.displacement = d;
        // The bounds cover the shape at the end of the step and the same shape shifted back to its
        // start. A shape now at 5 to 6 that moved by +3 gets 2 to 6. Only position is swept, not
        // rotation.
        p.bounds = {std::min(now.minX, now.minX - d.x), std::min(now.minY, now.minY - d.y),
                    std::max(now.maxX, now.maxX - d.x), std::max(now.maxY, now.maxY - d.y)};
        p.body = i;
        p.epoch = b.epoch;
        p.layer = b.layer;
        p.trigger = b.trigger;
        // A body with bounds that are not finite keeps its proxy, because the layer ranges count
        // it, but pairs with nothing. It must be tested before the next line converts the bounds
        // to cells.
        p.inert = !IsFinite(p.bounds);
        // Judged on the swept bounds, so a small but fast body can be large for a single step.
        p.large = !p.inert && grid.Cells(p.bounds).Count() > LargeBodyCells;
        p.container = b.container != 0;
        if (p.container) {
            // Paired in ContainerPairs, never through the grid or the large bodies' walk.
            Container& c = containers[b.container - 1];
            c.proxy = index;
            c.present = !p.inert;
            continue;
        }
        if (p.inert) continue;
        if (p.large) {
            largeProxies.push_back(index);
            continue;
        }
        // Counts only the bodies that pair through the grid; PairLayers uses it to skip layers
        // without any.
        ++smallCount[b.layer];
        if (filed & LayerBit(b.layer)) gridItems.push_back({p.bounds, index, b.layer});
    }
    grid.Build(gridItems);

    // Stamps are indexed by proxy and are not cleared each step: visitCounter keeps rising, so old
    // stamps cannot match a new visit.
    if (visitStamp.size() < proxies.size()) visitStamp.resize(proxies.size(), 0);
    // Resetting well before the 32-bit limit leaves about 268 million visits for one step. Stamps
    // go back to 0, which no real visit uses because the counter is raised before use.
    if (visitCounter > 0xF0000000u) {
        std::fill(visitStamp.begin(), visitStamp.end(), 0u);
        visitCounter = 0;
    }
}

// Of two layers, the one filed in the grid: the less crowded, which the other then queries.
int CollisionWorld::GridLayer(int a, int b) const {
    // A tie goes to the first argument, so callers must pass the lower layer first. BuildProxies,
    // PairLayers and ContainerPair have to get the same answer, or a layer would be queried that
    // was never filed.
    return enabledOnLayer[a] <= enabledOnLayer[b] ? a : b;
}

void CollisionWorld::FindPairs() {
    for (int a = 0; a < LayerCount; ++a) {
        if (layerStart[a] == layerStart[a + 1]) continue;
        std::uint32_t mask = matrix.CollisionMask(a);
        // Starting at a meets each pair of layers once, including a layer with itself.
        for (int b = a; b < LayerCount; ++b)
            if ((mask & LayerBit(b)) && layerStart[b] != layerStart[b + 1]) PairLayers(a, b);
    }
}

void CollisionWorld::PairLayers(int la, int lb) {
    // Large bodies against everything of the other layer; on one layer each pair of two large bodies once.
    // One walk over the other layer per side meets all of that side's large bodies, their bounds at hand:
    // a layer of bullets is read once, not once per large body (the order of the tests does not matter,
    // touches are sorted).
    for (int side = 0; side < (la == lb ? 1 : 2); ++side) {
        const int layer = side == 0 ? la : lb, other = side == 0 ? lb : la;
        largeScratch.clear();
        // Index and bounds are copied side by side, so the inner loop rejects most candidates
        // without loading the large proxies.
        for (std::uint32_t big : largeProxies)
            if (proxies[big].layer == layer) largeScratch.push_back({big, proxies[big].bounds});
        if (largeScratch.empty()) continue;
        for (std::uint32_t j = layerStart[other]; j < layerStart[other + 1]; ++j) {
            const Proxy& p = proxies[j];
            if (p.inert || p.container) continue;
            for (const LargeBounds& big : largeScratch) {
                if (!Physics::AabbsOverlap(big.bounds, p.bounds) || j == big.proxy) continue;
                // Keeps a pair of two large bodies to one test. On one layer only the lower proxy
                // tests the higher; across layers only the first side does, so the second side
                // skips large partners.
                if (p.large && (la == lb ? j < big.proxy : layer == lb)) continue;
                TestPair(big.proxy, j);
            }
        }
    }
    if (la == lb) {
        if (smallCount[la] < 2) return;
        // Each small body asks only for higher proxy indices, so a pair on one layer is tested
        // from one end.
        for (std::uint32_t i = layerStart[la]; i < layerStart[la + 1]; ++i)
            if (!proxies[i].large && !proxies[i].inert && !proxies[i].container) QueryGrid(i, la, true);
        return;
    }
    if (smallCount[la] == 0 || smallCount[lb] == 0) return;
    // The grid holds the layer that GridLayer picks, and the bodies of the other one query it.
    // BuildProxies filed by the same rule and the same counts.
    int target = GridLayer(la, lb);
    int query = target == la ? lb : la;
    for (std::uint32_t i = layerStart[query]; i < layerStart[query + 1]; ++i)
        if (!proxies[i].large && !proxies[i].inert && !proxies[i].container) QueryGrid(i, target, false);
}

void CollisionWorld::QueryGrid(std::uint32_t proxy, int targetLayer, bool onlyHigher) {
    const Physics::Aabb bounds = proxies[proxy].bounds;
    const Physics::CellRange r = grid.Cells(bounds);
    const std::uint32_t layer = std::uint32_t(targetLayer);
    // Within one cell nothing can be met twice; across cells the stamp keeps each pair to one test.
    const bool oneCell = r.x0 == r.x1 && r.y0 == r.y1;
    const std::uint32_t visit = oneCell ? 0 : ++visitCounter;
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            for (const Physics::GridItem& item : grid.Bucket(x, y, layer)) {
                // The conditions are joined with & rather than &&, which evaluates the layer and
                // bounds tests without a branch between them.
                bool candidate = (item.layer == layer) & Physics::AabbsOverlap(bounds, item.bounds) &
                                 (!onlyHigher || item.id > proxy);
                if (!candidate) continue;
                if (!oneCell) {
                    // Stamped already in this visit means that this query tested the item in an
                    // earlier cell.
                    if (visitStamp[item.id] == visit) continue;
                    visitStamp[item.id] = visit;
                }
                TestPair(proxy, item.id);
            }
        }
    }
}

// Tests two proxies in the order given and records a touch if they overlap now or met on the way.
// The order of the arguments only affects the shape tests; the touch itself is stored with the
// lower slot first.
void CollisionWorld::TestPair(std::uint32_t ia, std::uint32_t ib) {
    const Proxy& a = proxies[ia];
    const Proxy& b = proxies[ib];
    if (!Physics::AabbsOverlap(a.bounds, b.bounds)) return;
    bool now = Physics::Overlaps(a.shape, b.shape);
    if (!now) {
        // Only the motion of one against the other matters: two bodies that moved by the same
        // amount have a relative displacement of zero, and if they are apart now they were apart
        // all along.
        Vector2 relative = a.displacement - b.displacement;
        if (relative.IsZero() || !Physics::SweptOverlaps(a.shape, relative, b.shape)) return;
    }
    // Sorted by body slot, not by proxy index, as slots stay the same between steps and proxies do
    // not. The epochs must follow the same order as the key.
    const Proxy& low = a.body < b.body ? a : b;
    const Proxy& high = a.body < b.body ? b : a;
    touches.push_back(
        {(std::uint64_t(low.body) << 32) | high.body, low.epoch, high.epoch, a.trigger || b.trigger, !now});
}

// Least significant digit first over only the bits that slot numbers use: two passes (one per slot of the
// pair) while the world has at most 65,536 slots, 11-bit digits beyond.
void CollisionWorld::SortTouches() {
    // For a short list, a plain sort avoids clearing and summing a table of up to 65,536 counters.
    // Keys are unique, since pair finding yields each pair once, so both ways give the same order.
    if (touches.size() < 64) {
        std::sort(touches.begin(), touches.end(),
                  [](const Touch& x, const Touch& y) { return x.key < y.key; });
        return;
    }
    const int slotBits = SlotBits(bodies.size());
    const int digitBits = DigitBits(slotBits);
    // Rounded up to cover both slot numbers: 1,000 slots need 20 bits in 10-bit digits, so 2
    // passes; 100,000 slots need 34 bits in 11-bit digits, so 4.
    const int passes = (2 * slotBits + digitBits - 1) / digitBits;
    const std::uint64_t digitMask = (std::uint64_t(1) << digitBits) - 1;
    // Closes the gap of unused bits between the two slot numbers, without changing the order. With
    // 10 slot bits the pair (3, 7) becomes 3 * 1024 + 7 = 3079.
    auto compact = [slotBits](std::uint64_t key) { return ((key >> 32) << slotBits) | (key & 0xFFFFFFFFu); };
    touchScratch.resize(touches.size());
    radixCounts.resize(std::size_t(1) << digitBits);
    for (int p = 0; p < passes; ++p) {
        const int shift = p * digitBits;
        std::fill(radixCounts.begin(), radixCounts.end(), 0u);
        for (const Touch& t : touches)
            ++radixCounts[(compact(t.key) >> shift) & digitMask];
        // Turns the counts into the first output position of each digit: counts 2, 0, 3 become 0,
        // 2, 2.
        std::uint32_t sum = 0;
        for (std::uint32_t& c : radixCounts) {
            std::uint32_t n = c;
            c = sum;
            sum += n;
        }
        // Reading in list order keeps entries with equal digits in the order of the earlier
        // passes; without that the later digits would undo the earlier ones.
        for (const Touch& t : touches)
            touchScratch[radixCounts[(compact(t.key) >> shift) & digitMask]++] = t;
        // After each pass the result is back in touches, so the number of passes may be odd or
        // even.
        touches.swap(touchScratch);
    }
}

// Both lists are sorted by key, so one walk finds what began, what goes on and what ended, and emits the
// events in (lower index, higher index) order.
void CollisionWorld::MergeContacts() {
    mergedContacts.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts.size() || j < touches.size()) {
        if (j == touches.size() || (i < contacts.size() && contacts[i].key < touches[j].key)) {
            // In the old list but not found now. Only triggers report this; a solid contact ends
            // without an event.
            const Touch& ended = contacts[i++];
            std::uint32_t low = std::uint32_t(ended.key >> 32), high = std::uint32_t(ended.key);
            // Contacts of bodies that left (disabled, destroyed, re-enabled) carry an old epoch: dropped
            // silently.
            if (ended.trigger && bodies[low].epoch == ended.epochA && bodies[high].epoch == ended.epochB)
                Emit(ContactEventType::TriggerExit, low, high, ended.epochA, ended.epochB);
        } else if (i == contacts.size() || touches[j].key < contacts[i].key) {
            Begin(touches[j++], nullptr);
        } else {
            // The same pair of slots in both steps; Begin still has to check the epochs, as a slot
            // may hold another body by now.
            Begin(touches[j++], &contacts[i++]);
        }
    }
    // Touches were taken in key order, so the new list is sorted as well, ready for the next merge
    // and for the search in IsTouching.
    contacts.swap(mergedContacts);
}

// Emits what is due for a touch found in this step and keeps it if the bodies still overlap. A
// null previous means the pair was not touching; differing epochs mean the same, as one of the
// bodies was replaced or re-enabled.
void CollisionWorld::Begin(const Touch& t, const Touch* previous) {
    std::uint32_t low = std::uint32_t(t.key >> 32), high = std::uint32_t(t.key);
    bool continuing = previous && previous->epochA == t.epochA && previous->epochB == t.epochB;
    // A contact that changes kind is ended and begun again. From trigger to solid gives
    // TriggerExit, then CollisionBegin; from solid to trigger gives only TriggerEnter.
    if (continuing && previous->trigger != t.trigger) {
        if (previous->trigger) Emit(ContactEventType::TriggerExit, low, high, t.epochA, t.epochB);
        continuing = false;
    }
    if (!continuing)
        Emit(t.trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionBegin, low, high,
             t.epochA, t.epochB);
    // Only contacts that last beyond the step are kept. A fast body passing through a trigger gets
    // enter and exit in the same step and starts afresh if it comes back.
    if (!t.apart) {
        mergedContacts.push_back(t);
        return;
    }
    // Touched on the way but apart at the end of the step: the contact is already over.
    if (t.trigger) Emit(ContactEventType::TriggerExit, low, high, t.epochA, t.epochB);
}

void CollisionWorld::Emit(ContactEventType type, std::uint32_t low, std::uint32_t high,
                          std::uint32_t lowEpoch, std::uint32_t highEpoch) {
    // Generation and user data are copied into the event as they are now, so later changes to the
    // body do not alter it.
    const Body& a = bodies[low];
    const Body& b = bodies[high];
    events.push_back(
        {type, {low, a.generation}, {high, b.generation}, a.userData, b.userData, lowEpoch, highEpoch});
}

// ---- containers ----

namespace {
// How far inside an unturned box a body's bounds must stay for the shape tests to say it touches, with
// room to spare for their rounding.
float InsideMargin(const Physics::WorldShape& box) {
    // Grows with the coordinates, because float rounding does too: a box at (100, 50) with half
    // extents 20 and 10 gets 1e-4 * 180 + 1e-6, about 0.018.
    return 1e-4f * (std::fabs(box.center.x) + std::fabs(box.center.y) + box.half.x + box.half.y) + 1e-6f;
}
} // namespace

bool CollisionWorld::IsContainerShape(const Body& b) const {
    // Both scaled sides must reach the limit, so a long thin wall does not qualify. Rotation is
    // not considered here.
    const float least = ContainerCells * grid.CellSize();
    return b.alive && b.enabled && b.shape.type == ShapeType::Box &&
           b.shape.size.x * std::fabs(b.scale.x) >= least && b.shape.size.y * std::fabs(b.scale.y) >= least;
}

// The first qualifying bodies by slot become the containers. When the set changes, every pair kept by the
// old set goes back to the sorted contact list, and the new set takes its pairs out of it: a pair carries
// on across the change with no events.
void CollisionWorld::ChooseContainers() {
    containersDirty = false;
    std::uint32_t chosen[MaxContainers];
    int n = 0;
    for (std::uint32_t i = 0; i < bodies.size() && n < MaxContainers; ++i)
        if (IsContainerShape(bodies[i])) chosen[n++] = i;
    // With the same bodies in the same order the records stay as they are, and nothing is moved.
    bool same = n == containerCount;
    for (int k = 0; same && k < n; ++k)
        same = containers[k].body == chosen[k];
    if (same) return;

    bool returned = false;
    for (int k = 0; k < containerCount; ++k) {
        Container& c = containers[k];
        for (std::uint32_t other : c.members) {
            ContainerRecord& r = c.records[other];
            if (!r.touching) continue;
            r.touching = false;
            // Rebuilds the key with the lower slot first, and the epochs change places with it.
            // Members touched at the end of their step, so they go back as not apart.
            const bool containerLow = c.body < other;
            const std::uint32_t low = containerLow ? c.body : other, high = containerLow ? other : c.body;
            contacts.push_back({(std::uint64_t(low) << 32) | high,
                                containerLow ? r.epochContainer : r.epochOther,
                                containerLow ? r.epochOther : r.epochContainer, r.trigger, false});
            returned = true;
        }
        c.members.clear();
        if (c.body < bodies.size()) bodies[c.body].container = 0;
    }
    // Returned pairs were appended at the end, and MergeContacts needs the list in key order.
    if (returned)
        std::sort(contacts.begin(), contacts.end(),
                  [](const Touch& x, const Touch& y) { return x.key < y.key; });

    containerCount = n;
    for (int k = 0; k < n; ++k) {
        Container& c = containers[k];
        c.body = chosen[k];
        c.present = false;
        // Indexed by body slot, one record for each, and cleared so that nothing of a former
        // container remains.
        c.records.assign(bodies.size(), ContainerRecord{});
        // The number is stored one higher, as 0 marks an ordinary body.
        bodies[c.body].container = std::uint8_t(k + 1);
    }
    if (n == 0) return;
    // Packs the list in place: the write position never passes the read position, so the pairs
    // that stay keep their order and no second sort is needed.
    std::size_t kept = 0;
    for (const Touch& t : contacts) {
        const std::uint32_t low = std::uint32_t(t.key >> 32), high = std::uint32_t(t.key);
        const int kLow = bodies[low].container, kHigh = bodies[high].container;
        if ((kLow != 0) == (kHigh != 0)) { // neither, or two containers: stays in the list
            contacts[kept++] = t;
            continue;
        }
        Container& c = containers[(kLow ? kLow : kHigh) - 1];
        const std::uint32_t other = kLow ? high : low;
        ContainerRecord& r = c.records[other];
        r.touching = true;
        r.trigger = t.trigger;
        // The list stores epochs by low and high slot, the record by container and other body, so
        // which is which depends on the side the container is on.
        r.epochOther = kLow ? t.epochB : t.epochA;
        r.epochContainer = kLow ? t.epochA : t.epochB;
        c.members.push_back(other);
    }
    contacts.resize(kept);
}

// Every container against the bodies of the layers it meets, in proxy order.
void CollisionWorld::ContainerPairs() {
    if (containerCount == 0) return;
    // A record bearing this number was met in the current step, which saves clearing the records
    // each time.
    ++containerStamp;
    for (int k = 0; k < containerCount; ++k) {
        Container& c = containers[k];
        // Bodies created since the last step may have slots beyond the records. Doubling the
        // capacity avoids copying them again for each new body in a growing world.
        if (c.records.size() < bodies.size()) {
            if (c.records.capacity() < bodies.size())
                c.records.reserve(std::max(bodies.size(), c.records.capacity() * 2));
            c.records.resize(bodies.size());
        }
        // Stays empty if the container has no usable proxy, so its former members all count as
        // ended below.
        c.nextMembers.clear();
        if (c.present) {
            const Proxy& self = proxies[c.proxy];
            const std::uint32_t mask = matrix.CollisionMask(self.layer);
            // The common case inline: a body that stays well inside, touching as before with the same kind.
            Physics::Aabb inner{1, 1, -1, -1}; // empty unless the box is unturned
            const Physics::WorldShape& box = self.shape;
            if (box.type == ShapeType::Box && box.axisX.x == 1 && box.axisX.y == 0) {
                // Built from the box at the end of the step, while the other body's bounds cover
                // its whole path. Bounds within it therefore prove that the two overlap now, not
                // just at some point on the way.
                const float margin = InsideMargin(box);
                inner = {box.center.x - box.half.x + margin, box.center.y - box.half.y + margin,
                         box.center.x + box.half.x - margin, box.center.y + box.half.y - margin};
            }
            for (int layer = 0; layer < LayerCount; ++layer) {
                if (!(mask & LayerBit(layer))) continue;
                for (std::uint32_t j = layerStart[layer]; j < layerStart[layer + 1]; ++j) {
                    const Proxy& other = proxies[j];
                    if (j == c.proxy || other.inert) continue;
                    // Two containers pair in the sorted list, tested once from the lower slot.
                    if (other.container) {
                        if (other.body > self.body) TestPair(c.proxy, j);
                        continue;
                    }
                    const Physics::Aabb& o = other.bounds;
                    ContainerRecord& r = c.records[other.body];
                    if (o.minX >= inner.minX && o.maxX <= inner.maxX && o.minY >= inner.minY &&
                        o.maxY <= inner.maxY && r.touching && r.epochOther == other.epoch &&
                        r.epochContainer == self.epoch && r.trigger == (self.trigger || other.trigger)) {
                        // Epochs, kind and touching state already match, so the stamp is the only
                        // thing to update and no event is due.
                        r.stamp = containerStamp;
                        c.nextMembers.push_back(other.body);
                        continue;
                    }
                    ContainerPair(c, j);
                }
            }
        }
        // What touched at the end of the last step and was not found now has ended.
        const Body& self = bodies[c.body];
        for (std::uint32_t other : c.members) {
            const ContainerRecord& r = c.records[other];
            // Stamped pairs were handled in this step, including those that only passed through;
            // solid contacts end silently.
            if (r.stamp == containerStamp || !r.trigger) continue;
            if (bodies[other].epoch != r.epochOther || self.epoch != r.epochContainer) continue;
            if (c.body < other)
                EmitKeyed(ContactEventType::TriggerExit, c.body, other, r.epochContainer, r.epochOther);
            else
                EmitKeyed(ContactEventType::TriggerExit, other, c.body, r.epochOther, r.epochContainer);
        }
        // Old flags are cleared before the new ones are set: a body in both lists would otherwise
        // lose its flag. This has to wait until the tests are over, as they read touching to tell
        // old contacts from new.
        for (std::uint32_t other : c.members)
            c.records[other].touching = false;
        for (std::uint32_t other : c.nextMembers)
            c.records[other].touching = true;
        c.members.swap(c.nextMembers);
    }
}

// One container's pair with an ordinary body: the test and the events of TestPair and Begin, with the
// contact kept in the container's record of the body.
void CollisionWorld::ContainerPair(Container& c, std::uint32_t j) {
    const Proxy& self = proxies[c.proxy];
    const Proxy& other = proxies[j];
    const Physics::WorldShape& box = self.shape;
    bool now = false;
    // Well inside an unturned box (a margin above rounding): touching, with no shape test.
    bool inside = false;
    if (box.type == ShapeType::Box && box.axisX.x == 1 && box.axisX.y == 0) {
        const float margin = InsideMargin(box);
        const Physics::Aabb& o = other.bounds;
        inside = o.minX >= box.center.x - box.half.x + margin &&
                 o.maxX <= box.center.x + box.half.x - margin &&
                 o.minY >= box.center.y - box.half.y + margin && o.maxY <= box.center.y + box.half.y - margin;
    }
    if (inside) {
        now = true;
    } else {
        // The order the general walk would have tested the two in, so that borderline cases agree.
        bool selfFirst;
        // In PairLayers a large body is tested first against a small one, two large bodies go by
        // layer and then by proxy, and of two small ones the querying body comes first. For
        // different layers, self comes first when GridLayer did not pick its layer.
        if (self.large && other.large)
            selfFirst = self.layer != other.layer ? self.layer < other.layer : c.proxy < j;
        else if (self.large)
            selfFirst = true;
        else if (other.large)
            selfFirst = false;
        else if (self.layer == other.layer)
            selfFirst = c.proxy < j;
        else
            selfFirst =
                GridLayer(std::min(self.layer, other.layer), std::max(self.layer, other.layer)) != self.layer;
        const Proxy& a = selfFirst ? self : other;
        const Proxy& b = selfFirst ? other : self;
        if (!Physics::AabbsOverlap(a.bounds, b.bounds)) return;
        now = Physics::Overlaps(a.shape, b.shape);
        if (!now) {
            Vector2 relative = a.displacement - b.displacement;
            if (relative.IsZero() || !Physics::SweptOverlaps(a.shape, relative, b.shape)) return;
        }
    }
    const bool trigger = self.trigger || other.trigger;
    ContainerRecord& r = c.records[other.body];
    // Set even if the pair is apart again: its exit is emitted below, and an unstamped record
    // would make ContainerPairs emit another.
    r.stamp = containerStamp;
    const bool selfLow = self.body < other.body;
    const std::uint32_t low = selfLow ? self.body : other.body, high = selfLow ? other.body : self.body;
    const std::uint32_t lowEpoch = selfLow ? self.epoch : other.epoch,
                        highEpoch = selfLow ? other.epoch : self.epoch;
    bool continuing = r.touching && r.epochOther == other.epoch && r.epochContainer == self.epoch;
    if (continuing && r.trigger != trigger) {
        if (r.trigger) EmitKeyed(ContactEventType::TriggerExit, low, high, lowEpoch, highEpoch);
        continuing = false;
    }
    if (!continuing)
        EmitKeyed(trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionBegin, low, high,
                  lowEpoch, highEpoch);
    // The record is rewritten only for a lasting contact. After a mere pass its old values remain,
    // and ContainerPairs clears its touching flag.
    if (now) {
        r.epochOther = other.epoch;
        r.epochContainer = self.epoch;
        r.trigger = trigger;
        c.nextMembers.push_back(other.body);
        return;
    }
    if (trigger) EmitKeyed(ContactEventType::TriggerExit, low, high, lowEpoch, highEpoch);
}

void CollisionWorld::EmitKeyed(ContactEventType type, std::uint32_t low, std::uint32_t high,
                               std::uint32_t lowEpoch, std::uint32_t highEpoch) {
    const Body& a = bodies[low];
    const Body& b = bodies[high];
    // Events come out container by container, not in pair order, so each one carries its pair key
    // and its place in the sequence for the later sort.
    keyedEvents.push_back(
        {(std::uint64_t(low) << 32) | high,
         std::uint32_t(keyedEvents.size()),
         {type, {low, a.generation}, {high, b.generation}, a.userData, b.userData, lowEpoch, highEpoch}});
}

// The containers' events into the sorted list: both are in (lower, higher) order, and no pair has
// events in both.
void CollisionWorld::MergeContainerEvents() {
    if (keyedEvents.empty()) return;
    // std::sort may reorder equal elements, so the sequence number keeps a pair's events as
    // emitted; otherwise an exit could end up before its enter.
    std::sort(keyedEvents.begin(), keyedEvents.end(), [](const KeyedEvent& x, const KeyedEvent& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    eventScratch.clear();
    auto keyOf = [](const ContactEvent& e) { return (std::uint64_t(e.bodyA.index) << 32) | e.bodyB.index; };
    std::size_t i = 0;
    for (const KeyedEvent& k : keyedEvents) {
        // Copies the ordinary events that come before this pair: (1, 4) and (2, 9) merged with a
        // container event of (2, 3) give (1, 4), (2, 3), (2, 9).
        while (i < events.size() && keyOf(events[i]) < k.key)
            eventScratch.push_back(events[i++]);
        eventScratch.push_back(k.event);
    }
    // What remains lies after the last container event and is already in order.
    eventScratch.insert(eventScratch.end(), events.begin() + std::ptrdiff_t(i), events.end());
    events.swap(eventScratch);
}

} // namespace Engine
