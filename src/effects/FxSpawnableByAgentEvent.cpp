#include "effects/FxSpawnableByAgentEvent.h"

#include "agents/AgentCollidable.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "pools/FXPool.h"

namespace Orvane {

namespace {
// The template's own local scale, as its root JSON gives it (a number scales x and y).
Engine::Vector3 TemplateScale(const Engine::Prefab& prefab) {
    auto it = prefab.root.find("scale");
    if (it == prefab.root.end()) return {1, 1, 1};
    // A plain 2 gives {2, 2, 1} and [2, 3] gives {2, 3, 1}; an array with fewer than two entries
    // counts as unscaled.
    if (it->is_number()) {
        const float s = it->get<float>();
        return {s, s, 1};
    }
    if (it->is_array() && it->size() >= 2)
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 1.0f};
    return {1, 1, 1};
}
} // namespace

void FxSpawnableByAgentEvent::Reflect(Engine::Fields& f) {
    f.Field("fxGo", fxGo);
    f.Field("hideFromPreview", hideFromPreview);
    f.Field("modifyScale", modifyScale);
    placement.Reflect(f);
    trigger.Field(f);
    // A scale of zero would hide every copy; designers mean "unchanged".
    if (f.Loading() && modifyScale == Engine::Vector3{0, 0, 0}) SetModifyScaleToDefault();
}

void FxSpawnableByAgentEvent::Initialize(AgentCollidable& owner) {
    agent = &owner;
    const Engine::Vector3 s = fxGo ? TemplateScale(*fxGo.Get()) : Engine::Vector3{1, 1, 1};
    // Worked out from the template rather than from a live copy, so reuse cannot multiply it
    // twice: {2, 2, 1} times {1.5, 1.5, 1} stays {3, 3, 1}.
    modifiedScale = {s.x * modifyScale.x, s.y * modifyScale.y, s.z * modifyScale.z};
    owner.Subscribe(CoreDelegate::Bind<&FxSpawnableByAgentEvent::Spawn>(this), agentEvent());
}

void FxSpawnableByAgentEvent::Spawn(const EventArgs*) {
    FXPool* pool = FXPool::Instance();
    AgentCollidable* owner = agent.Get();
    if (!pool || !owner || !fxGo) return;
    Engine::GameObject* fx = pool->Spawn(fxGo.Name());
    if (!fx) return;
    // Set straight after spawning, because FXAnimator takes the scale it finds on its first update
    // as its base.
    fx->transform.localScale = modifiedScale;
    fx->transform.SetRotation(0);
    fx->transform.SetPosition(placement.Position(*owner));
}

} // namespace Orvane
