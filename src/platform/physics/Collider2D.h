// Collider and body components: what an object offers to the collision world (see Physics2D.h).
#pragma once
#include "platform/base/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

#include <span>

namespace Engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger = false;
    Vector2 offset{};

    // The body this collider moves with: on its own object or a parent.
    Rigidbody2D* attachedRigidbody() const;
    // The body found when the collider was last enabled (the step's fast path).
    Rigidbody2D* CachedRigidbody() const { return rigidbody.Get(); }
    // The handle of that body, for the step to fetch its memory ahead of use.
    Handle CachedRigidbodyHandle() const { return rigidbody.GetHandle(); }
    BodyId Body() const { return body; }
    void SetTrigger(bool value);
    // Re-reads size, offset and trigger after game code changed them.
    void RefreshShape();

    virtual ShapeDef Shape() const = 0;

private:
    friend void SyncCollider(Collider2D& c);
    friend struct ColliderRegistry;
    friend class Rigidbody2D;
    BodyId body{};
    int registryIndex = -1;
    bool placedSinceEnable = false; // the first move after enabling is a placement, not a sweep
    Ref<Rigidbody2D> rigidbody;     // found when enabled: the step reads it for every collider
    int syncedLayer = -1;
    Vector2 syncedPosition{};
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
public:
    void Reflect(Fields& f) override;
    ShapeDef Shape() const override;
    Vector2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
public:
    void Reflect(Fields& f) override;
    ShapeDef Shape() const override;
    float radius = 0.5f;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
std::span<const char* const> EnumNames(RigidbodyType2D);

// A body that moves by its velocity every physics step (the engine never pushes bodies apart).
class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    void Reflect(Fields& f) override;
    // A body added after its colliders takes them along from then on.
    void OnEnable() override;
    RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;
    Vector2 velocity{};
};

} // namespace Engine
