// Components: the behaviour attached to scene objects, called by the engine at fixed moments.
//
// Order of the hooks in a frame: Awake and OnEnable as an object appears (when active), Start once before the
// component's first frame, FixedUpdate and physics contacts per fixed step, Update, timed routines,
// LateUpdate, end-of-frame destruction (OnDisable, OnDestroy), then a pending scene load.
#pragma once
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

#include <type_traits>
#include <typeinfo>

namespace Engine {

class GameObject;
class Transform;
class Collider2D;
class Fields;

// What a solid-body contact tells both sides.
struct Collision2D {
    GameObject* gameObject = nullptr;    // the other object
    Collider2D* collider = nullptr;      // the other collider
    Collider2D* otherCollider = nullptr; // this side's collider
};

// The per-frame hooks a component class overrides: the main loop calls only those.
enum FrameHook : unsigned { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4, HookAll = 7 };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    // Components come and go through recycled memory (platform/base/Recycled.h): making one in play, once
    // one of its size has been destroyed, costs no heap call.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    // The registered type name ("Level"); also the name a content file uses.
    virtual const char* TypeName() const { return "Component"; }
    // Describes the designer-set fields once: loading, saving and cloning all go through it.
    virtual void Reflect(Fields&) {}
    // Which of FixedUpdate, Update and LateUpdate this object's class overrides (all, unless the class
    // says otherwise through ENGINE_COMPONENT).
    virtual unsigned FrameHooks() const { return HookAll; }
    template <class T>
    static constexpr unsigned FrameHooksOf() {
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? 0u : HookFixedUpdate) |
               (std::is_same_v<decltype(&T::Update), Hook> ? 0u : HookUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Hook> ? 0u : HookLateUpdate);
    }

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return enabledState; }
    bool IsStarted() const { return started; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first wait at once; it then lives until it ends, is stopped, or this
    // component's object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend struct RoutineScheduler;
    GameObject* owner = nullptr;
    mutable RoutineLinks routineLinks;
    bool enabledFlag = true;
    bool awoken = false;
    bool started = false;
    bool enabledState = false; // OnEnable ran and OnDisable has not yet
    bool destroyPending = false;
    bool destroyed = false;
    int liveIndex = -1;
    int hookIndex[3] = {-1, -1, -1}; // places in the FixedUpdate, Update and LateUpdate lists
};

} // namespace Engine

#include "platform/scene/GameObject.h"

inline Engine::Transform& Engine::Component::transform() const {
    return owner->transform;
}

template <class T>
T* Engine::Component::GetComponent() const {
    return owner->GetComponent<T>();
}

// Declares a component's registered name inside its class body.
#define ENGINE_COMPONENT(Type)                                                                               \
public:                                                                                                      \
    [[maybe_unused]] static constexpr const char* StaticTypeName = #Type;                                    \
    const char* TypeName() const override {                                                                  \
        return #Type;                                                                                        \
    }                                                                                                        \
    /* A subclass that does not declare itself may add hooks: it gets them all. */                           \
    unsigned FrameHooks() const override {                                                                   \
        return typeid(*this) == typeid(Type) ? ::Engine::Component::FrameHooksOf<Type>()                     \
                                             : static_cast<unsigned>(::Engine::HookAll);                     \
    }                                                                                                        \
                                                                                                             \
private:
