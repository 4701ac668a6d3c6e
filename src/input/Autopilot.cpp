#include "input/Autopilot.h"

#include "agents/Player.h"
#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "space/PlayField.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvane {

namespace {

using Engine::Vector2;

// Bodies on other layers are not tracked, so they neither push nor pull the ship.
constexpr std::uint32_t SensedLayers = Engine::LayerBit(ProjectLayers::Enemies) |
                                       Engine::LayerBit(ProjectLayers::EnemyMunition) |
                                       Engine::LayerBit(ProjectLayers::Pickups);

constexpr float Horizon = 1.2f;         // seconds ahead a threat is worth dodging
constexpr float SafetyMargin = 0.35f;   // world units kept between hulls
constexpr float InfluenceFactor = 2.5f; // a threat is felt this many reaches away
constexpr float MunitionWeight = 4.0f;
constexpr float BodyWeight = 3.0f;
constexpr float BodyKeepAway = 2.0f; // enemy hulls are not run into even when they stand still
constexpr float DetonatorKeepAway = 3.5f;
constexpr float LaneWeight = 1.0f;
constexpr float LaneSoftness = 0.6f; // lateral error that asks for full stick
constexpr float HoverWeight = 0.6f;
constexpr float HoverSoftness = 1.5f;
constexpr float PickupRange = 5.0f;
constexpr float PickupWeight = 1.6f;
constexpr float EdgeMargin = 1.0f;
constexpr float EdgeWeight = 2.0f;
constexpr float MaxMeasuredSpeed = 30.0f; // above this a jump is a teleport, not a motion
constexpr float DeadZone = 0.05f;
constexpr float DefaultShipExtent = 0.4f;

float Clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}

float ExtentOf(const Engine::Collider2D& collider) {
    Engine::ShapeDef shape = collider.Shape();
    Engine::Vector3 scale = collider.gameObject().transform.lossyScale();
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    float local =
        shape.type == Engine::ShapeType::Circle ? shape.radius : std::max(shape.size.x, shape.size.y) * 0.5f;
    return local * s;
}

// The rectangle the pilot may look at: the play field, else what the camera shows.
bool ViewRect(Engine::Rect& out) {
    if (PlayField* field = PlayField::Instance()) {
        Engine::Rect r = field->Boundary();
        // A field without area falls through to the camera.
        if (r.width > 0 && r.height > 0) {
            out = r;
            return true;
        }
    }
    if (Engine::Camera* camera = Engine::Camera::Main()) {
        out = camera->VisibleWorldRect();
        return out.width > 0 && out.height > 0;
    }
    return false;
}

} // namespace

Autopilot::Autopilot() {
    // A query can return more bodies than are kept, as those outside the view are dropped later;
    // the reserve avoids regrowth up to this size.
    scratch.reserve(MaxTracked * 2);
}

void Autopilot::Reset() {
    currentCount = previousCount = 0;
    flownLevel = nullptr;
    target = {};
    // A negative time marks that there was no earlier call, which gives the next Decide a zero
    // time step.
    lastTime = -1;
    styleTimer = 0;
    last = {};
}

void Autopilot::Feed(Engine::Input& input) {
    Command command = Decide();
    // At a pad stick's resolution (steps of 1/32767), as a person's stick would be: the same flight, and a
    // recorded run stores each change in a byte or two instead of a whole float.
    auto stick = [](float v) { return std::round(v * 32767.0f) / 32767.0f; };
    input.SetScriptedAxis(Engine::NamedAxis::Horizontal, stick(command.direction.x));
    input.SetScriptedAxis(Engine::NamedAxis::Vertical, stick(command.direction.y));
    input.SetScriptedButton(Engine::NamedButton::Fire1, command.fire);
}

void Autopilot::ChooseStyle() {
    // A person does not hold one spot all level: the hover depth and the aim drift now and then.
    hoverFraction = Engine::Random::Range(0.1f, 0.3f);
    aimOffset = Engine::Random::Range(-0.25f, 0.25f);
    styleTimer = Engine::Random::Range(2.0f, 4.0f);
}

