// Transform helpers of the moving hierarchies.
#pragma once

namespace Engine {
class GameObject;
}

namespace Orvane {

class TransformTools {
public:
    // Puts the parent back at the world origin while every direct child keeps its world position.
    static void ResetParentPosition(Engine::GameObject& hierarchy);
};

} // namespace Orvane
