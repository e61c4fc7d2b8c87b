// The command line reads numbers with the engine's reading (tested there
// with its full table); what it adds is that a refused text, out of range
// or not a number, leaves the option's value alone.

#include "NumberParser.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

TEST(NumberParser, SetsTheValueOnlyForANumberInRange)
{
    struct Case
    {
        const char* text;
        NumberStatus status;
        double value;
    };
    for (const Case c : {
             Case{" -.5e1\t", NumberStatus::Ok, -5.0},
             Case{"-0", NumberStatus::Ok, -0.0},
             Case{"1e-310", NumberStatus::Ok, 1e-310},
             Case{"1e400", NumberStatus::OutOfRange, 0},
             Case{"-1e-400", NumberStatus::OutOfRange, 0},
             Case{"0,5", NumberStatus::NotANumber, 0},
             Case{"", NumberStatus::NotANumber, 0},
         }) {
        double value = 42.0;
        EXPECT_EQ(ParseNumber(c.text, value), c.status) << '"' << c.text << '"';
        const double expected = c.status == NumberStatus::Ok ? c.value : 42.0;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected))
            << '"' << c.text << '"';
    }
}

TEST(NumberParser, SetsTheIntegerOnlyForAWholeNumberThatFitsAnInt)
{
    struct Case
    {
        const char* text;
        NumberStatus status;
        int value;
    };
    for (const Case c : {
             Case{" +7 ", NumberStatus::Ok, 7},
             Case{"-2147483648", NumberStatus::Ok, INT_MIN},
             Case{"2147483648", NumberStatus::OutOfRange, 0},
             Case{"7.0", NumberStatus::NotANumber, 0},
             Case{"seven", NumberStatus::NotANumber, 0},
         }) {
        int value = 42;
        EXPECT_EQ(ParseInteger(c.text, value), c.status) << '"' << c.text << '"';
        EXPECT_EQ(value, c.status == NumberStatus::Ok ? c.value : 42) << '"' << c.text << '"';
    }
}
