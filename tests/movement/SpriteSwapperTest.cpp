/*
 * Steers a sprite-drawing object and checks which image its swapper shows, how that image is
 * mirrored and what turns swapping off. The tests feed both axes through Steer, run frames so that
 * the mover and then the swapper can react, and read the result from the renderer by the sprite's
 * path. Each direction uses an enemy sprite unlike the ship's own, so a path alone tells a swapped
 * image from the idle one. Faulty set-ups are judged by their log lines and by CanSwapSprite, and
 * an image that cannot be loaded by the exception the scene builder throws.
 */
#include "MovementScene.h"
#include "movement/GradualSpriteSwapper.h"
#include "movement/SpriteSwapperByEightDirection.h"
#include "platform/content/ContentError.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

#include <vector>

namespace Orvane::MovementTesting {
namespace {

// The object under test is named Walker, and the helpers find it by that name on each call, so
// they work on whichever level is current.
class SpriteSwapperTest : public MovementTest {
protected:
    // A steerable object drawn with the ship's sprite and the given swapper.
    void Build(const std::string& swapper) {
        // The swapper is one whole JSON component, braces included. It comes after the renderer
        // and the mover, the two components it depends on.
        BuildLevel(R"({ "name": "Walker", "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/player_ship.json" },
            { "type": "PlayerMover", "speed": 1, "maxSpeed": 1 }, )" +
                   swapper + " ] }");
    }
    static Engine::SpriteRenderer& Renderer() {
        return *RootNamed("Walker")->GetComponent<Engine::SpriteRenderer>();
    }
    static std::string Shown() {
        // A renderer may have no sprite; an empty path is returned then, so a comparison fails
        // with a readable message instead of a crash.
        const Engine::Render::Sprite* s = Renderer().GetSprite();
        return s ? s->Path() : "";
    }
    // Sets both axes in a single feed, so a diagonal arrives as one direction and an axis left
    // over from an earlier call is overwritten. The values stay in force until the next call.
    static void Steer(float x, float y) {
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        input.SetScriptedAxis(Engine::NamedAxis::Horizontal, x);
        input.SetScriptedAxis(Engine::NamedAxis::Vertical, y);
        input.EndFeed(1.0f / 60.0f);
    }
    // The frame indices the gradual swapper shows, each time it changes, over `seconds`.
    static std::vector<int> IndicesOver(const GradualSpriteSwapper& swapper, double seconds) {
        std::vector<int> shown;
        int last = swapper.CurrentFrameIndex();
        double end = Engine::Time::time() + seconds;
        while (Engine::Time::time() < end) {
            Testing::RunFrames(1);
            // The assignment inside the call stores the new index as the one to compare with and
            // records it at the same time.
            if (swapper.CurrentFrameIndex() != last) shown.push_back(last = swapper.CurrentFrameIndex());
        }
        return shown;
    }
};

TEST_F(SpriteSwapperTest, GradualLeanStepsThroughItsFramesAndBackThroughIdle) {
    Build(R"({ "type": "GradualSpriteSwapper", "timeBetweenFrames": 0.1,
        "rightFrames": ["sprites/enemy_drone.json", "sprites/enemy_fighter.json", "sprites/enemy_gunship.json"],
        "leftFrames": ["sprites/enemy_turret.json", "sprites/enemy_crawler.json"] })");
    auto& swapper = *RootNamed("Walker")->GetComponent<GradualSpriteSwapper>();
    // The later checks mean nothing if the swapper has switched itself off, so the test stops here
    // in that case.
    ASSERT_TRUE(swapper.CanSwapSprite());
    EXPECT_EQ(Shown(), "sprites/player_ship.json");

