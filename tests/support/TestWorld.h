// Shared test fixture: a fresh world, clock and log, content from tests/fixtures/content.
#pragma once
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "support/Hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

void ResetWorld();
// Runs whole frames of 1/60 s.
void RunFrames(int count);
// Runs frames until `seconds` of game time have passed.
void RunSeconds(double seconds);
// Builds a scene from JSON text into a fresh world; fails the test on a content error.
void BuildScene(const std::string& json);
int CountLogLines(const std::string& fragment);
// The active scene's root object of that name (the first one), or null.
Engine::GameObject* RootNamed(const std::string& name);

class WorldTest : public HooksTest {
protected:
    void SetUp() override {
        HooksTest::SetUp();
        ResetWorld();
    }
    void TearDown() override {
        HooksTest::TearDown();
        ResetWorld();
    }
};

} // namespace Testing
