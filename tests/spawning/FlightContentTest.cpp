#include "movement/CurveMover.h"
#include "movement/Path.h"
#include "movement/WaypointMover.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "pools/EnemyPool.h"
#include "space/DespawningField.h"
#include "space/LevelCamera.h"
#include "space/PlayField.h"
#include "support/TestWorld.h"

#include <filesystem>

namespace Orvane {
namespace {

using Testing::RootNamed;

bool Inside(Engine::Rect r, Engine::Vector2 p) {
    return p.x > r.xMin() && p.x < r.xMax() && p.y > r.yMin() && p.y < r.yMax();
}

// The curve and waypoint enemies of the shipped levels, read against the first level's fields: every one
// enters from outside the view and inside the despawning field (so it is neither seen popping up nor
// removed at once), curve flyers and stopping routes leave the view by themselves, and looping routes stay
// where the ship can reach them.
class FlightContentTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        ASSERT_EQ(Engine::Physics2D::LoadLayerMatrix(), "");
    }
};

TEST_F(FlightContentTest, PathsAndRoutesEnterUnseenAndLeaveOrStayInReach) {
    Testing::BuildScene(Engine::Content::ReadJson("scenes/Level1.json").dump());
    Testing::RunFrames(1);
    const Engine::Rect view = LevelCamera::Instance()->Viewfield();
    const Engine::Rect play = PlayField::Instance()->Boundary();
    const Engine::Rect despawn = RootNamed("Despawning Field")->GetComponent<DespawningField>()->Boundries();
    int curves = 0, routes = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(ORVANE_DEFAULT_CONTENT "/templates/enemies")) {
        const std::string name = entry.path().stem().string();
        Engine::GameObject* copy = Engine::Instantiate(*Engine::Content::LoadTemplate("enemies/" + name));
        ASSERT_NE(copy, nullptr) << name;
        SCOPED_TRACE(name);
        if (auto* curve = copy->GetComponent<CurveMover>()) {
            ++curves;
            const Path& path = curve->CurvePath();
            EXPECT_FALSE(Inside(view, path.CurvePoints.front().Pos));
            EXPECT_TRUE(Inside(despawn, path.CurvePoints.front().Pos));
            EXPECT_FALSE(Inside(view, path.CurvePoints.back().Pos));
            // It crosses the view on the way.
            int seen = 0;
            for (const BezierCurvePoint& p : path.CurvePoints)
                seen += Inside(play, p.Pos) ? 1 : 0;
            EXPECT_GT(seen, 10);
        }
        if (auto* waypoints = copy->GetComponent<WaypointMover>()) {
            ++routes;
            const auto& route = waypoints->Waypoints();
            EXPECT_FALSE(Inside(view, route.front().Position));
            EXPECT_TRUE(Inside(despawn, route.front().Position));
            if (waypoints->Mode() == WaypointMoverMode::Stop) {
                EXPECT_FALSE(Inside(despawn, route.back().Position));
                bool stopsToFire = false;
                for (std::size_t i = 1; i + 1 < route.size(); ++i)
                    stopsToFire |= route[i].WaitTime > 1 && Inside(play, route[i].Position);
                EXPECT_TRUE(stopsToFire);
            } else {
                for (std::size_t i = 1; i < route.size(); ++i)
                    EXPECT_TRUE(Inside(play, route[i].Position)) << i;
            }
        }
    }
    EXPECT_GE(curves, 8);
    EXPECT_GE(routes, 4);
}

// A wave readies as many copies of each of its templates as it launches enemies.
TEST_F(FlightContentTest, BothLevelsPoolTheirCurveAndWaypointEnemies) {
    struct Case {
        const char* scene;
        std::vector<std::pair<const char*, int>> counts;
    } cases[] = {
        {"scenes/Level1.json",
         {{"SwooperLeft", 6},
          {"SwooperRight", 6},
          {"LooperRight", 5},
          {"GunshipPatrolLeft", 2},
          {"Carrier", 1}}},
        {"scenes/Level2.json",
         {{"HookLeft", 8},
          {"HookRight", 8},
          {"WeaverLeft", 6},
          {"LooperLeft", 8},
          {"GunshipPatrolCenter", 3},
          {"Carrier", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Testing::BuildScene(Engine::Content::ReadJson(c.scene).dump());
        Testing::RunFrames(1);
        for (const auto& [name, count] : c.counts)
            EXPECT_EQ(EnemyPool::Instance()->AdversaryCount(name), count) << name;
        for (const std::string& line : Engine::Log::Lines())
            EXPECT_EQ(line.rfind("Level: If you select the game manager", 0), 0u) << line;
    }
}

} // namespace
} // namespace Orvane