    Steer(1, 0);
    // Index 0 is the idle sprite, positive numbers count through rightFrames and negative ones
    // through leftFrames, so 3 is rightFrames[2]. The duration of 0.45 lies between two steps of
    // 0.1, which keeps the count clear of rounding in the frame times.
    EXPECT_EQ(IndicesOver(swapper, 0.45), (std::vector<int>{1, 2, 3})); // four steps: 1, 2, 3, 3
    EXPECT_EQ(Shown(), "sprites/enemy_gunship.json");
    Steer(-1, 0);
    // Reversing walks back down through idle, not straight to the left frames: 3 to -2 takes five
    // steps. The time allows seven, so the list also shows that the index stops at -2, the last of
    // the two left frames.
    EXPECT_EQ(IndicesOver(swapper, 0.75), (std::vector<int>{2, 1, 0, -1, -2}));
    EXPECT_EQ(Shown(), "sprites/enemy_crawler.json");
    Steer(0, 0);
    // With no steering the index goes back to 0 one frame at a time and rests there, although time
    // for more steps remains.
    EXPECT_EQ(IndicesOver(swapper, 0.5), (std::vector<int>{-1, 0}));
    EXPECT_EQ(Shown(), "sprites/player_ship.json");
    // Up and down do not lean a ship in a vertical level.
    Steer(0, 1);
    EXPECT_TRUE(IndicesOver(swapper, 0.3).empty());
    // A ship back in play starts level, whatever it showed when it left.
    Steer(1, 0);
    IndicesOver(swapper, 0.3);
    // Makes sure the swapper really leans before it is switched off; otherwise a reset to 0 could
    // not be seen.
    ASSERT_GT(swapper.CurrentFrameIndex(), 0);
    RootNamed("Walker")->SetActive(false);
    // No frames run between the switch and the checks, so index and image have to be restored by
    // the activation change itself, even with the axis still held to the right.
    RootNamed("Walker")->SetActive(true);
    EXPECT_EQ(swapper.CurrentFrameIndex(), 0);
    EXPECT_EQ(Shown(), "sprites/player_ship.json");
}

TEST_F(SpriteSwapperTest, EightDirectionsPickTheirImageAndMirroring) {
    // Opposite directions share one image and differ only in mirroring, so checking the path alone
    // would not tell up from down or left from right.
    Build(R"({ "type": "SpriteSwapperByEightDirection",
        "up": { "sprite": "sprites/enemy_drone.json" },
        "down": { "sprite": "sprites/enemy_drone.json", "isFlippedVertically": true },
        "right": { "sprite": "sprites/enemy_fighter.json" },
        "left": { "sprite": "sprites/enemy_fighter.json", "isFlippedHorizontally": true },
        "UpRight": { "sprite": "sprites/enemy_gunship.json" },
        "UpLeft": { "sprite": "sprites/enemy_gunship.json", "isFlippedHorizontally": true },
        "DownRight": { "sprite": "sprites/enemy_turret.json" },
        "DownLeft": { "sprite": "sprites/enemy_turret.json", "isFlippedHorizontally": true } })");
    struct Case {
        float x, y;
        const char* sprite;
        // Both flags are checked in each row, so a flip left over from the row before is caught.
        // The last row depends on this: idle follows a mirrored down-left and must clear flipX.
        bool flipX, flipY;
    } cases[] = {
        {0, 1, "sprites/enemy_drone.json", false, false},
        {0, -1, "sprites/enemy_drone.json", false, true},
        {1, 0, "sprites/enemy_fighter.json", false, false},
        {-1, 0, "sprites/enemy_fighter.json", true, false},
        {1, 1, "sprites/enemy_gunship.json", false, false},
        {-1, 1, "sprites/enemy_gunship.json", true, false},
        {1, -1, "sprites/enemy_turret.json", false, false},
        {-1, -1, "sprites/enemy_turret.json", true, false},
        {0, 0, "sprites/player_ship.json", false, false}, // idle is never mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Steer(c.x, c.y);
        Testing::RunFrames(2);
        EXPECT_EQ(Shown(), c.sprite);
        EXPECT_EQ(Renderer().flipX, c.flipX);
        EXPECT_EQ(Renderer().flipY, c.flipY);
    }
}

