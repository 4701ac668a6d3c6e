// The allowed orientations reach SDL's hint at once, or when a hold on platform hints ends.
#include "platform/app/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

// SDL returns null for a hint that has no value, and a std::string can't be built from null; unset
// and empty therefore compare alike here.
std::string Hint() {
    const char* value = SDL_GetHint(SDL_HINT_ORIENTATIONS);
    return value ? value : "";
}

class ScreenHints : public ::testing::Test {
protected:
    // The hold ends first, so that the reset after it reaches SDL's hint at once.
    void TearDown() override {
        Screen::HoldPlatformHints(false);
        Screen::ResetOrientations();
    }
};

TEST_F(ScreenHints, ReachSdlAtOnceOrWhenTheHoldEnds) {
    const std::string landscape = "LandscapeLeft LandscapeRight";
    struct Case {
        const char* name;
        bool held;
        bool reset; // after restricting, lift the restriction again
    };
    for (const Case& c : {Case{"not held", false, false}, Case{"held", true, false},
                          Case{"held, restricted and lifted", true, true}}) {
        SCOPED_TRACE(c.name);
        Screen::ResetOrientations();
        ASSERT_EQ(Hint(), "");
        Screen::HoldPlatformHints(c.held);
        Screen::AutorotateLandscapeOnly();
        if (c.reset) Screen::ResetOrientations();
        // The state once any hold is over. While held, AllowedOrientations already gives this
        // value but the hint stays empty; with a restriction made and lifted under the hold, both
        // end up empty.
        const std::string wanted = c.reset ? "" : landscape;
        EXPECT_EQ(Screen::AllowedOrientations(), wanted);
        EXPECT_EQ(Hint(), c.held ? "" : wanted);
        // Without a hold this changes nothing, so the same check serves all three cases.
        Screen::HoldPlatformHints(false);
        EXPECT_EQ(Hint(), wanted);
    }
}

} // namespace
