// The value records of the collision world: body handles, body and shape definitions, contact events.
#pragma once
#include "platform/base/Math.h"
#include <cstdint>

namespace Engine {

// Asks the cache for the line holding `address`, for walks that know what they will read next. Written
// as an instruction of its own on x86: the compiler's builtin was dropped from the step's inlined walks.
inline void PrefetchLine(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

// A generation-checked handle. Generation 0 is never issued, so a default BodyId is always invalid,
// and a destroyed body's id stays invalid even after its slot is reused.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const BodyId&) const = default;
};

enum class ShapeType : std::uint8_t { Circle, Box };

// Static bodies are driven by the caller through SetTransform; kinematic ones also integrate their
// velocity in every step. Neither kind is pushed by contacts.
enum class BodyType : std::uint8_t { Static, Kinematic };

// A collider's shape in the body's local frame (before scale). Boxes turn with the body's rotation.
struct ShapeDef {
    ShapeType type = ShapeType::Circle;
    Vector2 offset{};
    float radius = 0.5f; // circles
    Vector2 size{1, 1};  // boxes: full width and height
};

struct BodyDef {
    Vector2 position{};
    float rotation = 0;  // degrees about z
    Vector2 scale{1, 1}; // scales size and offset per axis; a circle's radius by the larger |axis|
    BodyType type = BodyType::Static;
    Vector2 velocity{}; // world units per second, integrated only for kinematic bodies
    ShapeDef shape{};
    bool isTrigger = false;
    int layer = 0; // 0..31
    std::uint64_t userData = 0;
    bool enabled = true;
};

// Kinds in the order events of one pair are reported: a shape that passed through a trigger within one
// step gives TriggerEnter then TriggerExit; a pair switched from trigger to solid gives TriggerExit then
// CollisionBegin.
enum class ContactEventType : std::uint8_t { TriggerEnter, TriggerExit, CollisionBegin };

// bodyA has the lower index. The epochs tell CollisionWorld::IsLive whether both bodies are still the
// same enabled bodies that made the event; callers have no other use for them.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    BodyId bodyA{}, bodyB{};
    std::uint64_t userDataA = 0, userDataB = 0;
    std::uint32_t epochA = 0, epochB = 0;
};

constexpr int LayerCount = 32;
constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
constexpr std::uint32_t LayerBit(int layer) {
    return 1u << layer;
}

} // namespace Engine
