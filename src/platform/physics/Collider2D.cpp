#include "platform/physics/Collider2D.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);
ENGINE_REGISTER_COMPONENT(CircleCollider2D);
ENGINE_REGISTER_COMPONENT(Rigidbody2D);

namespace {
constexpr const char* bodyTypeNames[] = {"Dynamic", "Kinematic", "Static"};
}
std::span<const char* const> EnumNames(RigidbodyType2D) { return bodyTypeNames; }

void Collider2D::Reflect(Fields& f) {
    f.Field("isTrigger", isTrigger);
    f.Field("offset", offset);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

void BoxCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f.Field("size", size);
}

void CircleCollider2D::Reflect(Fields& f) {
    Collider2D::Reflect(f);
    f.Field("radius", radius);
}

void Rigidbody2D::Reflect(Fields& f) {
    f.Field("bodyType", bodyType);
    f.Field("velocity", velocity);
}

} // namespace Engine
