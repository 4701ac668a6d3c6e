// The shipped game's levels, read from its own content: the build list holds the five finite levels in
// the order a player meets them and then the infinite one; each loads cleanly and is its own place (its
// backgrounds, its drifting objects, its theme, its title, its boss); every later level brings in a kind of
// enemy not met before; every enemy a level brings in exists and carries rewards, sounds and effects; at
// least ten kinds of enemy with their own artwork appear across the game.
#include "agents/Boss.h"
#include "agents/BossSubPhase.h"
#include "agents/Enemy.h"
#include "audio/SfxEnemy.h"
#include "effects/FlashFX.h"
#include "effects/FxSpawnerEnemy.h"
#include "level/Level.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "pools/EnemyPool.h"
#include "spawning/FiniteSpawner.h"
#include "spawning/InfiniteSpawner.h"
#include "support/ShippedGame.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Orvane;

namespace {

using Json = nlohmann::json;

class ShippedLevelsTest : public Testing::ShippedGameTest {
protected:
    void SetUp() override { ShippedGameTest::SetUp(); }
    void TearDown() override {
        ShippedGameTest::TearDown();
        Engine::SceneManager::LoadBuildList(); // the fixtures' list again, for the tests that follow
    }

    static std::vector<std::string> BuildList() {
        std::vector<std::string> scenes;
        const Json list = Engine::Content::ReadJson("build.json");
        for (const Json& s : list["scenes"])
            scenes.push_back(s.get<std::string>());
        return scenes;
    }
    static const Json* Object(const Json& scene, const std::string& name) {
        for (const Json& o : scene["objects"])
            if (o.value("name", "") == name) return &o;
        return nullptr;
    }
    static const Json* Component(const Json& object, const std::string& type) {
        for (const Json& c : object["components"])
            if (c.value("type", "") == type) return &c;
        return nullptr;
    }
    // The enemy templates a scene brings in: its waves' (finite or infinite) and its ground enemies.
    static std::vector<std::string> EnemyTemplates(const Json& scene) {
        std::vector<std::string> names;
        auto fromWave = [&](const Json& entry) {
            const Json wave =
                Engine::Content::ReadJson("data/" + entry["waveData"]["data"].get<std::string>() + ".json");
            for (const Json& t : wave["EnemyTemplates"])
                names.push_back(t["template"].get<std::string>());
        };
        if (const Json* waves = Object(scene, "Waves")) {
            if (const Json* finite = Component(*waves, "FiniteSpawner"))
                for (const Json& entry : (*finite)["waves"])
                    fromWave(entry);
            if (const Json* infinite = Component(*waves, "InfiniteSpawner"))
                for (const Json& stream : (*infinite)["streams"])
                    for (const Json& entry : stream["Waves"])
                        fromWave(entry);
        }
        if (const Json* adversaries = Object(scene, "Adversaries");
            adversaries && adversaries->contains("children"))
            for (const Json& child : (*adversaries)["children"])
                names.push_back(child["template"].get<std::string>());
        return names;
    }
    static std::string LastWaveTemplate(const Json& scene) {
        const Json& waves = (*Component(*Object(scene, "Waves"), "FiniteSpawner"))["waves"];
        const Json wave = Engine::Content::ReadJson(
            "data/" + waves.back()["waveData"]["data"].get<std::string>() + ".json");
        return wave["EnemyTemplates"][0]["template"].get<std::string>();
    }
};

TEST_F(ShippedLevelsTest, FiveFiniteLevelsInPlayingOrderThenTheInfiniteOneEachItsOwnPlace) {
    const std::vector<std::string> scenes = BuildList();
    ASSERT_EQ(scenes.size(), 7u);
    EXPECT_EQ(scenes.front(), "scenes/MainMenu");
    std::set<std::string> music, backgrounds, drifters, titles, bosses;
    int horizontalFinite = 0;
    for (std::size_t index = 1; index < scenes.size(); ++index) {
        SCOPED_TRACE(scenes[index]);
        const Json scene = Engine::Content::ReadJson(scenes[index] + ".json");
        const bool infinite = index + 1 == scenes.size();
        const Json* waves = Object(scene, "Waves");
        ASSERT_NE(waves, nullptr);
        EXPECT_EQ(Component(*waves, "InfiniteSpawner") != nullptr, infinite);
        EXPECT_EQ(Component(*waves, "FiniteSpawner") != nullptr, !infinite);

        // Its own theme, and its own background layers.
        for (const Json& o : scene["objects"])
            if (o.value("template", "").starts_with("audio/")) {
                const Json manager =
                    Engine::Content::ReadJson("templates/" + o["template"].get<std::string>() + ".json");
                EXPECT_TRUE(
                    music.insert(manager["components"][0]["backgroundMusic"].get<std::string>()).second)
                    << "shares its theme";
            }
        const Json& layers =
            (*Component(*Object(scene, "Backgrounds"), "ScrollingBackground"))["backgroundLayers"];
        for (const Json& layer : layers)
            for (const Json& tile : layer["Backgrounds"])
                EXPECT_TRUE(backgrounds.insert(tile["Template"]["template"].get<std::string>()).second)
                    << tile["Template"]["template"] << " is another level's background";
        // And the objects drifting past are its own too (one kind may come in more than one layer).
        const Json* drifting = Object(scene, "Background Objects");
        ASSERT_NE(drifting, nullptr);
        std::set<std::string> own;
        for (const Json& layer : (*Component(*drifting, "BackgroundObjectsSpawner"))["RandomObjectsLayers"])
            for (const Json& kind : layer["Templates"])
                own.insert(kind["template"].get<std::string>());
        EXPECT_GE(own.size(), 2u);
        for (const std::string& kind : own)
            EXPECT_TRUE(drifters.insert(kind).second) << kind << " drifts in another level too";
        if (infinite) continue;

        // Its title, numbered in playing order, and a boss of its own as the last wave.
        const Json* banners = Object(scene, "Level Banners");
        ASSERT_NE(banners, nullptr);
        const std::string title = (*Component((*banners)["children"][0], "Text"))["text"].get<std::string>();
        EXPECT_TRUE(title.starts_with("LEVEL " + std::to_string(index) + " ")) << title;
        EXPECT_TRUE(titles.insert(title).second);
        EXPECT_TRUE(bosses.insert(LastWaveTemplate(scene)).second) << LastWaveTemplate(scene);
        const std::string type =
            (*Component(*Object(scene, "Level"), "Level"))["levelType"].get<std::string>();
        horizontalFinite += type == "HorizontalScrolling2D" ? 1 : 0;
    }
    EXPECT_GE(horizontalFinite, 2);
    EXPECT_EQ(bosses.size(), 5u);
}

TEST_F(ShippedLevelsTest, EveryLevelLoadsWithItsEnemiesPooledAndEndsWithABoss) {
    const std::vector<std::string> scenes = BuildList();
    int lastBossPhases = 0;
    for (std::size_t index = 1; index < scenes.size(); ++index) {
        SCOPED_TRACE(scenes[index]);
        Testing::ResetWorld();
        Engine::Physics2D::World() = Engine::CollisionWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
        Engine::SceneManager::LoadSceneNow(static_cast<int>(index));
        Testing::RunFrames(2);
        ASSERT_TRUE(Level::IsFinishedLoading());
        // The one line a level started without the menu writes is the only one.
        for (const std::string& line : Engine::Log::Lines())
            EXPECT_TRUE(line.starts_with("Level: If you select the game manager option")) << line;

        const Json scene = Engine::Content::ReadJson(scenes[index] + ".json");
        EnemyPool* pool = EnemyPool::Instance();
        ASSERT_NE(pool, nullptr);
        for (const std::string& name : EnemyTemplates(scene)) {
            const auto prefab = Engine::Content::LoadTemplate(name);
            ASSERT_NE(prefab, nullptr) << name;
            const std::string root = prefab->root.value("name", "");
            EXPECT_GT(pool->AdversaryCount(root), 0) << name << " is not in the level's enemy pool";
        }
        // The level's screens (pause, game over, level complete) cover whatever else the interface shows.
        if (Engine::GameObject* screens = Engine::World::ActiveScene().Find("Level Interface")) {
            const int above = screens->GetComponent<Engine::Canvas>()->sortingOrder;
            for (const char* over : {"Level Banners", "Boss Interface"})
                if (Engine::GameObject* g = Engine::World::ActiveScene().Find(over)) {
                    EXPECT_LT(g->GetComponent<Engine::Canvas>()->sortingOrder, above) << over;
                }
        } else {
            ADD_FAILURE() << "no level interface";
        }
        if (index + 1 == scenes.size()) continue;
        Engine::GameObject* boss =
            Engine::Instantiate(*Engine::Content::LoadTemplate(LastWaveTemplate(scene)));
        ASSERT_NE(boss->GetComponent<Boss>(), nullptr) << "the last wave is not a boss";
        EXPECT_GE(boss->GetComponent<Boss>()->BossPhases().size(), 2u);
        lastBossPhases = static_cast<int>(boss->GetComponent<Boss>()->BossPhases().size());
    }
    EXPECT_EQ(lastBossPhases, 4) << "the last boss fights in four phases";
}

// Each finite level after the first brings in a kind of enemy that no level before it has sent.
TEST_F(ShippedLevelsTest, EveryLaterLevelIntroducesAnEnemyTheEarlierOnesDidNot) {
    const std::vector<std::string> scenes = BuildList();
    std::set<std::string> met;
    for (std::size_t index = 1; index + 1 < scenes.size(); ++index) {
        SCOPED_TRACE(scenes[index]);
        const Json scene = Engine::Content::ReadJson(scenes[index] + ".json");
        // Its boss is its own already; the fresh kind must be among the rank and file.
        const std::string boss = LastWaveTemplate(scene);
        int fresh = 0;
        for (const std::string& name : EnemyTemplates(scene))
            if (name != boss) fresh += met.insert(name).second ? 1 : 0;
        EXPECT_GE(fresh, 1);
    }
}

// Checks what every opponent needs: worth something, drops, a sound when hit and destroyed, an effect
// when destroyed and a flash when hit.
void ExpectCarriesRewardsSoundsAndEffects(Engine::GameObject& agent, const std::string& name) {
    Enemy* enemy = agent.GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr) << name;
    EXPECT_GT(enemy->Score(), 0) << name;
    EXPECT_GT(enemy->Coins(), 0) << name;
    EXPECT_FALSE(enemy->Drops().empty()) << name;
    for (const Drop& drop : enemy->Drops())
        EXPECT_TRUE(drop.PickupTemplate) << name;
    EXPECT_NE(agent.GetComponent<SfxEnemy>(), nullptr) << name;
    EXPECT_NE(agent.GetComponent<FxSpawnerEnemy>(), nullptr) << name;
    EXPECT_NE(agent.GetComponent<FlashFX>(), nullptr) << name;
}

