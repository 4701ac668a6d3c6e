#include "platform/physics/CollisionWorld.h"
#include "platform/app/Log.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {
namespace {

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Vector2 Rotate(Vector2 v, Vector2 axisX) {
    return {v.x * axisX.x - v.y * axisX.y, v.x * axisX.y + v.y * axisX.x};
}

Vector2 AbsScale(Vector2 v, Vector2 scale) {
    return {v.x * std::fabs(scale.x), v.y * std::fabs(scale.y)};
}

bool IsFinite(const Physics::Aabb& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
}

// A shape with negative extents would never overlap anything and would skew the grid: keep it at zero.
ShapeDef Sanitized(const ShapeDef& shape) {
    ShapeDef s = shape;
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
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = std::uint32_t(bodies.size());
        bodies.emplace_back();
    }
    Body& b = bodies[index];
    std::uint32_t generation = b.generation;
    b = Body{};
    b.generation = generation;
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
    b.epoch = ++epochCounter;
    ++bodyCount;
    return {index, generation};
}

void CollisionWorld::DestroyBody(BodyId id) {
    Body* b = Resolve(id, "DestroyBody");
    if (!b) return;
    b->alive = false;
    b->enabled = false;
    b->epoch = ++epochCounter;
    // Generation 0 is never issued, so a wrapped counter skips it.
    if (++b->generation == 0) b->generation = 1;
    freeSlots.push_back(id.index);
    --bodyCount;
}

bool CollisionWorld::IsValid(BodyId id) const {
    return Find(id) != nullptr;
}

const CollisionWorld::Body* CollisionWorld::Find(BodyId id) const {
    if (id.index >= bodies.size()) return nullptr;
    const Body& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}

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
    b->position = position;
    if (rotation != b->rotation) {
        b->rotation = rotation;
        b->axisX = Vector2::FromAngle(rotation);
    }
}

void CollisionWorld::Teleport(BodyId id, Vector2 position, float rotation) {
    Body* b = Resolve(id, "Teleport");
    if (!b) return;
    SetTransform(id, position, rotation);
    b->sweepStart = b->position;
}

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
    b->scale = scale;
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

Vector2 CollisionWorld::GetVelocity(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->velocity : Vector2{};
}

void CollisionWorld::SetEnabled(BodyId id, bool enabled) {
    Body* b = Resolve(id, "SetEnabled");
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    // A new epoch orphans every contact of the old one: they are dropped without exit events, and the
    // events already handed out for this body stop being live.
    b->epoch = ++epochCounter;
    b->sweepStart = b->position;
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
    b->layer = std::uint8_t(layer);
}

int CollisionWorld::GetLayer(BodyId id) const {
    const Body* b = Find(id);
    return b ? b->layer : 0;
}

void CollisionWorld::SetShape(BodyId id, const ShapeDef& shape) {
    if (Body* b = Resolve(id, "SetShape")) b->shape = Sanitized(shape);
}

void CollisionWorld::SetTrigger(BodyId id, bool isTrigger) {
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
}

Physics::WorldShape CollisionWorld::ShapeOf(const Body& b) const {
    Vector2 center =
        b.position + Rotate({b.shape.offset.x * b.scale.x, b.shape.offset.y * b.scale.y}, b.axisX);
    Physics::WorldShape s;
    s.type = b.shape.type;
    s.center = center;
    if (b.shape.type == ShapeType::Circle) {
        s.radius = b.shape.radius * std::max(std::fabs(b.scale.x), std::fabs(b.scale.y));
    } else {
        s.half = AbsScale(b.shape.size, b.scale) * 0.5f;
        s.axisX = b.axisX;
    }
    return s;
}

// ---- queries ----

bool CollisionWorld::IsLive(const ContactEvent& e) const {
    const Body* a = Find(e.bodyA);
    const Body* b = Find(e.bodyB);
    return a && b && a->enabled && b->enabled && a->epoch == e.epochA && b->epoch == e.epochB;
}

bool CollisionWorld::IsTouching(BodyId a, BodyId b) const {
    if (a.index > b.index) std::swap(a, b);
    const Body* low = Find(a);
    const Body* high = Find(b);
    if (!low || !high || a.index == b.index || !low->enabled || !high->enabled) return false;
    const Physics::Contact* c = contacts.Find(Physics::ContactTable::Key(a.index, b.index));
    return c && c->epochA == low->epoch && c->epochB == high->epoch;
}

void CollisionWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask,
                                   std::vector<BodyId>& out) const {
    out.clear();
    Physics::WorldShape probe = Physics::MakeCircle(center, std::max(radius, 0.0f));
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        if (!b.alive || !b.enabled || !(layerMask & LayerBit(b.layer))) continue;
        if (Physics::Overlaps(probe, ShapeOf(b))) out.push_back({i, b.generation});
    }
}

void CollisionWorld::OverlapPoint(Vector2 point, std::uint32_t layerMask, std::vector<BodyId>& out) const {
    out.clear();
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        if (!b.alive || !b.enabled || !(layerMask & LayerBit(b.layer))) continue;
        if (Physics::ContainsPoint(ShapeOf(b), point)) out.push_back({i, b.generation});
    }
}

// ---- the step ----

void CollisionWorld::Step(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) {
        Log::Write("CollisionWorld: Step needs a finite, non-negative time; stepped with 0 instead.");
        dt = 0;
    }
    events.clear();
    ++stepCounter;
    BuildProxies(dt);
    FindPairs();
    EndUnseenContacts();
    std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        if (x.bodyA.index != y.bodyA.index) return x.bodyA.index < y.bodyA.index;
        if (x.bodyB.index != y.bodyB.index) return x.bodyB.index < y.bodyB.index;
        return x.type < y.type;
    });
    for (Body& b : bodies)
        b.sweepStart = b.position;
}

void CollisionWorld::BuildProxies(float dt) {
    std::uint32_t counts[LayerCount] = {};
    for (Body& b : bodies) {
        if (!b.alive || !b.enabled) continue;
        if (b.type == BodyType::Kinematic) b.position += b.velocity * dt;
        ++counts[b.layer];
    }
    layerStart[0] = 0;
    for (int l = 0; l < LayerCount; ++l)
        layerStart[l + 1] = layerStart[l] + counts[l];
    proxies.resize(layerStart[LayerCount]);

    std::uint32_t cursor[LayerCount];
    std::copy(layerStart, layerStart + LayerCount, cursor);
    for (std::uint32_t i = 0; i < bodies.size(); ++i) {
        const Body& b = bodies[i];
        if (!b.alive || !b.enabled) continue;
        Proxy& p = proxies[cursor[b.layer]++];
        p.shape = ShapeOf(b);
        p.displacement = b.position - b.sweepStart;
        Physics::Aabb now = Physics::ComputeAabb(p.shape);
        p.bounds = {
            std::min(now.minX, now.minX - p.displacement.x), std::min(now.minY, now.minY - p.displacement.y),
            std::max(now.maxX, now.maxX - p.displacement.x), std::max(now.maxY, now.maxY - p.displacement.y)};
        p.body = i;
        p.epoch = b.epoch;
        p.layer = b.layer;
        p.trigger = b.trigger;
        p.inert = !IsFinite(p.bounds);
        p.large = false;
    }

    largeProxies.clear();
    gridItems.clear();
    std::fill(std::begin(smallCount), std::end(smallCount), 0u);
    for (std::uint32_t i = 0; i < proxies.size(); ++i) {
        Proxy& p = proxies[i];
        if (p.inert) continue;
        if (grid.Cells(p.bounds).Count() > LargeBodyCells) {
            p.large = true;
            largeProxies.push_back(i);
        } else {
            gridItems.push_back({p.bounds, i, p.layer});
            ++smallCount[p.layer];
        }
    }
    grid.Build(gridItems);

    if (visitStamp.size() < proxies.size()) visitStamp.resize(proxies.size(), 0);
    if (visitCounter > 0xF0000000u) {
        std::fill(visitStamp.begin(), visitStamp.end(), 0u);
        visitCounter = 0;
    }
}

void CollisionWorld::FindPairs() {
    for (int a = 0; a < LayerCount; ++a) {
        if (layerStart[a] == layerStart[a + 1]) continue;
        std::uint32_t mask = matrix.CollisionMask(a);
        for (int b = a; b < LayerCount; ++b)
            if ((mask & LayerBit(b)) && layerStart[b] != layerStart[b + 1]) PairLayers(a, b);
    }
}

