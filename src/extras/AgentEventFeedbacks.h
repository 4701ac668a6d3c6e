// Feedback lists played on an agent's own object at its events: the ship's and the enemies' feedback
// components are each a table of entries, every entry naming the content field that holds one list and
// the agent events that play it. The subscriptions are bound to the component, so they end with it.
#pragma once
#include "core/EventEnums.h"
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

#include <array>
#include <cstddef>
#include <span>

namespace Orvane {
class AgentCollidable;
}

namespace Quillon {

class AgentEventFeedbacks : public Engine::Component {
public:
    static constexpr std::size_t MaxEntries = 8;
    struct Entry {
        const char* field;
        std::array<Orvane::AgentEvent, 2> events;
        std::size_t eventCount; // how many of `events` play the list (none: played some other way)
    };

    void Reflect(Engine::Fields& f) override;
    // Subscribes every entry's list to its events on this object's agent, when it has one.
    void Start() override;

    // Plays the list of one entry on this object; nothing when the list is not set.
    void Play(std::size_t entry) { PlayFeedbacks(feedbacks[entry], &gameObject()); }

protected:
    virtual std::span<const Entry> Entries() const = 0;
    const FeedbackRef& Feedback(std::size_t entry) const { return feedbacks[entry]; }

private:
    template <std::size_t Index>
    void PlayEntry() {
        Play(Index);
    }

    Engine::Ref<Orvane::AgentCollidable> agent;
    std::array<FeedbackRef, MaxEntries> feedbacks;
};

} // namespace Quillon
