/*
 * Forwards messages unchanged to the engine log, and destroys a helper's whole game object when it
 * wakes.
 */
#include "core/Logger.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Logger);
ENGINE_REGISTER_COMPONENT(Disposable);

void Logger::Print(const std::string& message) {
    Engine::Log::Write(message);
}

void Disposable::Awake() {
    Engine::GameObject::Destroy(&gameObject());
}

} // namespace Orvane