TEST_F(ShippedLevelsTest, EveryEnemyAndBossPartCarriesRewardsSoundsAndEffectsAndTenKindsLookApart) {
    const std::vector<std::string> scenes = BuildList();
    std::set<std::string> templates;
    for (std::size_t index = 1; index < scenes.size(); ++index)
        for (const std::string& name : EnemyTemplates(Engine::Content::ReadJson(scenes[index] + ".json")))
            templates.insert(name);
    std::set<std::string> silhouettes;
    for (const std::string& name : templates) {
        Engine::GameObject* copy = Engine::Instantiate(*Engine::Content::LoadTemplate(name));
        ASSERT_NE(copy, nullptr) << name;
        if (Boss* boss = copy->GetComponent<Boss>()) {
            for (const BossPhase& phase : boss->BossPhases())
                for (const auto& part : phase.BossSubPhases) {
                    ASSERT_TRUE(part) << name;
                    ExpectCarriesRewardsSoundsAndEffects(part.Get()->gameObject(),
                                                         name + "/" + part.Get()->gameObject().Name());
                }
            continue;
        }
        ExpectCarriesRewardsSoundsAndEffects(*copy, name);
        // The artwork the kind is drawn with, on itself or on its body.
        const Engine::SpriteRenderer* art = copy->GetComponent<Engine::SpriteRenderer>();
        if (!art)
            if (Engine::Transform* body = copy->transform.Find("Body"))
                art = body->gameObject().GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(art, nullptr) << name;
        silhouettes.insert(art->SpritePath());
    }
    EXPECT_GE(silhouettes.size(), 10u) << "kinds of enemy drawn apart across the game";
    EXPECT_EQ(Engine::Log::Count(), 0u) << Engine::Log::Lines().front();
}

} // namespace