void CollisionWorld::PairLayers(int la, int lb) {
    // Large bodies against everything of the other layer; on one layer each pair of two large bodies once.
    for (std::uint32_t big : largeProxies) {
        int layer = proxies[big].layer;
        if (layer != la && layer != lb) continue;
        int other = layer == la ? lb : la;
        for (std::uint32_t j = layerStart[other]; j < layerStart[other + 1]; ++j) {
            if (j == big || proxies[j].inert) continue;
            if (proxies[j].large && (la == lb ? j < big : layer == lb)) continue;
            TestPair(big, j);
        }
    }
    if (la == lb) {
        if (smallCount[la] < 2) return;
        for (std::uint32_t i = layerStart[la]; i < layerStart[la + 1]; ++i)
            if (!proxies[i].large && !proxies[i].inert) QueryGrid(i, la, true);
        return;
    }
    if (smallCount[la] == 0 || smallCount[lb] == 0) return;
    // The smaller side asks the grid for the larger one.
    int query = smallCount[la] <= smallCount[lb] ? la : lb;
    int target = query == la ? lb : la;
    for (std::uint32_t i = layerStart[query]; i < layerStart[query + 1]; ++i)
        if (!proxies[i].large && !proxies[i].inert) QueryGrid(i, target, false);
}

void CollisionWorld::QueryGrid(std::uint32_t proxy, int targetLayer, bool onlyHigher) {
    const Physics::Aabb bounds = proxies[proxy].bounds;
    const std::uint32_t visit = ++visitCounter;
    const Physics::CellRange r = grid.Cells(bounds);
    for (std::int32_t y = r.y0; y <= r.y1; ++y) {
        for (std::int32_t x = r.x0; x <= r.x1; ++x) {
            for (const Physics::GridItem& item : grid.Bucket(x, y, std::uint32_t(targetLayer))) {
                if (item.layer != std::uint32_t(targetLayer) || !Physics::AabbsOverlap(bounds, item.bounds))
                    continue;
                if (onlyHigher && item.id <= proxy) continue;
                if (visitStamp[item.id] == visit) continue;
                visitStamp[item.id] = visit;
                TestPair(proxy, item.id);
            }
        }
    }
}

void CollisionWorld::TestPair(std::uint32_t ia, std::uint32_t ib) {
    const Proxy& a = proxies[ia];
    const Proxy& b = proxies[ib];
    if (!Physics::AabbsOverlap(a.bounds, b.bounds)) return;
    bool now = Physics::Overlaps(a.shape, b.shape);
    if (!now) {
        Vector2 relative = a.displacement - b.displacement;
        if (relative.IsZero() || !Physics::SweptOverlaps(a.shape, relative, b.shape)) return;
    }
    if (a.body < b.body)
        RecordTouch(a, b, now);
    else
        RecordTouch(b, a, now);
}

void CollisionWorld::RecordTouch(const Proxy& low, const Proxy& high, bool overlappingNow) {
    bool trigger = low.trigger || high.trigger;
    bool inserted = false;
    Physics::Contact& c = contacts.FindOrInsert(Physics::ContactTable::Key(low.body, high.body), inserted);
    bool continuing = !inserted && c.epochA == low.epoch && c.epochB == high.epoch;
    if (continuing && c.trigger != trigger) {
        if (c.trigger) Emit(ContactEventType::TriggerExit, low.body, high.body, low.epoch, high.epoch);
        continuing = false;
    }
    if (!continuing) {
        c.epochA = low.epoch;
        c.epochB = high.epoch;
        c.trigger = trigger;
        Emit(trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionBegin, low.body, high.body,
             low.epoch, high.epoch);
    }
    if (overlappingNow) {
        c.step = stepCounter;
        return;
    }
    // Touched on the way but apart at the end of the step: the contact is already over.
    if (trigger) Emit(ContactEventType::TriggerExit, low.body, high.body, low.epoch, high.epoch);
    contacts.Erase(c);
}

void CollisionWorld::EndUnseenContacts() {
    for (Physics::Contact& c : contacts.Slots()) {
        if (c.state != Physics::ContactTable::Live || c.step == stepCounter) continue;
        std::uint32_t low = std::uint32_t(c.key >> 32), high = std::uint32_t(c.key);
        // Contacts of bodies that left (disabled, destroyed, re-enabled) carry an old epoch: dropped
        // silently.
        if (c.trigger && bodies[low].epoch == c.epochA && bodies[high].epoch == c.epochB)
            Emit(ContactEventType::TriggerExit, low, high, c.epochA, c.epochB);
        contacts.Erase(c);
    }
    contacts.Compact();
}

void CollisionWorld::Emit(ContactEventType type, std::uint32_t low, std::uint32_t high,
                          std::uint32_t lowEpoch, std::uint32_t highEpoch) {
    const Body& a = bodies[low];
    const Body& b = bodies[high];
    events.push_back(
        {type, {low, a.generation}, {high, b.generation}, a.userData, b.userData, lowEpoch, highEpoch});
}

} // namespace Engine
