#include "platform/physics/Physics2D.h"

#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Engine {

namespace {
// The high 32 bits become the handle's first field and the low 32 its second: 0x0000000500000002
// gives {5, 2}.
Handle Unpack(std::uint64_t v) {
    return {static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v)};
}

std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*>* list = new std::vector<Collider2D*>;
    return *list;
}
std::vector<Collider2D*>& slotted() {
    static std::vector<Collider2D*>* list = new std::vector<Collider2D*>;
    return *list;
}
} // namespace

void ColliderRegistry::Add(Collider2D& c) {
    if (c.registryIndex >= 0) return;
    auto& list = registry();
    c.registryIndex = static_cast<int>(list.size());
    // Grows once for every object that exists rather than at each new high-water mark during play.
    if (list.size() == list.capacity())
        list.reserve(std::max<std::size_t>(list.capacity() * 2, std::size_t(Object::LiveCount()) / 2 + 64));
    list.push_back(&c);
    if (!Physics2D::World().IsValid(c.body)) return;
    auto& slots = slotted();
    const std::size_t slot = c.body.index;
    if (slot >= slots.size()) {
        if (slot >= slots.capacity()) slots.reserve(std::max(slots.capacity() * 2, slot + 64));
        slots.resize(slot + 1, nullptr);
    }
    slots[slot] = &c;
}

const std::vector<Collider2D*>& ColliderRegistry::BySlot() {
    return slotted();
}

void ColliderRegistry::ClearSlots() {
    slotted().clear();
}

void ColliderRegistry::Remove(Collider2D& c) {
    if (c.registryIndex < 0) return;
    auto& slots = slotted();
    if (c.body.index < slots.size() && slots[c.body.index] == &c) slots[c.body.index] = nullptr;
    auto& list = registry();
    std::size_t i = static_cast<std::size_t>(c.registryIndex);
    list[i] = list.back();
    list[i]->registryIndex = static_cast<int>(i);
    list.pop_back();
    c.registryIndex = -1;
}

void ColliderRegistry::Reserve(std::size_t count) {
    registry().reserve(count);
    slotted().reserve(count); // a body's slot is below the number of bodies there have been at once
}

const std::vector<Collider2D*>& ColliderRegistry::All() {
    return registry();
}

// Brings a body to its object's place, layer and velocity before a step.
void SyncCollider(Collider2D& c) {
    CollisionWorld& world = Physics2D::World();
    if (!world.IsValid(c.body)) return;
    int layer = c.gameObject().Layer();
    if (layer != c.syncedLayer) {
        world.SetLayer(c.body, layer);
        c.syncedLayer = layer;
    }
    const Transform& t = c.transform();
    Vector2 p = t.position().xy();
    const bool moved = !(p == c.syncedPosition);
    // A pooled copy is enabled where it waited and then put in place: that first move is a placement.
    const bool teleport = !c.placedSinceEnable;
    const float rotation = moved ? t.rotation() : 0.0f;
    if (moved) c.syncedPosition = p;
    c.placedSinceEnable = true;
    Rigidbody2D* rb = c.CachedRigidbody();
    const Vector2* velocity = rb && rb->bodyType != RigidbodyType2D::Static ? &rb->velocity : nullptr;
    if (moved || velocity) world.SyncBody(c.body, moved ? &p : nullptr, rotation, teleport, velocity);
}

namespace {

// The step walks tens of thousands of colliders whose objects lie all over the heap; each one read in turn
// would wait on memory several times (collider, object, body record, rigidbody). Walking ahead fetches
// them in stages: the collider far ahead, what it points to nearer, so that all arrive in time.
void Prefetch(const void* address, int lines) {
    const char* p = static_cast<const char*>(address);
    for (int i = 0; i < lines; ++i)
        PrefetchLine(p + 64 * i);
}

class ColliderPrefetcher {
public:
    ColliderPrefetcher(const std::vector<Collider2D*>& list_, const CollisionWorld& world_)
        : list(list_), world(world_) {}
    // Call before handling list[i]; the list may hold nulls.
    void Ahead(std::size_t i) const {
        const std::size_t n = list.size();
        if (i + Far < n && list[i + Far]) Prefetch(list[i + Far], 2);
        if (i + Middle < n && list[i + Middle]) {
            const Collider2D* c = list[i + Middle];
            Prefetch(&c->gameObject(), 3);
            world.PrefetchBody(c->Body());
            const Handle h = c->CachedRigidbodyHandle();
            if (h.index != 0 && h.index < ObjectTable::slotCount) Prefetch(&ObjectTable::slots[h.index], 1);
        }
        if (i + Near < n && list[i + Near]) {
            const Handle h = list[i + Near]->CachedRigidbodyHandle();
            if (h.index != 0 && h.index < ObjectTable::slotCount)
                if (const Object* rb = ObjectTable::slots[h.index].object) Prefetch(rb, 2);
        }
    }

private:
    static constexpr std::size_t Far = 24, Middle = 12, Near = 4;
    const std::vector<Collider2D*>& list;
    const CollisionWorld& world;
};

} // namespace

