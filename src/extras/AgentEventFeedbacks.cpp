/*
 * Turns a subclass's table of entries into content fields and event subscriptions. The table index
 * ties the two together: entry i is read into feedbacks[i] and callback i plays feedbacks[i], so
 * Entries() must keep one order and hold at most MaxEntries rows.
 */
#include "extras/AgentEventFeedbacks.h"

#include "agents/AgentCollidable.h"
#include "core/CoreDelegate.h"
#include "platform/content/Fields.h"

#include <utility>

namespace Quillon {

void AgentEventFeedbacks::Reflect(Engine::Fields& f) {
    const std::span<const Entry> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        f.Field(entries[i].field, feedbacks[i]);
}

void AgentEventFeedbacks::Start() {
    Orvane::AgentCollidable* found = GetComponent<Orvane::AgentCollidable>();
    agent = found;
    if (!found) return;
    // One callback an entry, each bound to this component.
    const auto bind = [this]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<Orvane::CoreDelegate, MaxEntries>{
            Orvane::CoreDelegate::Bind<&AgentEventFeedbacks::PlayEntry<I>>(this)...};
    };
    // The index is a template argument, so all eight callbacks are built up front and only the
    // first entries.size() are used. An entry with two events subscribes the same callback to
    // both.
    const std::array<Orvane::CoreDelegate, MaxEntries> callbacks =
        bind(std::make_index_sequence<MaxEntries>{});
    const std::span<const Entry> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t e = 0; e < entries[i].eventCount; ++e)
            found->Subscribe(callbacks[i], entries[i].events[e]);
}

} // namespace Quillon