// Rebuilds the list of tracked bodies in view. A body also seen in the last call keeps its size
// and detonator flag, and its movement since then supplies a velocity when the physics gives none.
void Autopilot::Sense(Engine::Rect view, float dt) {
    std::swap(current, previous);
    previousCount = currentCount;
    currentCount = 0;

    Engine::CollisionWorld& world = Engine::Physics2D::World();
    Vector2 center = view.Center();
    // Half the diagonal plus 1 makes a circle that covers the whole view: 6 by 8 gives radius 6.
    // The Contains test below drops what lies outside the rectangle.
    float radius = 0.5f * std::sqrt(view.width * view.width + view.height * view.height) + 1.0f;
    world.OverlapCircle(center, radius, SensedLayers, scratch);

    // Both lists are in body-index order, so last frame's record of a body is found by walking along.
    int p = 0;
    for (Engine::BodyId id : scratch) {
        // At the limit, the bodies kept are the first in index order, not the nearest.
        if (currentCount == MaxTracked) break;
        Vector2 position = world.GetPosition(id);
        if (!view.Contains(position)) continue;
        while (p < previousCount && previous[p].id.index < id.index)
            ++p;
        // The full id must match, not just the index, or a different body in the same slot would
        // inherit the old size and a false velocity.
        const Track* before = p < previousCount && previous[p].id == id ? &previous[p] : nullptr;

        Track& t = current[currentCount];
        t.id = id;
        t.position = position;
        t.layer = static_cast<std::uint8_t>(world.GetLayer(id));
        t.velocity = world.GetBodyType(id) == Engine::BodyType::Kinematic ? world.GetVelocity(id) : Vector2{};
        if (t.velocity.IsZero() && before) {
            if (dt > 0) {
                Vector2 measured = (position - before->position) / dt;
                // In a step of 0.02 s, a move of 0.5 units gives 25 and is kept; a move of 1 unit
                // gives 50 and counts as standing still.
                t.velocity = measured.Magnitude() <= MaxMeasuredSpeed ? measured : Vector2{};
            } else {
                // With no time passed there is nothing to divide by, so the last velocity stands.
                t.velocity = before->velocity;
            }
        }
        if (before) {
            // Carried over to avoid a new lookup, so a change of scale or name goes unnoticed
            // while the body stays tracked.
            t.extent = before->extent;
            t.detonator = before->detonator;
        } else if (Engine::Collider2D* collider = Engine::Physics2D::ColliderOf(id)) {
            t.extent = ExtentOf(*collider);
            t.detonator = collider->gameObject().Name().find("Detonator") != std::string::npos;
        } else {
            t.extent = 0.3f;
            t.detonator = false;
        }
        ++currentCount;
    }
}

