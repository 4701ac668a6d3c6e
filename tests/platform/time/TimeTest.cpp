// The game clock: game time is the frame length scaled, real time is not, and a reset starts both over.
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

using TimeTest = Testing::WorldTest;

TEST_F(TimeTest, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    struct Case {
        float scale;
        float expectedScale;
    };
    // A negative scale is held at 0, so -1 behaves like a pause and game time cannot run
    // backwards.
    for (Case c : {Case{1, 1}, Case{0.5f, 0.5f}, Case{2, 2}, Case{0, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.scale);
        Time::Reset();
        Time::SetTimeScale(c.scale);
        EXPECT_EQ(Time::timeScale(), c.expectedScale);
        for (int i = 0; i < 4; ++i)
            Time::BeginFrame(0.25f);
        EXPECT_EQ(Time::frameCount(), 4u) << "frames count while paused too";
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f * c.expectedScale);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
        // Four frames of 0.25 s make 1 s of real time, so at scale 0.5 the game clock reads 0.5
        // and at scale 2 it reads 2.
        EXPECT_DOUBLE_EQ(Time::time(), 1.0 * c.expectedScale);
        EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    }
}

TEST_F(TimeTest, AResetStartsTheClockOverAtFullSpeed) {
    // Scale and clocks are moved off their starting values first, as otherwise the checks would
    // pass even if Reset did nothing.
    Time::SetTimeScale(0.25f);
    Time::BeginFrame(0.5f);
    Time::Reset();
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::unscaledTime(), 0.0);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

} // namespace
