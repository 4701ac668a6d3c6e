// A loaded level for enemy tests: the level with its ship, an enemy pool holding one hand-placed enemy
// (given as JSON), the treadmill the pool needs for it, and a pickup pool. Start-up has run when Build
// returns, so copies spawned from the pool are in play.
#pragma once
#include "agents/Enemy.h"
#include "agents/Player.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"
#include "pools/PickupPool.h"
#include "support/TestWorld.h"

#include <string>

namespace EnemyTests {

class EnemySceneTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        SetFactors({});
    }
    void TearDown() override {
        SetFactors({});
        Testing::WorldTest::TearDown();
    }

    static void SetFactors(const Orvane::MultiplierValues& values) {
        Orvane::MultiplierData data;
        static_cast<Orvane::MultiplierValues&>(data) = values;
        Orvane::CurrentMultiplier::SetData(&data);
    }

    void Build(const std::string& enemyJson, bool withEnemyPool = true) {
        std::string objects = R"({ "name": "Level", "components": [ { "type": "Level", "playerLives": 3,
                "playerMaxLives": 5, "timeToRespawnPlayer": 5, "playerComp": { "template": "enemies/Ship" } } ] },
            { "name": "Treadmill", "components": [ { "type": "Treadmill" } ] },
            { "name": "----- Placeholders On Treadmill -----" },
            { "name": "----- Ground Enemies On Treadmill -----" },
            { "name": "Pickup Pool", "components": [ { "type": "PickupPool" } ] })";
        if (withEnemyPool)
            objects +=
                R"(, { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ], "children": [ )" +
                enemyJson + " ] }";
        else
            objects += ", " + enemyJson;
        Testing::BuildScene(R"({ "objects": [ )" + objects + " ] }");
        Testing::RunFrames(1);
        ASSERT_TRUE(Orvane::Level::IsFinishedLoading());
        ship = Orvane::Level::Instance()->PlayerComp();
        ASSERT_NE(ship, nullptr);
        ship->gameObject().transform.SetPosition({0, 0, 0});
        Engine::Log::Clear();
    }

    // A copy from the enemy pool, placed and in play.
    template <class T = Orvane::Enemy>
    T* Spawn(const char* name, Engine::Vector3 position = {0, 5, 0}) {
        Engine::GameObject* copy = Orvane::EnemyPool::Instance()->Spawn(name);
        if (!copy) return nullptr;
        copy->transform.SetPosition(position);
        return copy->GetComponent<T>();
    }

    static int Score() { return Orvane::Level::Instance()->CurrentScore(); }
    static int Coins() { return Orvane::Level::Instance()->CurrentCoins(); }

    Orvane::Player* ship = nullptr;
};

} // namespace EnemyTests
