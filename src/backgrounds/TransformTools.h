// Transform helpers of the moving hierarchies.
#pragma once
#include <cstddef>

namespace Engine {
class GameObject;
}

namespace Orvane {

class TransformTools {
public:
    // Puts the parent back at the world origin while every direct child keeps its world position.
    static void ResetParentPosition(Engine::GameObject& hierarchy);
    // Makes room for resetting a hierarchy of up to `children` direct children without allocating.
    static void ReserveFor(std::size_t children);
};

} // namespace Orvane
