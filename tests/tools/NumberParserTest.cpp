#include "NumberParser.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

TEST(NumberParser, ReadsTheNotationOfTheDialogFields)
{
    struct Case
    {
        const char* text;
        NumberStatus status;
        double value;
    };
    for (const Case c : {
             Case{"0.5", NumberStatus::Ok, 0.5},
             Case{"+0.5", NumberStatus::Ok, 0.5},
             Case{" \t-0.25 ", NumberStatus::Ok, -0.25},
             Case{".5", NumberStatus::Ok, 0.5},
             Case{"5.", NumberStatus::Ok, 5.0},
             Case{"1e6", NumberStatus::Ok, 1e6},
             Case{"1E+06", NumberStatus::Ok, 1e6},
             Case{"-0", NumberStatus::Ok, -0.0},
             Case{"0e-400", NumberStatus::Ok, 0.0},
             Case{"1e-310", NumberStatus::Ok, 1e-310}, // subnormal: still a number
             Case{"1.7976931348623157e308", NumberStatus::Ok, DBL_MAX},
             Case{"1e400", NumberStatus::OutOfRange, 0},
             Case{"-1e400", NumberStatus::OutOfRange, 0},
             Case{"1e-400", NumberStatus::OutOfRange, 0},
             Case{"0.000e-9999", NumberStatus::Ok, 0.0},
             Case{"", NumberStatus::NotANumber, 0},
             Case{" ", NumberStatus::NotANumber, 0},
             Case{"+", NumberStatus::NotANumber, 0},
             Case{".", NumberStatus::NotANumber, 0},
             Case{"1e", NumberStatus::NotANumber, 0},
             Case{"1e+", NumberStatus::NotANumber, 0},
             Case{"++1", NumberStatus::NotANumber, 0},
             Case{"1 2", NumberStatus::NotANumber, 0},
             Case{"0,5", NumberStatus::NotANumber, 0},
             Case{"inf", NumberStatus::NotANumber, 0},
             Case{"nan", NumberStatus::NotANumber, 0},
             Case{"0x10", NumberStatus::NotANumber, 0},
             Case{"1\n", NumberStatus::NotANumber, 0},
             Case{"\xd9\xa1", NumberStatus::NotANumber, 0},
         }) {
        double value = 42.0;
        EXPECT_EQ(ParseNumber(c.text, value), c.status) << '"' << c.text << '"';
        if (c.status == NumberStatus::Ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(value, 42.0) << '"' << c.text << "\" changed the value";
        }
    }
}

TEST(NumberParser, ReadsWholeNumbersThatFitAnInt)
{
    struct Case
    {
        const char* text;
        NumberStatus status;
        int value;
    };
    for (const Case c : {
             Case{"7", NumberStatus::Ok, 7},
             Case{" +7 ", NumberStatus::Ok, 7},
             Case{"-12", NumberStatus::Ok, -12},
             Case{"007", NumberStatus::Ok, 7},
             Case{"2147483647", NumberStatus::Ok, INT_MAX},
             Case{"-2147483648", NumberStatus::Ok, INT_MIN},
             Case{"2147483648", NumberStatus::OutOfRange, 0},
             Case{"-2147483649", NumberStatus::OutOfRange, 0},
             Case{"99999999999999999999999", NumberStatus::OutOfRange, 0},
             Case{"7.0", NumberStatus::NotANumber, 0},
             Case{"7e2", NumberStatus::NotANumber, 0},
             Case{"", NumberStatus::NotANumber, 0},
             Case{"seven", NumberStatus::NotANumber, 0},
         }) {
        int value = 42;
        EXPECT_EQ(ParseInteger(c.text, value), c.status) << '"' << c.text << '"';
        EXPECT_EQ(value, c.status == NumberStatus::Ok ? c.value : 42) << '"' << c.text << '"';
    }
}
