// The one callback type of every game event, and the lists that events are made of.
//
// A callback is bound to a target object and a method; two callbacks are equal when both are equal, which is
// what unsubscribing relies on. A raise walks the list as it stood when the raise began: a callback
// subscribed during a raise waits for the next one, and one unsubscribed during a raise stays in place,
// marked, until the raise ends, so a change during a raise copies nothing. Raising never allocates. A copy
// of an event shares its list until one of the two changes.
//
// A callback bound to a scene object or component keeps that object's generation-checked handle, so the
// subscription ends with its subscriber: once the object is destroyed the callback does nothing, lists do not
// count it, and the next change to the list drops it. Other targets must outlive their subscriptions.
#pragma once
#include "platform/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Orvane {

class EventArgs;

namespace Detail {
template <class M>
struct MethodTraits;
template <class T, class A>
struct MethodTraits<void (T::*)(const A*)> {
    using Target = T;
    using Args = A;
};
template <class T>
struct MethodTraits<void (T::*)()> {
    using Target = T;
    using Args = void;
};

// The handle of a target that is a scene object or component; the null handle for any other target.
template <class T>
Engine::Handle OwnerHandle(T* target) {
    if constexpr (std::is_base_of_v<Engine::Object, T>)
        return target ? static_cast<const Engine::Object*>(target)->GetHandle() : Engine::Handle{};
    else
        return Engine::Handle{};
}

// False once a bound object is gone; always true for callbacks without one.
inline bool OwnerAlive(Engine::Handle owner) {
    return owner.index == 0 || Engine::Object::Resolve(owner) != nullptr;
}
} // namespace Detail

// A callable that receives one argument record (or none: a null pointer) and returns nothing.
class CoreDelegate {
public:
    using Invoker = void (*)(void* target, const EventArgs* args);

    CoreDelegate() = default;

    // CoreDelegate::Bind<&Level::InitiateRespawnPlayer>(level); the method takes `const SomeArgs*` or
    // nothing.
    template <auto Method>
    static CoreDelegate Bind(typename Detail::MethodTraits<decltype(Method)>::Target* target) {
        using Traits = Detail::MethodTraits<decltype(Method)>;
        CoreDelegate d;
        d.target = target;
        d.owner = Detail::OwnerHandle(target);
        d.invoker = [](void* t, const EventArgs* args) {
            auto* self = static_cast<typename Traits::Target*>(t);
            if constexpr (std::is_void_v<typename Traits::Args>) {
                (void)args;
                (self->*Method)();
            } else {
                (self->*Method)(static_cast<const typename Traits::Args*>(args));
            }
        };
        return d;
    }
    // A free function or lambda; equal only to copies of the same delegate.
    static CoreDelegate Function(std::function<void(const EventArgs*)> fn);

    void operator()(const EventArgs* args) const {
        if (invoker && Alive()) invoker(target, args);
    }
    explicit operator bool() const { return invoker != nullptr; }
    bool operator==(const CoreDelegate& other) const {
        return target == other.target && invoker == other.invoker && owner == other.owner;
    }
    const void* Target() const { return target; }
    // False once the object the callback is bound to has been destroyed.
    bool Alive() const { return Detail::OwnerAlive(owner); }

private:
    void* target = nullptr;
    Invoker invoker = nullptr;
    Engine::Handle owner;
    std::shared_ptr<std::function<void(const EventArgs*)>> function;
};

// A callable that takes nothing and returns nothing, with the same equality.
class Action {
public:
    using Invoker = void (*)(void* target);

    Action() = default;
    template <auto Method>
    static Action Bind(typename Detail::MethodTraits<decltype(Method)>::Target* target) {
        using Traits = Detail::MethodTraits<decltype(Method)>;
        Action a;
        a.target = target;
        a.owner = Detail::OwnerHandle(target);
        a.invoker = [](void* t) { (static_cast<typename Traits::Target*>(t)->*Method)(); };
        return a;
    }
    static Action Function(std::function<void()> fn);

    void operator()() const {
        if (invoker && Alive()) invoker(target);
    }
    explicit operator bool() const { return invoker != nullptr; }
    bool operator==(const Action& other) const {
        return target == other.target && invoker == other.invoker && owner == other.owner;
    }
    bool Alive() const { return Detail::OwnerAlive(owner); }

private:
    void* target = nullptr;
    Invoker invoker = nullptr;
    Engine::Handle owner;
    std::shared_ptr<std::function<void()>> function;
};