namespace Physics2D {

namespace {
// Hands out the pointer itself by reference, which lets ResetWorld replace the world behind
// World().
CollisionWorld*& WorldSlot() {
    static CollisionWorld* world = new CollisionWorld;
    return world;
}
} // namespace

CollisionWorld& World() {
    return *WorldSlot();
}

void ResetWorld() {
    LayerMatrix layers = World().Layers();
    delete WorldSlot();
    WorldSlot() = new CollisionWorld;
    ColliderRegistry::ClearSlots();
    World().Layers() = layers;
}

std::string LoadLayerMatrix(const std::string& contentPath) {
    try {
        return World().Layers().LoadFile(Content::Resolve(contentPath));
    } catch (const ContentError& e) {
        return e.what();
    }
}

Collider2D* ColliderOf(BodyId body) {
    if (!World().IsValid(body)) return nullptr;
    // Null also when the handle no longer resolves or names an object that is not a collider.
    return dynamic_cast<Collider2D*>(Object::Resolve(Unpack(World().GetUserData(body))));
}

namespace {

template <class Call>
void Deliver(const ContactEvent& e, Collider2D* self, Collider2D* other, Call call) {
    GameObject& object = self->gameObject();
    const auto& components = object.Components();
    // Indexing and rereading the size each pass keeps the loop valid if a callback adds a
    // component and the list grows.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!World().IsLive(e)) return; // a callback took one of the two out of play
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) call(c, *other, *self);
    }
}

} // namespace

void Step(float dt) {
    // Syncing and following run no game code, so the registry cannot change under these two walks;
    // delivering contacts below may, and walks the world's events instead.
    // Walked by body slot: see ColliderRegistry.
    const std::vector<Collider2D*>& colliders = ColliderRegistry::BySlot();
    CollisionWorld& world = World();
    const ColliderPrefetcher ahead(colliders, world);
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ahead.Ahead(i);
        if (colliders[i]) SyncCollider(*colliders[i]);
    }
    world.Step(dt);
    // Kinematic bodies moved in the step: their objects follow.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ahead.Ahead(i);
        Collider2D* c = colliders[i];
        if (!c) continue;
        Vector2 p;
        if (!world.KinematicPosition(c->Body(), p)) continue;
        Rigidbody2D* rb = c->CachedRigidbody();
        if (!rb || rb->velocity.IsZero()) continue;
        Transform& t = rb->transform();
        Vector3 old = t.position();
        Vector2 delta = p - (&t == &c->transform() ? old.xy() : c->transform().position().xy());
        t.SetPosition({old.x + delta.x, old.y + delta.y, old.z});
        SyncCollider(*c);
    }
    for (const ContactEvent& e : world.Events()) {
        if (!world.IsLive(e)) continue;
        Collider2D* a = ColliderOf(e.bodyA);
        Collider2D* b = ColliderOf(e.bodyB);
        if (!a || !b) continue;
        switch (e.type) {
        case ContactEventType::TriggerEnter:
            Deliver(e, a, b,
                    [](Component* c, Collider2D& other, Collider2D&) { c->OnTriggerEnter2D(other); });
            Deliver(e, b, a,
                    [](Component* c, Collider2D& other, Collider2D&) { c->OnTriggerEnter2D(other); });
            break;
        case ContactEventType::TriggerExit:
            Deliver(e, a, b, [](Component* c, Collider2D& other, Collider2D&) { c->OnTriggerExit2D(other); });
            Deliver(e, b, a, [](Component* c, Collider2D& other, Collider2D&) { c->OnTriggerExit2D(other); });
            break;
        case ContactEventType::CollisionBegin: {
            auto hit = [](Component* c, Collider2D& other, Collider2D& self) {
                Collision2D collision{&other.gameObject(), &other, &self};
                c->OnCollisionEnter2D(collision);
            };
            Deliver(e, a, b, hit);
            Deliver(e, b, a, hit);
            break;
        }
        }
    }
}

void OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask, std::vector<Collider2D*>& out) {
    // Kept between calls to reuse its storage. The caller's list is replaced, not appended to, and
    // bodies without a live collider are left out.
    static std::vector<BodyId> ids;
    World().OverlapCircle(center, radius, layerMask, ids);
    out.clear();
    for (BodyId id : ids)
        if (Collider2D* c = ColliderOf(id)) out.push_back(c);
}

} // namespace Physics2D
} // namespace Engine
