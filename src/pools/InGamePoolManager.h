// The registry of pooled objects that are in play, one list per object type (enemies use it: they join when
// enabled and leave when disabled, once the level has loaded). Lists keep their order of joining and hold
// handles, so an entry whose object was destroyed reads as empty instead of dangling.
#pragma once
#include "platform/scene/Component.h"
#include "pools/IInGamePool.h"

#include <type_traits>
#include <typeindex>
#include <vector>

namespace Orvane {

class InGamePoolManager {
public:
    using List = std::vector<Engine::Ref<Engine::Component>>;

    // Appends the object to T's list.
    template <class T>
    static void AddToPool(T* object) {
        static_assert(std::is_base_of_v<IInGamePool, T> && std::is_base_of_v<Engine::Component, T>);
        if (object) Add(typeid(T), *object);
    }
    // Removes the first occurrence of the object from T's list; true when T's list is then empty or absent.
    template <class T>
    static bool RemoveFromPool(T* object) {
        static_assert(std::is_base_of_v<IInGamePool, T> && std::is_base_of_v<Engine::Component, T>);
        return Remove(typeid(T), object);
    }
    // T's list itself, or null when no object of T was ever added since the last ClearIndex. Entries are
    // T components: static_cast<T*>(entry.Get()).
    template <class T>
    static const List* GetList() {
        return Find(typeid(T));
    }
    // Makes room in T's list for `count` objects (making the list, empty, when there is none).
    template <class T>
    static void ReserveFor(std::size_t count) {
        Reserve(typeid(T), count);
    }
    // Forgets every type and list.
    static void ClearIndex();
    // The level's name for ClearIndex.
    static void Clear() { ClearIndex(); }

private:
    static void Add(std::type_index type, Engine::Component& object);
    static void Reserve(std::type_index type, std::size_t count);
    static bool Remove(std::type_index type, const Engine::Component* object);
    static const List* Find(std::type_index type);
};

} // namespace Orvane
