// Measuring helpers of the play space: sprite sizes, centred rectangles, depth positions, aspect numbers.
#pragma once
#include "platform/base/Math.h"
#include "space/SpaceEnums.h"

namespace Engine {
class GameObject;
}

namespace Orvane {

class Dimensions {
public:
    // World size of the object's sprite renderer bounds; 0 (with a log line) when it has none.
    static float FindWidth(const Engine::GameObject& object);
    static float FindHeight(const Engine::GameObject& object);
    // A rectangle of `size` centred on the world origin.
    static Engine::Rect Vector2ToRect(Engine::Vector2 size);
    // The z of a depth index in a 2D level (0 otherwise).
    static float FindZPositionInPlayField(int depthIndex);
    // Width over height of a forced vertical ratio; 0 for None or an unknown value.
    static float VerticalAspectRatioToFloat(VerticalAspectRatio aspect);
};

} // namespace Orvane
