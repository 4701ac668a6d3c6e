/*
 * Checks that Vitals limits health and shield values as they are written, and that
 * VitalsBarChangeArgs takes the right ones for the bars. Each value is limited by the one written
 * before it, so maximum, full and current are set in that order. Health and shield get the same
 * inputs and must behave alike.
 */
#include "agents/Vitals.h"
#include "core/EventArgs.h"

#include <gtest/gtest.h>

using namespace Orvane;

namespace {

// Writes a maximum, then a full value, then a current value, as every enabling does, for health and shield.
TEST(VitalsTest, CurrentStaysWithinFullAndFullWithinMax) {
    // In {10, 15, 12, 10, 10} full is cut to the maximum, then current to the stored full. A
    // current of -3 becomes 0, and a maximum of 0 forces both others to 0.
    struct Case {
        float max, full, current;
        float fullStored, currentStored;
    } cases[] = {
        {10, 8, 5, 8, 5}, {10, 15, 12, 10, 10}, {10, 8, -3, 8, 0},
        {10, 8, 9, 8, 8}, {0, 5, 5, 0, 0},      {10, 10, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max) + " full " + std::to_string(c.full) + " current " +
                     std::to_string(c.current));
        Vitals v;
        v.SetMaxHealth(c.max);
        v.SetFullHealth(c.full);
        v.SetHealth(c.current);
        v.SetMaxShield(c.max);
        v.SetFullShield(c.full);
        v.SetShield(c.current);
        EXPECT_FLOAT_EQ(v.MaxHealth(), c.max);
        EXPECT_FLOAT_EQ(v.FullHealth(), c.fullStored);
        EXPECT_FLOAT_EQ(v.Health(), c.currentStored);
        EXPECT_FLOAT_EQ(v.MaxShield(), c.max);
        EXPECT_FLOAT_EQ(v.FullShield(), c.fullStored);
        EXPECT_FLOAT_EQ(v.Shield(), c.currentStored);
    }
}

TEST(VitalsTest, BarArgumentsCarryCurrentAndFullValues) {
    Vitals v;
    v.SetMaxHealth(100);
    v.SetFullHealth(80);
    v.SetHealth(30);
    v.SetMaxShield(50);
    v.SetFullShield(40);
    v.SetShield(15);
    // All six values differ, so an argument filled from the wrong one, a maximum included, would
    // fail.
    const VitalsBarChangeArgs args(v);
    EXPECT_FLOAT_EQ(args.CurrentHealthBar, 30);
    EXPECT_FLOAT_EQ(args.CurrentFullHealthBar, 80);
    EXPECT_FLOAT_EQ(args.CurrentShieldhBar, 15);
    EXPECT_FLOAT_EQ(args.CurrentFullShieldBar, 40);
}

} // namespace