TEST_F(SpriteSwapperTest, FourDirectionsSplitTheDiagonalsAndAnEmptySlotKeepsTheLastImage) {
    // The left slot is absent on purpose and is used only after the table, where its warnings are
    // counted.
    Build(R"({ "type": "SpriteSwapperByFourDirection",
        "up": { "sprite": "sprites/enemy_drone.json" }, "down": { "sprite": "sprites/enemy_crawler.json" },
        "right": { "sprite": "sprites/enemy_fighter.json", "isFlippedHorizontally": true } })");
    struct Case {
        // With four sectors a diagonal lies exactly on a border, and these rows pin which side
        // owns it. Down-right is 315 degrees and goes to right, while down-left at 225 goes to
        // down and so never asks for the absent left image.
        float x, y;
        const char* sprite;
    } cases[] = {
        {1, 1, "sprites/enemy_drone.json"},     // 45 degrees is up
        {-1, -1, "sprites/enemy_crawler.json"}, // 225 degrees is down
        {1, -1, "sprites/enemy_fighter.json"},  // 315 degrees is right
        {0, 0, "sprites/player_ship.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        Steer(c.x, c.y);
        Testing::RunFrames(2);
        EXPECT_EQ(Shown(), c.sprite);
    }
    Steer(0, 1);
    // Puts a known image on screen first. The table ends on idle, so without this step a kept
    // image could not be told from a fall back to the idle sprite.
    Testing::RunFrames(2);
    Steer(-1, 0); // no left image
    // The warning comes once a frame while the direction has no image. Nine are required out of
    // ten frames, which leaves room for one frame in which the new steering has not yet reached
    // the swapper.
    Testing::RunFrames(10);
    EXPECT_EQ(Shown(), "sprites/enemy_drone.json");
    EXPECT_GE(Testing::CountLogLines(
                  "SpriteSwapperByFourDirection: One of your direction sprite swap components is "
                  "missing a sprite."),
              9);
}

TEST_F(SpriteSwapperTest, MissingPiecesTurnSwappingOff) {
    Build(R"({ "type": "GradualSpriteSwapper", "rightFrames": ["sprites/enemy_drone.json", ""],
        "leftFrames": ["sprites/enemy_drone.json"] })");
    auto& swapper = *RootNamed("Walker")->GetComponent<GradualSpriteSwapper>();
    // One missing frame disables the component as a whole. After half a second of steering right
    // even the first right frame, which does name a sprite, has not been shown.
    EXPECT_TRUE(swapper.IsMissingFrames());
    EXPECT_FALSE(swapper.CanSwapSprite());
    EXPECT_EQ(Testing::CountLogLines("GradualSpriteSwapper: Some of your sprites in a gradual sprite swapper "
                                     "component are messing."),
              1);
    Steer(1, 0);
    Testing::RunFrames(30);
    EXPECT_EQ(Shown(), "sprites/player_ship.json");
    Testing::ResetWorld();

    // Each object lacks a different piece: Ghost has no renderer, Blank has a renderer without a
    // sprite, and Still has no mover. The three messages are counted separately, so each has to
    // come from its own cause and just once.
    BuildLevel(R"({ "name": "Ghost", "components": [ { "type": "PlayerMover", "speed": 1, "maxSpeed": 1 },
        { "type": "SpriteSwapperByFourDirection" } ] },
        { "name": "Blank", "components": [ { "type": "SpriteRenderer" }, { "type": "PlayerMover", "speed": 1,
          "maxSpeed": 1 }, { "type": "SpriteSwapperByEightDirection" } ] },
        { "name": "Still", "components": [ { "type": "SpriteRenderer", "sprite": "sprites/enemy_drone.json" },
          { "type": "SpriteSwapperByFourDirection" } ] })");
    EXPECT_EQ(Testing::CountLogLines("SpriteSwapperByDirection: GhostCannot find a sprite renderer."), 1);
    EXPECT_EQ(
        Testing::CountLogLines("SpriteSwapperByDirection: Blank Unable to find the idle sprite of the sprite "
                               "renderer."),
        1);
    EXPECT_EQ(Testing::CountLogLines("SpriteSwapperByDirection: Trying to find a mover but can't find any."),
              1);
    // Blank carries the eight-direction swapper, so this loop relies on GetComponent also finding
    // it under the four-direction type.
    for (const char* name : {"Ghost", "Blank", "Still"})
        EXPECT_FALSE(RootNamed(name)->GetComponent<SpriteSwapperByFourDirection>()->CanSwapSprite()) << name;
}

using SpriteSwapperContent = Testing::WorldTest;

// Builds the scene directly from a full document, without the level the other tests need. The
// exception is caught by hand because its text matters: it has to name the file and the JSON path
// down to the sprite field, so that an author can find the bad entry.
TEST_F(SpriteSwapperContent, AnImageThatCannotBeLoadedIsAContentError) {
    const char* scene = R"({ "objects": [ { "name": "Walker", "components": [
        { "type": "SpriteSwapperByFourDirection", "up": { "sprite": "sprites/no_such_image.json" } } ] } ] })";
    try {
        Engine::BuildScene(nlohmann::json::parse(scene), "walker.json");
        ADD_FAILURE() << "loaded";
    } catch (const Engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("walker.json: /objects/0/components/0/up/sprite"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace Orvane::MovementTesting