// The enemy to line up with: the current one while it stays ahead, else the one closest to the lane.
int Autopilot::ChooseTarget(Vector2 ship, bool vertical) {
    int best = -1;
    float bestCost = 0;
    for (int i = 0; i < currentCount; ++i) {
        const Track& t = current[i];
        if (t.layer != ProjectLayers::Enemies) continue;
        float ahead = vertical ? t.position.y - ship.y : t.position.x - ship.x;
        // This also lets go of the current target once it is less than 1 unit ahead.
        if (ahead < 1.0f) continue;
        if (t.id == target) return i;
        float lateral = vertical ? std::fabs(t.position.x - ship.x) : std::fabs(t.position.y - ship.y);
        // Sideways distance counts four times as much as distance ahead: 2 aside and 4 ahead costs
        // 3, while 1 aside and 6 ahead costs 2.5 and wins.
        float cost = lateral + 0.25f * ahead;
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    target = best >= 0 ? current[best].id : Engine::BodyId{};
    return best;
}

// Sensing must come before the force loop and ChooseTarget, since both work on the list it fills
// and the returned target is an index into it.
Autopilot::Command Autopilot::Decide() {
    double now = Engine::Time::time();
    float dt = lastTime < 0 ? 0.0f : static_cast<float>(now - lastTime);
    lastTime = now;

    Level* level = Level::Instance();
    if (level != flownLevel.Get()) {
        // Body ids of an unloaded scene may come back for other objects.
        Reset();
        flownLevel = level;
        // Reset has just cleared the time stored above; putting it back gives the next call a real
        // time step.
        lastTime = now;
    }
    Player* player = level ? level->PlayerComp() : nullptr;
    Engine::Rect view;
    if (!player || !player->gameObject().activeInHierarchy() || !ViewRect(view)) {
        // Forgetting the tracks keeps the next Sense from measuring motion across the gap.
        currentCount = 0;
        last = {};
        return last;
    }
    const bool vertical = level->GetLevelType() == LevelType::VerticalScrolling2D;

    styleTimer -= dt;
    if (styleTimer <= 0) ChooseStyle();

    Engine::Vector3 shipPosition = player->transform().position();
    Vector2 ship{shipPosition.x, shipPosition.y};
    float shipExtent = DefaultShipExtent;
    if (auto* collider = player->gameObject().GetComponent<Engine::Collider2D>())
        shipExtent = ExtentOf(*collider);

    Sense(view, dt);

    Vector2 force{};
    bool enemyInView = false;
    int pickup = -1;
    float pickupDistance = PickupRange;
    for (int i = 0; i < currentCount; ++i) {
        const Track& t = current[i];
        Vector2 rel = t.position - ship;
        if (t.layer == ProjectLayers::Pickups) {
            float d = rel.Magnitude();
            if (d < pickupDistance) {
                pickupDistance = d;
                pickup = i;
            }
            continue;
        }
        if (t.layer == ProjectLayers::Enemies) enemyInView = true;

        // Where the threat passes closest, if the ship held still, and how soon.
        float reach = t.extent + shipExtent + SafetyMargin;
        float speed2 = t.velocity.SqrMagnitude();
        // Time of closest approach, kept between 0 and the horizon: a shot 4 units above, falling
        // at 5, gives 0.8 s. One that flies away gives 0 and is judged where it is now.
        float when =
            speed2 > 1e-6f ? std::clamp(-Vector2::Dot(rel, t.velocity) / speed2, 0.0f, Horizon) : 0.0f;
        Vector2 closest = rel + t.velocity * when;
        float distance = closest.Magnitude();
        // A reach of 1 is felt out to 2.5 units; the push fades to nothing there.
        float influence = reach * InfluenceFactor;
        float weight = t.layer == ProjectLayers::EnemyMunition ? MunitionWeight : BodyWeight;
        if (distance < influence) {
            Vector2 away;
            // Closer than this, dividing by the distance gives no dependable direction.
            if (distance > 1e-3f) {
                away = closest * (-1.0f / distance);
            } else {
                // Dead on: step across its path, towards the roomier side.
                Vector2 across =
                    speed2 > 1e-6f ? Vector2{-t.velocity.y, t.velocity.x}.Normalized() : Vector2{1, 0};
                if (Vector2::Dot(across, view.Center() - ship) < 0) across = across * -1.0f;
                away = across;
            }
            float closeness = 1.0f - distance / influence;
            float urgency = 1.0f / (when + 0.3f);
            // A munition passing at 0.5 within an influence of 2.5 has closeness 0.8; due in 0.2
            // s, its urgency is 2 and the push 4 * 0.64 * 2 = 5.12, far above the lane pull of at
            // most 1.
            force += away * (weight * closeness * closeness * urgency);
        }
        if (t.layer == ProjectLayers::Enemies) {
            // A second push, from where the enemy is now: a detonator of extent 0.5 repels from 4
            // units away.
            float keep = (t.detonator ? DetonatorKeepAway : BodyKeepAway) + t.extent;
            float d = rel.Magnitude();
            if (d < keep && d > 1e-3f) force += rel * (-BodyWeight * (1.0f - d / keep) / d);
        }
    }

    // The firing lane and the hover line, or the pickup in reach.
    float laneScale = 1.0f;
    if (pickup >= 0) {
        Vector2 rel = current[pickup].position - ship;
        float d = rel.Magnitude();
        // The pull rises from 0.8 at the edge of the range to 1.6 close up; dividing by d turns
        // rel into a plain direction.
        if (d > 1e-3f) force += rel * (PickupWeight * (1.0f - 0.5f * d / PickupRange) / d);
        // Weakens the lane and hover pulls so they do not hold the ship back from the pickup.
        laneScale = 0.3f;
    }
    int chosen = ChooseTarget(ship, vertical);
    if (vertical) {
        // With yMin -5, height 10 and fraction 0.2 the ship hovers at -3.
        float hoverY = view.yMin() + hoverFraction * view.height;
        force.y += HoverWeight * laneScale * Clamp1((hoverY - ship.y) / HoverSoftness);
        if (chosen >= 0)
            force.x += LaneWeight * laneScale *
                       Clamp1((current[chosen].position.x + aimOffset - ship.x) / LaneSoftness);
    } else {
        float hoverX = view.xMin() + hoverFraction * view.width;
        force.x += HoverWeight * laneScale * Clamp1((hoverX - ship.x) / HoverSoftness);
        if (chosen >= 0)
            force.y += LaneWeight * laneScale *
                       Clamp1((current[chosen].position.y + aimOffset - ship.y) / LaneSoftness);
    }

    // The edges push back, so a dodge does not end pinned against one.
    auto edge = [](float gap) {
        // Nothing at the margin, 1 at half of it, and the full 2 at the edge or beyond, where the
        // negative gap is held at 0.
        return gap < EdgeMargin ? EdgeWeight * (1.0f - std::max(gap, 0.0f) / EdgeMargin) : 0.0f;
    };
    force.x += edge(ship.x - view.xMin()) - edge(view.xMax() - ship.x);
    force.y += edge(ship.y - view.yMin()) - edge(view.yMax() - ship.y);

    float length = force.Magnitude();
    // Long sums are cut to full stick but short ones are not stretched, so weak pulls steer
    // gently.
    if (length > 1.0f) force = force / length;
    // Small leftovers are zeroed on each axis, so nearly balanced forces let the ship rest.
    if (std::fabs(force.x) < DeadZone) force.x = 0;
    if (std::fabs(force.y) < DeadZone) force.y = 0;

    last.direction = force;
    // Fire is held while an enemy is tracked in view, lined up or not.
    last.fire = enemyInView;
    return last;
}

} // namespace Orvane
