// Collider and body components: what an object offers to the collision world.
// The world keeps the shapes; these components are the scene-side handles that game code reads and sets.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <span>

namespace Engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    void Reflect(Fields& f) override;

    bool isTrigger = false;
    Vector2 offset{};

    // The body this collider moves with: on its own object or a parent.
    Rigidbody2D* attachedRigidbody() const;
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    void Reflect(Fields& f) override;
    Vector2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    void Reflect(Fields& f) override;
    float radius = 0.5f;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
std::span<const char* const> EnumNames(RigidbodyType2D);

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    void Reflect(Fields& f) override;
    RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;
    Vector2 velocity{};
};

} // namespace Engine
