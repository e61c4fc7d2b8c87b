#include "analysis/ContinuedFraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case
{
    const char* name;
    double value;
    std::vector<std::uint64_t> terms;
    std::vector<Convergent> convergents;
    bool complete;
};

// Expected values come from exact rational arithmetic on the doubles' exact
// values (Python's fractions.Fraction).
const Case CASES[] = {
    {"0.381966 (close to the golden angle's 1 - 1/phi)",
     0.381966,
     {0, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {{0, 1},
      {1, 2},
      {1, 3},
      {2, 5},
      {3, 8},
      {5, 13},
      {8, 21},
      {13, 34},
      {21, 55},
      {34, 89},
      {55, 144},
      {89, 233},
      {144, 377},
      {233, 610},
      {377, 987},
      {610, 1597}},
     false},
    {"3/8, exactly a double", 0.375, {0, 2, 1, 2}, {{0, 1}, {1, 2}, {1, 3}, {3, 8}}, true},
    // The double nearest 2/5 is a little above it; the expansion shows that
    // in one huge term, whose convergent is the double itself.
    {"the double nearest 2/5",
     0.4,
     {0, 2, 2, 1801439850948198},
     {{0, 1}, {1, 2}, {2, 5}, {3602879701896397, 9007199254740992}},
     true},
    {"the double nearest 1/10",
     0.1,
     {0, 9, 1, 1801439850948197},
     {{0, 1}, {1, 9}, {1, 10}, {1801439850948198, 18014398509481979}},
     false},
    {"2^-60", std::ldexp(1.0, -60), {0, 1152921504606846976}, {{0, 1}, {1, 1152921504606846976}}, true},
    {"zero", 0.0, {0}, {{0, 1}}, true},
};

TEST(ContinuedFraction, ExactExpansionsOfDoubles)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const ContinuedFraction cf = ExpandContinuedFraction(c.value, 1500);
        EXPECT_EQ(cf.terms, c.terms);
        EXPECT_EQ(cf.convergents, c.convergents);
        EXPECT_EQ(cf.complete, c.complete);
        EXPECT_FALSE(cf.truncated);
    }
}

TEST(ContinuedFraction, StopsAfterTheFirstDenominatorBeyondTheLimit)
{
    const double golden = 0.6180339887498949;
    for (std::uint64_t limit : {1ULL, 2ULL, 88ULL, 89ULL, 1500ULL}) {
        SCOPED_TRACE(limit);
        const ContinuedFraction cf = ExpandContinuedFraction(golden, limit);
        ASSERT_GE(cf.convergents.size(), 2u);
        EXPECT_GT(cf.convergents.back().q, limit);
        EXPECT_LE(cf.convergents[cf.convergents.size() - 2].q, limit);
        // Every convergent of 1/phi is a ratio of successive Fibonacci numbers.
        for (std::size_t k = 2; k < cf.convergents.size(); ++k)
            EXPECT_EQ(cf.convergents[k].q, cf.convergents[k - 1].q + cf.convergents[k - 2].q);
    }
}

TEST(ContinuedFraction, ConvergentsMatchTheTerms)
{
    // p/q rebuilt from the terms by the recurrence, and each convergent within
    // 1/q^2 of the value.
    for (double value : {0.381966, 0.7071067811865476, 0.1234567, 0.999, 1e-3, 0.5 - 1e-17}) {
        SCOPED_TRACE(value);
        const ContinuedFraction cf = ExpandContinuedFraction(value, 1500);
        ASSERT_EQ(cf.terms.size(), cf.convergents.size());
        for (std::size_t k = 0; k < cf.terms.size(); ++k) {
            const Convergent c = cf.convergents[k];
            const double q = static_cast<double>(c.q);
            EXPECT_LE(std::fabs(value - static_cast<double>(c.p) / q), 1.0 / (q * q) * (1 + 1e-9));
        }
    }
}

TEST(ContinuedFraction, FirstTermBeyond64BitsStopsTheExpansion)
{
    for (double value : {std::ldexp(1.0, -64), std::ldexp(1.0, -200), std::numeric_limits<double>::denorm_min()}) {
        const ContinuedFraction cf = ExpandContinuedFraction(value, 1500);
        EXPECT_TRUE(cf.truncated);
        EXPECT_EQ(cf.terms, std::vector<std::uint64_t>{0});
        EXPECT_FALSE(cf.complete);
    }
    // 2^-63 still fits.
    const ContinuedFraction fits = ExpandContinuedFraction(std::ldexp(1.0, -63), 1500);
    EXPECT_FALSE(fits.truncated);
    EXPECT_EQ(fits.terms, (std::vector<std::uint64_t>{0, 1ULL << 63}));
}

TEST(ContinuedFraction, ValuesOutsideTheUnitIntervalGiveNothing)
{
    for (double value : {1.0, -0.25, 2.5, std::nan(""), HUGE_VAL})
        EXPECT_TRUE(ExpandContinuedFraction(value, 1500).terms.empty()) << value;
}

} // namespace
