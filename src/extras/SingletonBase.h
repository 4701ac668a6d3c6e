// A component of which a scene needs exactly one, found or made on first use.
//
// GetInstance looks for a T among the loaded objects, or makes an object named after T to hold a new one.
// A second T that appears while the first still exists removes its whole object on creation.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Quillon {

template <class T>
class SingletonBase : public Engine::Component {
public:
    static T* GetInstance() {
        if (T* existing = instance.Get()) return existing;
        T* found = nullptr;
        Engine::World::ForEachComponent(
            [&found](Engine::Component* c) {
                found = dynamic_cast<T*>(c);
                return found != nullptr;
            },
            false);
        if (!found) found = Engine::GameObject::Create(T::StaticTypeName)->template AddComponent<T>();
        instance = found;
        return found;
    }

    void Awake() override {
        T* existing = instance.Get();
        if (existing && existing != this) Engine::GameObject::Destroy(&gameObject());
    }

private:
    static inline Engine::Ref<T> instance;
};

} // namespace Quillon
