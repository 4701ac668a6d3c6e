// Shared set-up of the movement tests: a level with the shipped ship in an 8 x 12 play field centred on the
// origin (the ship starts at the centre), and a plain enemy agent that joins its own registry list while
// active.
#pragma once
#include "agents/Agent.h"
#include "agents/Player.h"
#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "level/MultiplierData.h"
#include "movement/TrackerRandomEnemy.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "pools/IInGamePool.h"
#include "pools/InGamePoolManager.h"
#include "support/TestWorld.h"

#include <string>

namespace Orvane::MovementTesting {

class Foe : public Agent, public IInGamePool {
    ENGINE_COMPONENT(Foe)
public:
    float VitalsMultiplier() const override { return 1; }
    int OpposingFactionMunitionLayer() const override { return ProjectLayers::PlayerMunition; }
    void OnEnable() override {
        Agent::OnEnable();
        InGamePoolManager::AddToPool(this);
    }
    void OnDisable() override {
        InGamePoolManager::RemoveFromPool(this);
        Agent::OnDisable();
    }

protected:
    void HitByOpposingFactionMunition(Engine::Collider2D&) override {}
};

inline const InGamePoolManager::List* FoesInPlay() {
    return InGamePoolManager::GetList<Foe>();
}

using Testing::RootNamed;

inline Foe* MakeFoe(Engine::Vector3 position, bool active = true) {
    Engine::GameObject* object = Engine::GameObject::Create("Foe");
    object->transform.SetPosition(position);
    object->SetActive(false);
    Foe* foe = object->AddComponent<Foe>();
    object->SetActive(active);
    return foe;
}

// Holds the named axis for the following frames (the tests feed input themselves).
inline void HoldAxis(Engine::NamedAxis axis, float value) {
    Engine::Input& input = Engine::Input::Instance();
    input.BeginFeed();
    input.SetScriptedAxis(axis, value);
    input.EndFeed(1.0f / 60.0f);
}

class MovementTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        MultiplierData neutral;
        CurrentMultiplier::SetData(&neutral);
        InGamePoolManager::ClearIndex();
        TrackerRandomEnemy::SetEnemyListSource(&FoesInPlay);
    }
    void TearDown() override {
        HoldAxis(Engine::NamedAxis::Horizontal, 0);
        HoldAxis(Engine::NamedAxis::Vertical, 0);
        TrackerRandomEnemy::SetEnemyListSource(nullptr);
        MultiplierData neutral;
        CurrentMultiplier::SetData(&neutral);
        InGamePoolManager::ClearIndex();
        Testing::WorldTest::TearDown();
    }
    // Builds the level around `objects` (a comma-separated list of object JSON, or empty) and runs the first
    // frame, in which every start-up stage runs.
    void BuildLevel(const std::string& objects, const char* levelType = "VerticalScrolling2D") {
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Testing::BuildScene(
            std::string(R"({ "objects": [
            { "name": "Level", "components": [ { "type": "Level", "levelType": ")") +
            levelType +
            R"(", "playerLives": 3, "playerMaxLives": 5, "playerComp": { "template": "ships/Arrow" } } ] },
            { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-4, -6, 8, 12] } ] })" +
            (objects.empty() ? "" : ", " + objects) + " ] }");
        Testing::RunFrames(1);
    }
    static Engine::GameObject& Ship() { return Level::Instance()->PlayerComp()->gameObject(); }
};

} // namespace Orvane::MovementTesting
