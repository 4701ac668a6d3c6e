// A mover that a wave can launch from a side of the play field: the wave sets its main direction.
#pragma once
#include "movement/Directions.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Orvane {

class ISideSpawnable {
public:
    virtual ~ISideSpawnable() = default;
    virtual FourDirection InitialDirection() const = 0;
    virtual void SetInitialDirection(FourDirection direction) = 0;
    virtual Engine::GameObject& SideSpawnableGameObject() const = 0;
    virtual const std::string& SideSpawnableName() const = 0;
};

} // namespace Orvane
