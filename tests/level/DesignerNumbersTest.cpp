// Every count, index and factor a designer sets is checked against a sane range when it is loaded, so that
// nothing computed from it later can overflow or ask for gigabytes: the error names file, field and range.
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

namespace {

// Adds nothing to the base fixture; it gives these tests their own suite name.
class DesignerNumbersTest : public Testing::WorldTest {};

// Loads a scene of one object holding the given components and returns the error text, or an empty
// string when it loads. The components sit at /objects/0/components, which is why the expected
// paths start there. Only ContentError is caught, so another kind of exception fails the test.
std::string SceneError(const std::string& components) {
    try {
        Engine::BuildScene(
            nlohmann::json::parse(R"({"objects": [{"name": "O", "components": [)" + components + "]}]}"),
            "scene.json");
    } catch (const Engine::ContentError& e) {
        return e.what();
    }
    return "";
}

// Does the same for a single data record. The record is the root of its document, so the path in
// the error starts at the field's name.
std::string DataError(const std::string& record) {
    try {
        Engine::Content::MakeData(nlohmann::json::parse(record), "data.json");
    } catch (const Engine::ContentError& e) {
        return e.what();
    }
    return "";
}

// The values are either far out, such as the ends of a 32-bit integer, or one step past a limit,
// such as -1 and 10000 for the range 0 to 9999. 1e300 parses as a double but is beyond a float,
// whose largest value is about 3.4e38, and it gets a message of its own without a range.
TEST_F(DesignerNumbersTest, ComponentNumbersOutsideTheirRangeAreRefusedByName) {
    struct Case {
        std::string components, error;
    } cases[] = {
        {R"({"type": "GameManager", "maxLevelSceneIndex": -2147483648})",
         "scene.json: /objects/0/components/0/maxLevelSceneIndex: must lie between 0 and 9999"},
        {R"({"type": "GameManager", "maxLevelSceneIndex": 1000000000})",
         "scene.json: /objects/0/components/0/maxLevelSceneIndex: must lie between 0 and 9999"},
        {R"({"type": "GameManager", "minLevelSceneIndex": -1})",
         "scene.json: /objects/0/components/0/minLevelSceneIndex: must lie between 0 and 9999"},
        {R"({"type": "GameManager", "MainMenuSceneIndex": 10000})",
         "scene.json: /objects/0/components/0/MainMenuSceneIndex: must lie between 0 and 9999"},
        {R"({"type": "ScrollingBackground", "backgroundLayers": [{"Backgrounds": [{"Count": 2147483647}]}]})",
         "scene.json: /objects/0/components/0/backgroundLayers/0/Backgrounds/0/Count: must lie between 0 and "
         "1000"},
        {R"({"type": "ScrollingBackground", "activeBackgroundsLimit": -5})",
         "scene.json: /objects/0/components/0/activeBackgroundsLimit: must lie between 0 and 1000"},
        {R"({"type": "EnemyPool", "poolLimit": 2147483647})",
         "scene.json: /objects/0/components/0/poolLimit: must lie between 0 and 10000"},
        {R"({"type": "Level", "timeToRespawnPlayer": 1e300})",
         "scene.json: /objects/0/components/0/timeToRespawnPlayer: number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // Emptied before each case, so the check for roots below sees only what this case left
        // behind.
        Testing::ResetWorld();
        EXPECT_EQ(SceneError(c.components), c.error);
        // A refused scene must leave no half-built object in the world.
        EXPECT_TRUE(Engine::World::ActiveScene().Roots().empty());
    }
    // The ends of each range still load.
    Testing::ResetWorld();
    EXPECT_EQ(SceneError(R"({"type": "GameManager", "minLevelSceneIndex": 0, "maxLevelSceneIndex": 9999})"),
              "");
}

// 1e30 still fits a float and so reaches the range check, while 1e300 is refused before it. The
// last record holds both ends of the multiplier range, 1000 and 0, and expects an empty error
// because limits are inclusive.
TEST_F(DesignerNumbersTest, DataNumbersOutsideTheirRangeAreRefusedByName) {
    struct Case {
        std::string record, error;
    } cases[] = {
        {R"({"type": "MultiplierData", "CoinsMultiplier": 1e300})",
         "data.json: /CoinsMultiplier: number out of range"},
        {R"({"type": "MultiplierData", "CoinsMultiplier": 1e30})",
         "data.json: /CoinsMultiplier: must lie between 0 and 1000"},
        {R"({"type": "MultiplierData", "ScoreMultiplier": -1})",
         "data.json: /ScoreMultiplier: must lie between 0 and 1000"},
        {R"({"type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 2147483647})",
         "data.json: /NumberOfEnemiesToSpawn: must lie between 0 and 10000"},
        {R"({"type": "MultiplierData", "CoinsMultiplier": 1000, "ScoreMultiplier": 0})", ""},
    };
    // No world reset is needed between cases here, as each one makes a data record and builds no
    // scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(DataError(c.record), c.error);
    }
}

} // namespace
