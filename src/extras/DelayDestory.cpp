/*
 * Starts a routine that waits _destoryDelayTime seconds, 1 unless content sets another value, and
 * then destroys the whole object, not just this component.
 */
#include "extras/DelayDestory.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Quilla {

ENGINE_REGISTER_COMPONENT(DelayDestory);

void DelayDestory::Reflect(Engine::Fields& f) {
    f.Field("_destoryDelayTime", _destoryDelayTime);
}

void DelayDestory::Start() {
    StartRoutine(DestroyAfterDelay());
}

Engine::Routine DelayDestory::DestroyAfterDelay() {
    co_await Engine::WaitForSeconds(_destoryDelayTime);
    Engine::GameObject::Destroy(&gameObject());
}

} // namespace Quilla
