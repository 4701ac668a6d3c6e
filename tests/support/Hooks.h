// The hooks the parts of the game plug into one another with, for tests: every test program starts with
// them wired as the application wires them, and HooksTest puts them back after a test that swapped one
// (a game hook replaced, an engine hook such as the frame hooks or the scene-loaded hook set).
#pragma once
#include <gtest/gtest.h>

namespace Testing {

// The game's hooks as the application wires them; the engine's test hooks cleared.
void WireHooks();

class HooksTest : public ::testing::Test {
protected:
    void SetUp() override { WireHooks(); }
    void TearDown() override { WireHooks(); }
};

} // namespace Testing
