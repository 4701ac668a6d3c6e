// The fixture of tests that play the shipped game: its content, its layer matrix and build list, and a data
// folder of the test's own, so no test reads or writes the player's records.
#pragma once
#include "platform/content/Assets.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

namespace Testing {

class ShippedGameTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::DataFolder::SetOverride(data.Path());
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Engine::DataFolder::ClearOverride();
    }

    TempFolder data;
};

} // namespace Testing
