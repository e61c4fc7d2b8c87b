#include "export/SurfaceGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct AxisCase
{
    double low;
    double high;
    int increments;
};

class SweepAxis : public testing::TestWithParam<AxisCase>
{};

} // namespace

// The loop runs exactly `increments` times for steps that do not divide the
// range exactly, starts at the low bound, grows by repeated addition of the
// step and ends at the high bound up to rounding.
TEST_P(SweepAxis, RunsExactlyTheAskedNumberOfTimes)
{
    const AxisCase c = GetParam();
    const std::vector<double> values = SweepAxisValues(c.low, c.high, c.increments);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(c.increments));
    const double step = (c.high - c.low) / (c.increments - 1);
    EXPECT_EQ(values.front(), c.low);
    for (std::size_t i = 1; i < values.size(); ++i)
        ASSERT_EQ(values[i], values[i - 1] + step) << i;
    EXPECT_NEAR(values.back(), c.high, step * 1e-6);
}

INSTANTIATE_TEST_SUITE_P(AwkwardSteps, SweepAxis,
                         testing::Values(AxisCase{0.0, 1.0, 7}, AxisCase{0.1, 1.0, 1000}, AxisCase{0.0, 1.0, 10},
                                         AxisCase{0.1, 1.0, 10}, AxisCase{0.0, 0.999, 3}, AxisCase{0.001, 1.0, 1000},
                                         AxisCase{2.0, 50.0, 999}, AxisCase{0.0, 1000.0, 1000},
                                         AxisCase{99.9, 100.0, 1000}, AxisCase{0.998, 0.999, 997}));

TEST(SweepAxisRejects, RangesTheLoopCannotDivide)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const AxisCase c : {AxisCase{0.0, 1.0, 1}, AxisCase{0.0, 1.0, 0}, AxisCase{0.0, 1.0, -5},
                             AxisCase{1.0, 1.0, 10}, AxisCase{1.0, 0.5, 10}, AxisCase{nan, 1.0, 10},
                             AxisCase{0.0, nan, 10}, AxisCase{0.0, inf, 10}, AxisCase{-inf, 0.0, 10},
                             // The step is lost when added to the low end: the
                             // loop as written would never end.
                             AxisCase{100.0, 100.0 + 1e-12, 1000}}) {
        EXPECT_TRUE(SweepAxisValues(c.low, c.high, c.increments).empty())
            << c.low << ".." << c.high << " in " << c.increments;
    }
}

TEST(SweepAxisEnds, TwoIncrementsGiveJustTheBounds)
{
    EXPECT_EQ(SweepAxisValues(0.25, 0.75, 2), (std::vector<double>{0.25, 0.75}));
}
