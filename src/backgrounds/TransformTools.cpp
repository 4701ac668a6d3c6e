#include "backgrounds/TransformTools.h"

#include "platform/scene/GameObject.h"

#include <vector>

namespace Orvane {

namespace {
// Reused between calls: a reset happens once per 200 units of travel, never per frame.
std::vector<Engine::Vector3>& WorldPositions() {
    static std::vector<Engine::Vector3> worldPositions;
    return worldPositions;
}
} // namespace

void TransformTools::ReserveFor(std::size_t children) {
    WorldPositions().reserve(children);
}

void TransformTools::ResetParentPosition(Engine::GameObject& hierarchy) {
    std::vector<Engine::Vector3>& worldPositions = WorldPositions();
    worldPositions.clear();
    for (const auto& child : hierarchy.Children())
        worldPositions.push_back(child->transform.position());
    hierarchy.transform.SetPosition({0, 0, 0});
    std::size_t i = 0;
    for (const auto& child : hierarchy.Children())
        child->transform.SetPosition(worldPositions[i++]);
}

} // namespace Orvane
