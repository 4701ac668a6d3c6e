#include "platform/physics/Physics2D.h"

#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"

namespace Engine {

namespace {
Handle Unpack(std::uint64_t v) {
    return {static_cast<std::uint32_t>(v >> 32), static_cast<std::uint32_t>(v)};
}

std::vector<Collider2D*> scratchColliders;
std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*>* list = new std::vector<Collider2D*>;
    return *list;
}
} // namespace

void ColliderRegistry::Add(Collider2D& c) {
    if (c.registryIndex >= 0) return;
    c.registryIndex = static_cast<int>(registry().size());
    registry().push_back(&c);
}

void ColliderRegistry::Remove(Collider2D& c) {
    if (c.registryIndex < 0) return;
    auto& list = registry();
    std::size_t i = static_cast<std::size_t>(c.registryIndex);
    list[i] = list.back();
    list[i]->registryIndex = static_cast<int>(i);
    list.pop_back();
    c.registryIndex = -1;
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
    Vector2 p = c.transform().position().xy();
    if (!(p == c.syncedPosition)) {
        // A pooled copy is enabled where it waited and then put in place: that first move is a placement.
        if (c.placedSinceEnable)
            world.SetTransform(c.body, p, c.transform().rotation());
        else
            world.Teleport(c.body, p, c.transform().rotation());
        c.syncedPosition = p;
    }
    c.placedSinceEnable = true;
    if (Rigidbody2D* rb = c.CachedRigidbody(); rb && rb->bodyType != RigidbodyType2D::Static)
        world.SetVelocity(c.body, rb->velocity);
}

namespace Physics2D {

namespace {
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
    return dynamic_cast<Collider2D*>(Object::Resolve(Unpack(World().GetUserData(body))));
}

namespace {

// A copy of the registry, since delivering contacts may enable and disable colliders.
void CollectColliders(std::vector<Collider2D*>& out) {
    out.assign(ColliderRegistry::All().begin(), ColliderRegistry::All().end());
}

template <class Call>
void Deliver(const ContactEvent& e, Collider2D* self, Collider2D* other, Call call) {
    GameObject& object = self->gameObject();
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!World().IsLive(e)) return; // a callback took one of the two out of play
        Component* c = components[i].get();
        if (c->isActiveAndEnabled()) call(c, *other, *self);
    }
}

} // namespace

void Step(float dt) {
    CollectColliders(scratchColliders);
    for (Collider2D* c : scratchColliders)
        SyncCollider(*c);
    CollisionWorld& world = World();
    world.Step(dt);
    // Kinematic bodies moved in the step: their objects follow.
    for (Collider2D* c : scratchColliders) {
        if (!world.IsValid(c->Body()) || world.GetBodyType(c->Body()) != BodyType::Kinematic) continue;
        Rigidbody2D* rb = c->CachedRigidbody();
        if (!rb || rb->velocity.IsZero()) continue;
        Vector2 p = world.GetPosition(c->Body());
        Transform& t = rb->transform();
        Vector3 old = t.position();
        Vector2 delta = p - c->transform().position().xy();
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
    static std::vector<BodyId> ids;
    World().OverlapCircle(center, radius, layerMask, ids);
    out.clear();
    for (BodyId id : ids)
        if (Collider2D* c = ColliderOf(id)) out.push_back(c);
}

} // namespace Physics2D
} // namespace Engine
