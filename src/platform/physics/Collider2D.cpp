/*
 * Ties collider components to bodies in the collision world. The first enable creates a body,
 * disabling only switches it off, later enables refresh and reuse it, and the destructor destroys
 * it. ColliderRegistry lists a collider only between enable and disable. Each collider caches the
 * Rigidbody2D it found on enabling, and a Rigidbody2D enabled later updates that cache for the
 * colliders on its own object.
 */
#include "platform/physics/Collider2D.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Physics2D.h"

#include <vector>

namespace Engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);
ENGINE_REGISTER_COMPONENT(CircleCollider2D);
ENGINE_REGISTER_COMPONENT(Rigidbody2D);

namespace {
// In the order of the enum's values, 0 to 2.
constexpr const char* bodyTypeNames[] = {"Dynamic", "Kinematic", "Static"};
std::uint64_t Pack(Handle h) {
    // The index fills the high 32 bits and the generation the low ones: index 3, generation 5
    // gives 12884901893. The cast widens the index before the shift.
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}
} // namespace
std::span<const char* const> EnumNames(RigidbodyType2D) {
    return bodyTypeNames;
}

Collider2D::~Collider2D() {
    ColliderRegistry::Remove(*this);
    // A collider that was never enabled has no body, hence the check.
    if (Physics2D::World().IsValid(body)) Physics2D::World().DestroyBody(body);
}

void Collider2D::Reflect(Fields& f) {
    f.Field("isTrigger", isTrigger);
    f.Field("offset", offset);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
    CollisionWorld& world = Physics2D::World();
    Vector3 p = transform().position();
    Vector3 s = transform().lossyScale();
    syncedPosition = p.xy();
    syncedLayer = gameObject().Layer();
    // Looked up again on each enable, since the object may have gained a body or a new parent
    // meanwhile.
    rigidbody = attachedRigidbody();
    placedSinceEnable = false;
    // Shape, trigger flag, layer and placement may all have changed while the collider was off, so
    // they are brought up to date before the body is switched on.
    if (world.IsValid(body)) {
        world.SetShape(body, Shape());
        world.SetTrigger(body, isTrigger);
        world.SetLayer(body, syncedLayer);
        world.Teleport(body, syncedPosition, transform().rotation());
        world.SetScale(body, {s.x, s.y});
        world.SetEnabled(body, true);
        ColliderRegistry::Add(*this);
        return;
    }
    BodyDef def;
    def.position = syncedPosition;
    def.rotation = transform().rotation();
    def.scale = {s.x, s.y};
    def.shape = Shape();
    def.isTrigger = isTrigger;
    def.layer = syncedLayer;
    def.userData = Pack(GetHandle());
    // Dynamic and Kinematic both become a kinematic body that starts with the rigidbody's
    // velocity. With a Static rigidbody, or none, the type stays at BodyDef's default.
    if (Rigidbody2D* rb = rigidbody.Get(); rb && rb->bodyType != RigidbodyType2D::Static) {
        def.type = BodyType::Kinematic;
        def.velocity = rb->velocity;
    }
    body = world.CreateBody(def);
    // Filed with its body, which the registry orders the step's walk by.
    ColliderRegistry::Add(*this);
}

void Collider2D::OnDisable() {
    ColliderRegistry::Remove(*this);
    // The body is kept, so the next OnEnable takes its reuse branch instead of creating another.
    if (Physics2D::World().IsValid(body)) Physics2D::World().SetEnabled(body, false);
}

void Collider2D::SetTrigger(bool value) {
    isTrigger = value;
    // Before the first enable there is no body to tell; the stored flag reaches it through
    // OnEnable.
    if (Physics2D::World().IsValid(body)) Physics2D::World().SetTrigger(body, value);
}

void Collider2D::RefreshShape() {
    if (!Physics2D::World().IsValid(body)) return;
    Physics2D::World().SetShape(body, Shape());
    Physics2D::World().SetTrigger(body, isTrigger);
}

void BoxCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f.Field("size", size);
}

ShapeDef BoxCollider2D::Shape() const {
    ShapeDef s;
    s.type = ShapeType::Box;
    s.offset = offset;
    // The size is passed unscaled; OnEnable hands the transform's scale to the body separately.
    s.size = size;
    return s;
}

void CircleCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f.Field("radius", radius);
}

ShapeDef CircleCollider2D::Shape() const {
    ShapeDef s;
    s.type = ShapeType::Circle;
    s.offset = offset;
    s.radius = radius;
    return s;
}

void Rigidbody2D::OnEnable() {
    // Walked in place: bodies are enabled every time a pooled bullet comes out, so nothing is collected.
    for (const auto& component : gameObject().Components()) {
        auto* c = dynamic_cast<Collider2D*>(component.get());
        if (!c) continue;
        // A collider enabled after this component was added has already found it, and its body was
        // set up to match.
        if (c->rigidbody.Get() == this) continue;
        // Only colliders on this same object are taken over here; those on child objects look for
        // their rigidbody when they are next enabled.
        c->rigidbody = this;
        CollisionWorld& world = Physics2D::World();
        if (world.IsValid(c->body))
            world.SetBodyType(c->body,
                              bodyType == RigidbodyType2D::Static ? BodyType::Static : BodyType::Kinematic);
    }
}

void Rigidbody2D::Reflect(Fields& f) {
    f.Field("bodyType", bodyType);
    f.Field("velocity", velocity);
}

} // namespace Engine
