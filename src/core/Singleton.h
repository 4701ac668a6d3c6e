// Class-wide access to the one component of a kind, found or created on first use.
#pragma once
#include "core/StringTools.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace Orvane {

template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() {
        if (T* t = instance.Get()) return t;
        if (T* found = Engine::World::FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        // Made once: a kind that is made again in play (the start-up runner) names its object without
        // allocating.
        static const std::string objectName = "----- " + StringTools::FindClassName<T>() + " -----";
        Engine::GameObject* object = Engine::GameObject::Create(objectName);
        T* created = object->template AddComponent<T>();
        instance = created;
        return created;
    }
    // Never creates one.
    static bool IsInitialized() { return static_cast<bool>(instance); }

    void Awake() override { instance = static_cast<T*>(this); }

private:
    static inline Engine::Ref<T> instance;
};

// The same for a manager that must outlive scene loads: the first one lives for the whole run and any later
// copy loses its component as it is created.
template <class T>
class PersistentSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (T* t = instance.Get()) return t;
        if (T* found = Engine::World::FindObjectOfType<T>()) {
            instance = found;
            Engine::GameObject::DontDestroyOnLoad(&found->gameObject());
            return found;
        }
        Engine::GameObject* object =
            Engine::GameObject::Create("----- Orvane." + StringTools::FindClassName<T>() + " -----");
        Engine::GameObject::DontDestroyOnLoad(object);
        T* created = object->template AddComponent<T>();
        instance = created;
        return created;
    }
    static bool IsInitialized() { return static_cast<bool>(instance); }

    void Awake() override {
        T* existing = instance.Get();
        if (existing && existing != this) {
            isDuplicate = true;
            Engine::GameObject::Destroy(this);
            return;
        }
        instance = static_cast<T*>(this);
        Engine::GameObject::DontDestroyOnLoad(&gameObject());
    }

protected:
    // Set when this copy lost to an earlier one; a subclass's Awake stops there.
    bool isDuplicate = false;

private:
    static inline Engine::Ref<T> instance;
};

} // namespace Orvane
