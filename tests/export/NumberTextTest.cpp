#include "export/NumberText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

struct TextCase
{
    double value;
    const char* shortest;
    const char* plain;
};

constexpr TextCase CASES[] = {
    {0.0, "0", "0"},
    {-0.0, "-0", "-0"},
    {1.0, "1", "1"},
    {3.25, "3.25", "3.25"},
    {0.001, "0.001", "0.001"},
    {0.999, "0.999", "0.999"},
    {-0.5, "-0.5", "-0.5"},
    {1000.0, "1000", "1000"},
    {1e6, "1e+06", "1000000"},
    {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
    {1.5e-7, "1.5e-07", "0.00000015"},
    {123456789012345680.0, "123456789012345680", "123456789012345680"},
    {1.2345678901234568e+30, "1.2345678901234568e+30", "1234567890123456849145940148224"},
};

} // namespace

TEST(NumberText, WritesTheShortestTextInBothNotations)
{
    for (const TextCase& c : CASES) {
        EXPECT_EQ(ShortestNumberText(c.value), c.shortest) << c.shortest;
        EXPECT_EQ(PlainNumberText(c.value), c.plain) << c.shortest;
    }
}

// Every double fits, and the text reads back as the same value.
TEST(NumberText, TheExtremesReadBack)
{
    for (const double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min()}) {
        const std::string plain = PlainNumberText(value);
        EXPECT_EQ(plain.find('e'), std::string::npos) << plain;
        EXPECT_EQ(std::strtod(plain.c_str(), nullptr), value) << plain;
        EXPECT_EQ(std::strtod(ShortestNumberText(value).c_str(), nullptr), value);
    }
    EXPECT_EQ(PlainNumberText(-std::numeric_limits<double>::denorm_min()).size(), 327u);
    EXPECT_EQ(PlainNumberText(-std::numeric_limits<double>::max()).size(), 310u);
}
