// Objects and generation-checked handles.
//
// Every scene object and component registers in one table of slots. A handle is (slot, generation); when the
// object is destroyed its slot's generation moves on, so every handle to it reads as empty from then on, even
// after the slot is reused. Game code keeps `Ref<T>` across frames, never raw pointers.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

struct Handle {
    std::uint32_t index = 0; // 0 is the null handle
    std::uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

class Object;

namespace ObjectTable {
// The slots, mirrored here so that resolving a handle (done for every reference read) is inlined.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
inline const Slot* slots = nullptr;
inline std::uint32_t slotCount = 0;
} // namespace ObjectTable

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return handle; }

    // The live object for a handle, or null once it has been destroyed.
    static Object* Resolve(Handle h) {
        if (h.index == 0 || h.index >= ObjectTable::slotCount) return nullptr;
        const ObjectTable::Slot& s = ObjectTable::slots[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    static std::uint32_t LiveCount();

private:
    Handle handle;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(handle)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return handle == other.handle; }
    bool operator==(const T* other) const { return Get() == other; }
    Handle GetHandle() const { return handle; }
    void Reset() { handle = {}; }
    // For the content loader, which fills references in once their targets exist.
    Handle& HandleStorage() { return handle; }

private:
    Handle handle;
};

} // namespace Engine
