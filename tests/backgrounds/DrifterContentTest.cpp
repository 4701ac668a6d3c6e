/*
 * Plays three level scenes from the default content for sixty one-second steps each and watches
 * the spawner's layers. Every step counts the active objects under each layer's hierarchy and
 * keeps the highest sum. After the minute the total spawned, that peak and each layer's number of
 * copies must lie within bounds, and the log may hold nothing but one known Level message. The
 * tests change the content root, so the fixture puts it back.
 */
#include "backgrounds/BackgroundObjectsSpawner.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <string>

using namespace Orvane;

namespace {

class DrifterContentTest : public Testing::WorldTest {
protected:
    void TearDown() override {
        // The root outlives the test that set it, so it must point at the fixtures again before
        // another test loads content by name.
        Engine::Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
        Testing::WorldTest::TearDown();
    }
};

// Objects in a layer's hierarchy, and how many of them are out in play.
struct LayerCount {
    int copies = 0, live = 0;
};
LayerCount Count(std::size_t layer) {
    LayerCount c;
    const Engine::GameObject* hierarchy =
        Engine::World::ActiveScene().Find(std::string(BackgroundObjectsSpawner::HierarchyName) + "/" +
                                          BackgroundObjectsSpawner::LayerName(layer));
    // A layer whose hierarchy object is not found counts as zero copies and zero live.
    if (!hierarchy) return c;
    for (const auto& child : hierarchy->Children()) {
        ++c.copies;
        c.live += child->activeSelf() ? 1 : 0;
    }
    return c;
}

} // namespace

TEST_F(DrifterContentTest, EveryLevelSendsItsDriftersAcrossAndTakesThemBack) {
    for (const char* scene : {"scenes/Level1.json", "scenes/Level2.json", "scenes/Infinite.json"}) {
        SCOPED_TRACE(scene);
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        ASSERT_EQ(Engine::Physics2D::LoadLayerMatrix(), "");
        Testing::BuildScene(Engine::Content::ReadJson(scene).dump());
        BackgroundObjectsSpawner* spawner = BackgroundObjectsSpawner::Instance();
        ASSERT_NE(spawner, nullptr);
        const std::size_t layers = spawner->RandomObjectsLayers().size();
        ASSERT_GE(layers, 2u);
        int mostLive = 0;
        for (int second = 0; second < 60; ++second) {
            Testing::RunSeconds(1);
            int live = 0;
            for (std::size_t l = 0; l < layers; ++l)
                live += Count(l).live;
            mostLive = std::max(mostLive, live);
        }
        // A minute of drifting: plenty were sent, a few at a time, and the pools stayed near their size (the
        // queued copies, the master copy and the half as many kept back for growth).
        EXPECT_GE(spawner->SpawnedCount(), 15);
        EXPECT_GE(mostLive, 1);
        EXPECT_LE(mostLive, 12);
        for (std::size_t l = 0; l < layers; ++l) {
            const BackgroundObjectsLayer& layer = spawner->RandomObjectsLayers()[l];
            const int templates = static_cast<int>(layer.Templates.size());
            // Half the limit, rounded up. With a PoolLimit of 3 and two templates, kept is 2 and
            // the bound is 2 * (3 + 1 + 2) + 3 = 15 copies.
            const int kept = (layer.PoolLimit + 1) / 2;
            EXPECT_LE(Count(l).copies, templates * (layer.PoolLimit + 1 + kept) + 3) << l;
        }
        for (const std::string& line : Engine::Log::Lines())
            EXPECT_EQ(line.rfind("Level: If you select the game manager", 0), 0u) << line;
    }
}
