/*
 * Turns local position, rotation and scale into world values and back by walking up the parent
 * chain on each call. No world value is cached, so a change to a parent shows in its children at
 * once. Setters of world values solve for the local value under the current parent. Changes to the
 * hierarchy are handed to the owning GameObject, which holds the child list.
 */
#include "platform/scene/Transform.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace Engine {

// Most parents in play (pool holders, spawners, the level's roots) neither turn nor scale: they skip the
// trigonometry. Turning by zero and scaling by one give the same point either way.
bool Transform::IsTranslationOnly() const {
    return localRotation == 0 && localScale.x == 1 && localScale.y == 1 && localScale.z == 1;
}

// Applies scale, then rotation, then offset, and lets the parent do the same with the result. With
// scale 2, no rotation and position (10, 0), local (1, 0) becomes (2, 0) and then (12, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    if (IsTranslationOnly()) {
        Vector3 inParent{local.x + localPosition.x, local.y + localPosition.y, local.z + localPosition.z};
        const Transform* p = parent();
        return p ? p->TransformPoint(inParent) : inParent;
    }
    Vector2 scaled{local.x * localScale.x, local.y * localScale.y};
    Vector2 turned = scaled.Rotated(localRotation);
    Vector3 inParent{turned.x + localPosition.x, turned.y + localPosition.y,
                     local.z * localScale.z + localPosition.z};
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the outermost ancestor is undone first and this
// object's scale last.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    if (IsTranslationOnly())
        return {inParent.x - localPosition.x, inParent.y - localPosition.y, inParent.z - localPosition.z};
    Vector2 d = Vector2{inParent.x - localPosition.x, inParent.y - localPosition.y}.Rotated(-localRotation);
    // A zero scale cannot be undone; that axis gives 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(d.x, localScale.x), safeDiv(d.y, localScale.y),
            safeDiv(inParent.z - localPosition.z, localScale.z)};
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

// A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation = p ? worldDegrees - p->rotation() : worldDegrees;
}

// Multiplies axis by axis and ignores rotation between levels, so skew under a turned, unevenly
// scaled parent is not represented.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale;
    Vector3 s = p->lossyScale();
    return {s.x * localScale.x, s.y * localScale.y, s.z * localScale.z};
}

Vector2 Transform::TiltScale() const {
    Vector2 result{1, 1};
    float below = 0; // rotation of the drawn object relative to the level being looked at
    for (const Transform* t = this; t; t = t->parent()) {
        if (t->localTilt.x != 0 || t->localTilt.y != 0) {
            const float sx = std::cos(t->localTilt.y * Deg2Rad), sy = std::cos(t->localTilt.x * Deg2Rad);
            const float c = std::cos(below * Deg2Rad), s = std::sin(below * Deg2Rad);
            // The length of the drawn object's x axis, (c, s) seen from this level, after the
            // squash. With localTilt.y 60 (sx 0.5, sy 1) and a child turned 90, x keeps 1 and y
            // gets 0.5.
            result.x *= std::sqrt(sx * c * sx * c + sy * s * sy * s);
            result.y *= std::sqrt(sx * s * sx * s + sy * c * sy * c);
        }
        // Added after the tilt is used, because a level tilts about its own axes, which have
        // already turned with it.
        below += t->localRotation;
    }
    return result;
}

void Transform::RotateAround(Vector3 point, float degrees) {
    Vector3 pos = position();
    Vector2 offset = Vector2{pos.x - point.x, pos.y - point.y}.Rotated(degrees);
    SetPosition({point.x + offset.x, point.y + offset.y, pos.z});
    SetRotation(rotation() + degrees);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner->SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(owner->Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = owner->Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<std::size_t>(index)]->transform;
}

// Takes the first child of each name and never backtracks to a later one with the same name. An
// empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* current = owner;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->Children())
            if (child->Name() == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == owner ? nullptr : &const_cast<GameObject*>(current)->transform;
}

// An object counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

} // namespace Engine
