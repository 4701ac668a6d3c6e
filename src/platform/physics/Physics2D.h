// The bridge between scene objects and the collision world.
//
// Every enabled collider owns one body. Before each step a body takes its object's place (swept, so a fast
// object moved by game code still meets what it passed); kinematic bodies move by their velocity in the
// step and hand the result back to their transform. After the step every live contact is delivered to the
// components of both objects, in the world's order. A component that disables or despawns an object in a
// callback is safe: each delivery first checks that both bodies are still the ones that touched.
#pragma once
#include "platform/physics/CollisionWorld.h"

#include <string>
#include <vector>

namespace Engine {

class Collider2D;
class GameObject;

// The enabled colliders, in a dense list. The step walks them by body slot instead (BySlot: null where a
// slot has no enabled collider), so that it reads the world's bodies in order and the objects in about
// the order they were made, rather than hopping over the heap.
struct ColliderRegistry {
    // Call once the collider's body exists.
    static void Add(Collider2D& c);
    static void Remove(Collider2D& c);
    static const std::vector<Collider2D*>& All();
    // Room for `count` colliders at once, so that enabling up to that many allocates nothing.
    static void Reserve(std::size_t count);
    static const std::vector<Collider2D*>& BySlot();
    // Forgets the slots, for a fresh world (its bodies are numbered anew).
    static void ClearSlots();
};

namespace Physics2D {

CollisionWorld& World();
// A fresh world with the same layer matrix (a new run or test), so body slots come back in the same order.
void ResetWorld();
// Loads the layer matrix from a content file; returns the error line, or "" on success.
std::string LoadLayerMatrix(const std::string& contentPath = "physics.json");
// One physics step: sync, step, deliver. Installed as the main loop's physics step.
void Step(float dt);
// Colliders on the layers of the mask that overlap the circle, where they stand now.
void OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask, std::vector<Collider2D*>& out);
Collider2D* ColliderOf(BodyId body);

} // namespace Physics2D
} // namespace Engine
