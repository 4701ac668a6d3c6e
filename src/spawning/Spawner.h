// The spawner base per concrete spawner type, which gives each kind its own scene singleton.
#pragma once
#include "spawning/SpawnerBase.h"

namespace Orvane {

template <class T>
class Spawner : public SpawnerBase {
public:
    static T* Instance() { return instance.Get(); }

    void Awake() override {
        instance = static_cast<T*>(this);
        SpawnerBase::Awake();
    }

private:
    static inline Engine::Ref<T> instance;
};

} // namespace Orvane
