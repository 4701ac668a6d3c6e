/*
 * Links a clip from content to an agent event. Initialize subscribes PlayClip to the agent, and
 * PlayClip hands the clip and volume to the shared effect pool.
 */
#include "audio/volumetricACTriggeredByAgentEvent.h"

#include "agents/AgentCollidable.h"
#include "audio/SfxSource.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

void volumetricACTriggeredByAgentEvent::Reflect(Engine::Fields& f) {
    f.Field("volumetricAC", volumetricAC);
    // The trigger handles its own field because the subclass chooses the field's name.
    trigger.Field(f);
}

void volumetricACTriggeredByAgentEvent::Initialize(AgentCollidable& agent) {
    if (!volumetricAC.AC()) {
        Engine::Log::Write(
            "volumetricACTriggeredByAgentEvent: One of your volume audio clips which is triggered "
            "by a player or an enemy named: " +
            agent.gameObject().Name() + " is missing its clip.");
        return;
    }
    // The delegate holds this object's address, so the binding must not be moved or destroyed
    // while subscribed.
    agent.Subscribe(CoreDelegate::Bind<&volumetricACTriggeredByAgentEvent::PlayClip>(this),
                    AgentEventTrigger());
}

void volumetricACTriggeredByAgentEvent::PlayClip(const EventArgs*) {
    SfxSource::Instance()->PlayClip(volumetricAC.AC(), volumetricAC.Volume());
}

} // namespace Orvane
