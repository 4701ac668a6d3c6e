/*
 * Keeps one list of handles per object type in a single map shared by the whole program. Adding or
 * reserving makes a missing list; removing and finding never do.
 */
#include "pools/InGamePoolManager.h"

#include <algorithm>
#include <unordered_map>

namespace Orvane {
namespace {

// Built on first call, so it is ready however early a caller comes.
std::unordered_map<std::type_index, InGamePoolManager::List>& lists() {
    static std::unordered_map<std::type_index, InGamePoolManager::List> byType;
    return byType;
}

} // namespace

void InGamePoolManager::Reserve(std::type_index type, std::size_t count) {
    lists()[type].reserve(count);
}

void InGamePoolManager::Add(std::type_index type, Engine::Component& object) {
    lists()[type].emplace_back(&object);
}

bool InGamePoolManager::Remove(std::type_index type, const Engine::Component* object) {
    auto it = lists().find(type);
    // An absent list counts as empty, so the caller still gets true.
    if (it == lists().end()) return true;
    List& list = it->second;
    // Only the object passed leaves, even when it is not the one entry left.
    if (object) {
        const Engine::Handle handle = object->GetHandle();
        auto found = std::find_if(list.begin(), list.end(), [&](const Engine::Ref<Engine::Component>& entry) {
            return entry.GetHandle() == handle;
        });
        if (found != list.end()) list.erase(found);
    }
    return list.empty();
}

const InGamePoolManager::List* InGamePoolManager::Find(std::type_index type) {
    auto it = lists().find(type);
    // The pointer stays good while other types are added, but not past ClearIndex.
    return it == lists().end() ? nullptr : &it->second;
}

void InGamePoolManager::ClearIndex() {
    lists().clear();
}

} // namespace Orvane
