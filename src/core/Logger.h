#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace Orvane {

// Lets content and event bindings write a message to the log unchanged.
class Logger : public Engine::Component {
    ENGINE_COMPONENT(Logger)
public:
    void Print(const std::string& message);
};

// Removes its own object at creation: helpers placed in a scene for editing do not exist while the game runs.
class Disposable : public Engine::Component {
    ENGINE_COMPONENT(Disposable)
public:
    void Awake() override;
};

} // namespace Orvane
