// Where an object is: position, rotation about z and scale, relative to its parent.
// World values are computed from the parent chain on demand; hierarchies in this game are a few levels deep.
#pragma once
#include "platform/base/Math.h"

#include <string_view>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner_) : owner(&owner_) {}

    GameObject& gameObject() const { return *owner; }

    Vector3 localPosition{};
    float localRotation = 0; // degrees about z
    Vector3 localScale{1, 1, 1};
    // Turns about the object's own x and y axes (degrees) in a flat world: a ship banking about its forward
    // axis. They are only drawn, as a squash of the turned axis's neighbour (cos of the angle); physics and
    // positions ignore them.
    Vector2 localTilt{};

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 eulerAngles() const { return {0, 0, rotation()}; }
    void SetEulerAngles(Vector3 e) { SetRotation(e.z); }
    Vector3 lossyScale() const;
    // How much this object's own x and y extents are squashed by its tilt and its ancestors' (1, 1 when
    // nothing tilts). An ancestor's squash reaches a child turned against it along the child's own axes.
    Vector2 TiltScale() const;

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(float degrees) { localRotation += degrees; }
    // Turns the object about the z axis through a world point.
    void RotateAround(Vector3 point, float degrees);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const { return local.Rotated(rotation()); }
    Vector2 right() const { return Vector2::FromAngle(rotation()); }
    Vector2 up() const { return Vector2::FromAngle(rotation() + 90.0f); }

    Transform* parent() const { return parentTransform; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // A descendant by "Child/Grandchild" path, or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class World;
    bool IsTranslationOnly() const;
    GameObject* owner;
    // The parent's transform, kept beside the local values that world positions are read with, so that a
    // walk up the hierarchy stays on the transforms' own memory.
    Transform* parentTransform = nullptr;
};

} // namespace Engine
