/*
 * Maps the level's orientation to opposite unit vectors for the two sides; with neither
 * orientation both are zero, which callers must expect.
 */
#include "movement/FacingDirections.h"

#include "agents/Player.h"
#include "level/Level.h"

namespace Orvane {

Engine::Vector2 FacingDirections::Player() {
    if (Level::IsVertical()) return {0, 1};
    if (Level::IsHorizontal()) return {1, 0};
    return {0, 0};
}

Engine::Vector2 FacingDirections::NonPlayer() {
    if (Level::IsVertical()) return {0, -1};
    if (Level::IsHorizontal()) return {-1, 0};
    return {0, 0};
}

} // namespace Orvane
