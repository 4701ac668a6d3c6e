/*
 * Checks the colour flash an agent shows on its own events. The tests build an agent with a sprite
 * renderer and a flash component, set off an event by a hit or by raising it directly, and read
 * the renderer's colour as simulated time passes. White is the resting colour, so the channels a
 * flash colour lacks show how far the fade has come. Set-up mistakes are checked through the log
 * instead.
 */
#include "effects/FlashFX.h"

#include "agents/Enemy.h"
#include "agents/Player.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <string>

namespace Orvane {
namespace {

using Testing::RootNamed;
using Testing::RunFrames;
using Testing::RunSeconds;

class FlashFXTest : public Testing::WorldTest {
protected:
    // The components text follows the agent's own renderer after a comma, so it must hold at least
    // one component, while children is a whole JSON array. Both pointers are fetched after the
    // start-up frame.
    void Build(const std::string& components, const std::string& children = "[]") {
        Testing::BuildScene(
            R"({ "objects": [ { "name": "Foe", "components": [ { "type": "Enemy", "health": 100 },
            { "type": "SpriteRenderer" }, )" +
            components + R"( ], "children": )" + children + " } ] }");
        RunFrames(1);
        foe = RootNamed("Foe")->GetComponent<Enemy>();
        sprite = RootNamed("Foe")->GetComponent<Engine::SpriteRenderer>();
    }
    Enemy* foe = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

// Red has no green or blue, so those two channels climb from 0 to 1 over the 0.2 s while red stays
// at 1.
constexpr const char* RedOnHit =
    R"({ "type": "FlashFXEnemy", "flashEffects": [ { "color": "#ff0000", "flashTime": 0.2, "enemyEvent": "TakeHit" } ] })";

TEST_F(FlashFXTest, AHitTintsTheAgentAndFadesBackToWhite) {
    Build(RedOnHit);
    foe->TakeHit(1);
    // Green is the time since the hit over 0.2 s, capped at 1: 0.1 / 0.2 = 0.5 and 0.15 / 0.2 =
    // 0.75. The times are absolute, so the loop runs just the difference from the sample before.
    struct Sample {
        double after;
        float green;
    } samples[] = {{0.0, 0.0f}, {0.1, 0.5f}, {0.15, 0.75f}, {0.25, 1.0f}, {0.5, 1.0f}};
    double elapsed = 0;
    for (const Sample& s : samples) {
        RunSeconds(s.after - elapsed);
        elapsed = s.after;
        EXPECT_FLOAT_EQ(sprite->color.r, 1) << s.after;
        EXPECT_NEAR(sprite->color.g, s.green, 0.02f) << s.after;
        EXPECT_NEAR(sprite->color.b, s.green, 0.02f) << s.after;
        EXPECT_FLOAT_EQ(sprite->color.a, 1) << s.after;
    }
}

// After 0.15 s green is near 0.75. The second hit drops it to 0, and 0.1 s later it is back at
// 0.5; the first fade, left running, would have reached 1 by then.
TEST_F(FlashFXTest, ASecondHitRestartsTheFadeFromTheColour) {
    Build(RedOnHit);
    foe->TakeHit(1);
    RunSeconds(0.15);
    EXPECT_GT(sprite->color.g, 0.6f);
    foe->TakeHit(1);
    EXPECT_NEAR(sprite->color.g, 0, 0.02f);
    RunSeconds(0.1);
    EXPECT_NEAR(sprite->color.g, 0.5f, 0.05f) << "one fade, from the second hit";
}

// Switching the agent off has to restore white by itself, as no frame runs before the check. The
// three frames after reactivation show that the old fade does not resume.
TEST_F(FlashFXTest, AnAgentDisabledMidFlashComesBackWhite) {
    Build(RedOnHit);
    foe->TakeHit(1);
    RunFrames(2);
    foe->gameObject().SetActive(false);
    EXPECT_EQ(sprite->color, Engine::Color::White());
    foe->gameObject().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(sprite->color, Engine::Color::White());
    // An event while the agent is out of play starts nothing.
    foe->gameObject().SetActive(false);
    foe->OnTakeHit.Raise(nullptr);
    EXPECT_EQ(sprite->color, Engine::Color::White());
}

TEST_F(FlashFXTest, NamedRenderersArePaintedInsteadOfTheAgentsOwn) {
    Build(
        R"({ "type": "FlashFXEnemy", "targetRenderers": [ { "object": "Foe/Hull", "component": "SpriteRenderer" },
               { "object": "Foe/Wing", "component": "SpriteRenderer" } ],
             "flashEffects": [ { "color": "#0000ff", "flashTime": 0.5, "enemyEvent": "HealthDamage" } ] })",
        R"([ { "name": "Hull", "components": [ { "type": "SpriteRenderer" } ] },
               { "name": "Wing", "components": [ { "type": "SpriteRenderer" } ] } ])");
    foe->TakeHit(1);
    for (const char* part : {"Hull", "Wing"}) {
        auto* r = foe->transform().Find(part)->gameObject().GetComponent<Engine::SpriteRenderer>();
        EXPECT_NEAR(r->color.r, 0, 0.02f) << part;
        EXPECT_FLOAT_EQ(r->color.b, 1) << part;
    }
    // The agent's own renderer is painted when no targets are named, so with two named it keeps
    // its colour.
    EXPECT_EQ(sprite->color, Engine::Color::White());
}

TEST_F(FlashFXTest, PlayerFlashesOnItsOwnEvents) {
    Testing::BuildScene(R"({ "objects": [ { "name": "Ship", "components": [ { "type": "Player", "health": 10,
        "shield": 5 }, { "type": "SpriteRenderer" },
        { "type": "FlashFXPlayer", "flashEffects": [
          { "color": "#00ffff", "flashTime": 0.3, "playerEvent": "ShieldDamage" },
          { "color": "#ff0000", "flashTime": 0.3, "playerEvent": "HealthDamage" } ] } ] } ] })");
    RunFrames(1);
    auto* ship = RootNamed("Ship")->GetComponent<Player>();
    auto* r = RootNamed("Ship")->GetComponent<Engine::SpriteRenderer>();
    // Green tells the two flashes apart: the shield's cyan has it at 1, the health's red at 0.
    ship->TakeHit(1); // eats shield first
    EXPECT_NEAR(r->color.r, 0, 0.02f);
    EXPECT_FLOAT_EQ(r->color.g, 1);
}

// Each case leaves out one thing a flash needs: Crate has a renderer but no agent, Ghost an agent
// but no renderer.
TEST_F(FlashFXTest, MissingAgentOrRendererIsLogged) {
    struct Case {
        std::string objects, message;
    } cases[] = {
        {R"({ "name": "Crate", "components": [ { "type": "SpriteRenderer" }, )" + std::string(RedOnHit) +
             " ] }",
         "FlashFX: CrateCan't find the agent that controls a FlashFX."},
        {R"({ "name": "Ghost", "components": [ { "type": "Enemy" }, )" + std::string(RedOnHit) + " ] }",
         "FlashFX: Can't find a renderer to change its color for agent named: Ghost"},
    };
    for (const Case& c : cases) {
        Testing::ResetWorld();
        Testing::BuildScene(R"({ "objects": [ )" + c.objects + " ] }");
        EXPECT_EQ(Testing::CountLogLines(c.message), 1) << c.message;
    }
}

} // namespace
} // namespace Orvane
