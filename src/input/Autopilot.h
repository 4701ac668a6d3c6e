// The built-in pilot (--autopilot): flies and fires the ship for demos, smoke and soak runs.
//
// It plays through the named controls ("Horizontal", "Vertical", "Fire1"), exactly like a keyboard or a
// gamepad, so the input handler, the mover and the shooter cannot tell it from a player, and a pause or a
// hidden-controls state stops it the same way it stops a person.
//
// The one idea: a potential field over what a player could see inside the play field. Every threat
// (enemy munitions, enemy bodies, detonators above all) pushes the ship away from the point where it will
// pass closest, harder the sooner that happens; a firing lane under (vertical level) or beside
// (horizontal level) the chosen enemy pulls, and so does the nearest pickup in reach. The edges of the
// field push back. The sum, limited to unit length, is the stick.
//
// It reads positions and velocities from the collision world only (bodies on the enemy, enemy munition
// and pickup layers), keeps them in fixed-size arrays and so allocates nothing once running. Bodies moved
// by game code report no velocity; theirs is measured from frame to frame. Its choices (hover height,
// aim offset, target ties) draw from the run's random source, so --seed fixes the flight.
#pragma once
#include "platform/base/Math.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Object.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {
class Input;
}

namespace Orvane {

class Level;

class Autopilot {
public:
    static constexpr int MaxTracked = 512;

    struct Command {
        Engine::Vector2 direction{}; // per axis -1..1, length at most 1
        bool fire = false;
    };

    Autopilot();

    // Decides and feeds this frame's controls; call between Input::BeginFeed() and Input::EndFeed().
    void Feed(Engine::Input& input);
    // Looks at the world as it stands and decides, without touching the input.
    Command Decide();
    // Lets go of the controls and forgets what it tracked (a new run or scene).
    void Reset();

    Command LastCommand() const { return last; }
    // Bodies seen by the last decision (capped at MaxTracked).
    int SeenCount() const { return currentCount; }

private:
    struct Track {
        Engine::BodyId id{};
        Engine::Vector2 position{};
        Engine::Vector2 velocity{};
        float extent = 0; // radius, or half the larger side of a box
        std::uint8_t layer = 0;
        bool detonator = false;
    };

    void Sense(Engine::Rect view, float dt);
    void ChooseStyle();
    int ChooseTarget(Engine::Vector2 ship, bool vertical);

    std::vector<Engine::BodyId> scratch;
    std::array<Track, MaxTracked> tracksA{}, tracksB{};
    Track* current = tracksA.data();
    Track* previous = tracksB.data();
    int currentCount = 0, previousCount = 0;

    Engine::Ref<Level> flownLevel; // a new level starts with nothing tracked
    Engine::BodyId target{};
    double lastTime = -1;
    float styleTimer = 0;
    float hoverFraction = 0.2f; // of the field's depth, measured from the player's own edge
    float aimOffset = 0;
    Command last;
};

} // namespace Orvane