// An ordered list of callbacks: an event.
template <class Callback>
class CallbackList {
public:
    // Appends; the same callback may be in the list more than once. Drops the callbacks of destroyed objects.
    void Subscribe(const Callback& callback) {
        if (!callback) return;
        Entries& e = Writable();
        // Entries keep their places while a raise walks them; the raise's end tidies up instead.
        if (e.raising == 0) std::erase_if(e.items, [](const Entry& x) { return !x.callback.Alive(); });
        e.items.push_back({callback, 0});
    }
    // Removes the last equal entry; nothing when there is none.
    void Unsubscribe(const Callback& callback) {
        if (!list) return;
        std::ptrdiff_t i = LastEqual(*list, callback);
        if (i < 0) return;
        const Entries* before = list.get();
        Entries& e = Writable();
        if (&e != before) i = LastEqual(e, callback); // its own copy, without the marked entries
        if (e.raising == 0) {
            e.items.erase(e.items.begin() + i);
        } else {
            // The raises already under way still call it; any raise begun from now on does not.
            e.items[static_cast<std::size_t>(i)].removedAt = e.serial;
            e.holes = true;
        }
    }
    bool HasSubscribers() const {
        if (list)
            for (const Entry& x : list->items)
                if (x.removedAt == 0 && x.callback.Alive()) return true;
        return false;
    }
    // The callbacks whose subscribers still exist.
    std::size_t Count() const {
        std::size_t n = 0;
        if (list)
            for (const Entry& x : list->items)
                n += x.removedAt == 0 && x.callback.Alive();
        return n;
    }
    void Clear() { list.reset(); }
    // Empties the list but keeps its storage when nothing else shares it (no copy, no raise under way), so
    // that subscribing again allocates nothing.
    void ClearKeepingRoom() {
        if (list && list.use_count() == 1 && list->raising == 0) {
            list->items.clear();
            list->holes = false;
        } else {
            list.reset();
        }
    }
    // Makes room for `count` callbacks now, so that subscribing up to that many later allocates nothing.
    void Reserve(std::size_t count) { Writable().items.reserve(count); }

    template <class... A>
    void Raise(A&&... args) const {
        if (!HasSubscribers()) return;
        // Held by the raise, so that the list outlives a Clear (or its event) in one of the callbacks.
        const std::shared_ptr<Entries> keep = list;
        Entries& e = *keep;
        const std::uint64_t serial = ++e.serial;
        ++e.raising;
        // The list as it stood when the raise began: what a callback subscribes waits for the next raise,
        // what it unsubscribes is still called by this one.
        const std::size_t n = e.items.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Entry& x = e.items[i];
            if (x.removedAt == 0 || x.removedAt >= serial)
                x.callback(args...); // a destroyed one does nothing
        }
        if (--e.raising == 0 && e.holes) {
            std::erase_if(e.items, [](const Entry& x) { return x.removedAt != 0; });
            e.holes = false;
        }
    }

private:
    struct Entry {
        Callback callback;
        // 0 while subscribed; once unsubscribed during a raise, the latest raise begun by then.
        std::uint64_t removedAt = 0;
    };
    struct Entries {
        std::vector<Entry> items;
        std::uint64_t serial = 0;  // raises begun
        std::uint32_t raising = 0; // raises under way
        bool holes = false;        // entries unsubscribed during a raise, still in place
    };
    static std::ptrdiff_t LastEqual(const Entries& e, const Callback& callback) {
        for (std::size_t i = e.items.size(); i-- > 0;)
            if (e.items[i].removedAt == 0 && e.items[i].callback == callback)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    Entries& Writable() {
        if (!list) {
            list = std::make_shared<Entries>();
        } else if (list.use_count() > 1 + static_cast<long>(list->raising)) {
            // Shared with a copy of this event, not only with raises under way: this one takes its own.
            auto own = std::make_shared<Entries>();
            own->items.reserve(list->items.capacity());
            for (const Entry& x : list->items)
                if (x.removedAt == 0) own->items.push_back(x);
            list = std::move(own);
        }
        return *list;
    }
    std::shared_ptr<Entries> list;
};

using CoreEvent = CallbackList<CoreDelegate>;
using ActionEvent = CallbackList<Action>;

// Builds the record only when somebody listens: RaiseWith<ScoreArgs>(OnScoreChange, CurrentScore).
template <class Record, class... P>
void RaiseWith(const CoreEvent& event, P&&... values) {
    if (!event.HasSubscribers()) return;
    const Record record(std::forward<P>(values)...);
    event.Raise(static_cast<const EventArgs*>(&record));
}

} // namespace Orvane
