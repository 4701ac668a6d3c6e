// A list of callbacks that interface widgets raise: `AddListener` returns an id for `RemoveListener`.
// Raising walks the list in place; a listener that removes listeners (itself included) during a raise only
// blanks their entries, and listeners added during a raise wait for the next one, so nothing is copied.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = std::uint32_t;

    ListenerId AddListener(Callback callback) {
        entries.push_back({++lastId, std::move(callback)});
        return lastId;
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : entries)
            if (e.id == id) e.callback = nullptr;
        if (raising == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries)
            e.callback = nullptr;
        if (raising == 0) Compact();
    }
    int Count() const {
        int n = 0;
        for (const auto& e : entries)
            n += e.callback ? 1 : 0;
        return n;
    }
    void Invoke(Args... args) {
        ++raising;
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (entries[i].callback) entries[i].callback(args...);
        if (--raising == 0) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Callback callback;
    };
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return !e.callback; });
    }
    std::vector<Entry> entries;
    ListenerId lastId = 0;
    int raising = 0;
};

} // namespace Engine
