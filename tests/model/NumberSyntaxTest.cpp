// Which typed texts are numbers or integers, and the value and status of
// each, to the bit.

#include "model/NumberSyntax.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// About 4.94e-324. Half of it is the border between rounding up to this value and rounding down to
// zero, and two table entries differing in their last digit lie on either side of it.
constexpr double SMALLEST_SUBNORMAL = std::numeric_limits<double>::denorm_min();

// Comparing bits tells -0.0 from 0.0, which == does not, so a lost sign on a zero result is
// noticed.
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// Quotes the text for failure messages and writes bytes outside the printable ASCII range as hex,
// so that blanks, line ends and NULs can be seen: a 1 followed by a newline shows as "1\x0a".
std::string Printable(std::string_view text)
{
    std::string shown = "\"";
    for (const char c : text) {
        if (c >= ' ' && c <= '~') {
            shown += c;
        } else {
            char escape[8];
            // Without the cast a negative char would be widened with its sign, and 0xd9 would
            // print as ffffffd9, too long for the buffer.
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
            shown += escape;
        }
    }
    return shown + '"';
}

// Long enough to pass the double range, which ends near 1e308, by digits alone. A 1 before these
// zeros is 1e400, out of range, yet with e-100 it is 1e300 and held: digits and exponent must be
// combined before the range is judged.
const std::string ZEROS_400(400, '0');

} // namespace

TEST(NumberSyntax, ReadsTheCorrectlyRoundedValueAndTellsWhatNoDoubleHolds)
{
    struct Case
    {
        std::string text;
        NumberStatus status;
        double value;
    };
    // Some entries need more than the leading digits: 9007199254740993 is halfway between two
    // doubles, and a 1 in the 22nd decimal place tips it upwards. The twenty-digit exponents
    // exceed even 64 bits, so they must act as very large ones and not wrap round.
    const Case cases[] = {
        {"7", NumberStatus::Ok, 7.0},
        {"+1.5", NumberStatus::Ok, 1.5},
        {"-.5", NumberStatus::Ok, -0.5},
        {"5.", NumberStatus::Ok, 5.0},
        {"+.5e1", NumberStatus::Ok, 5.0},
        {"1E+3", NumberStatus::Ok, 1000.0},
        {"1E-0", NumberStatus::Ok, 1.0},
        {"0.381966011250105", NumberStatus::Ok, 0.381966011250105},
        {"123456789012345678901234567890", NumberStatus::Ok, 123456789012345678901234567890.0},
        {" \t7e-1 \t", NumberStatus::Ok, 0.7},
        {"00001.5", NumberStatus::Ok, 1.5},
        {"-0.000", NumberStatus::Ok, -0.0},
        {"0.30000000000000004", NumberStatus::Ok, 0.30000000000000004},
        {"9007199254740993", NumberStatus::Ok, 9007199254740992.0}, // halfway: ties to even
        {"9007199254740993.0000000000000000000001", NumberStatus::Ok, 9007199254740994.0},
        {"1" + ZEROS_400 + "e-100", NumberStatus::Ok, 1e300},
        {"1.7976931348623158e308", NumberStatus::Ok, std::numeric_limits<double>::max()},
        {"2.2250738585072011e-308", NumberStatus::Ok, 2.2250738585072011e-308},
        {"1e-310", NumberStatus::Ok, 1e-310}, // subnormals are numbers
        {"2.4703282292062328e-324", NumberStatus::Ok, SMALLEST_SUBNORMAL},
        {"-4.9406564584124654e-324", NumberStatus::Ok, -SMALLEST_SUBNORMAL},
        // Zero digits stay zero under any exponent.
        {"0e-400", NumberStatus::Ok, 0.0},
        {"-0.000e-9999", NumberStatus::Ok, -0.0},
        {"0e99999999999999999999", NumberStatus::Ok, 0.0},
        // Beyond the range: the value strtod gives, with its sign.
        {"1.7976931348623159e308", NumberStatus::OutOfRange, INF},
        {"1e999", NumberStatus::OutOfRange, INF},
        {"-1e999", NumberStatus::OutOfRange, -INF},
        {"1" + ZEROS_400, NumberStatus::OutOfRange, INF},
        {"1" + ZEROS_400 + "e-50", NumberStatus::OutOfRange, INF},
        {"1e99999999999999999999", NumberStatus::OutOfRange, INF},
        {"2.4703282292062327e-324", NumberStatus::OutOfRange, 0.0},
        {"-1e-400", NumberStatus::OutOfRange, -0.0},
        {"0." + ZEROS_400 + "1", NumberStatus::OutOfRange, 0.0},
        {"0." + ZEROS_400 + "1e5", NumberStatus::OutOfRange, 0.0},
        {"-1e-99999999999999999999", NumberStatus::OutOfRange, -0.0},
    };
    for (const Case& c : cases) {
        const NumberReading reading = ReadNumber(c.text);
        EXPECT_EQ(reading.status, c.status) << Printable(c.text);
        EXPECT_EQ(Bits(reading.value), Bits(c.value)) << Printable(c.text);
    }
}

TEST(NumberSyntax, RefusesEveryTextOutsideTheNotation)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of each literal, so the text with \0 has two characters; as a
    // C string it would end after the 1 and be accepted. One literal is split before its 1 because
    // a hex escape would take that digit in too. Several entries, such as 0x10, inf and a leading
    // newline, are ones strtod accepts, so passing a text straight to it would not do.
    for (const std::string_view text : {
             ""sv,
             " \t"sv,
             "."sv,
             "-."sv,
             "+"sv,
             "e3"sv,
             ".e3"sv,
             "1e"sv,
             "1e+"sv,
             "1e5 e"sv,
             "1.5e+-3"sv,
             "1e5.5"sv,
             "1 e5"sv,
             "1 2"sv,
             "1.2.3"sv,
             "--1"sv,
             "+-1"sv,
             "- 1"sv,
             "0x10"sv,
             "0x1p3"sv,
             "inf"sv,
             "-infinity"sv,
             "nan"sv,
             "1,5"sv,
             "1_000"sv,
             "\n1"sv,
             "1\n"sv,
             "1\r"sv,
             "\v1"sv,
             "1\0"sv,
             "0.5x"sv,
             "1.5f"sv,
             "\xd9\xa1"sv,
             "\xef\xbc\x91"sv,
             "\xe2\x88\x92"
             "1"sv,
             "1\xc2\xa0"sv,
         }) {
        EXPECT_EQ(ReadNumber(text).status, NumberStatus::NotANumber) << Printable(text);
        EXPECT_EQ(ReadInteger(text).status, NumberStatus::NotANumber) << Printable(text);
    }
}

// strtod in the "C" locale (that of a program that never sets one) is the
// reference for the value of every text in the notation.
TEST(NumberSyntax, ReadsWhatStrtodReadsForRandomTexts)
{
    // The seed is fixed and the draws use plain remainders, not library distributions, whose
    // results vary between implementations. The same texts come up in each run, so a failure can
    // be repeated.
    std::mt19937 random(15);
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Appends up to `most` digits, a third of them zeros; returns how many.
    const auto digits = [&](std::string& text, int most) {
        // A count of zero is allowed, which yields forms such as "5." and ".5" and sometimes a
        // text without any mantissa digit.
        const int count = pick(most + 1);
        for (int k = 0; k < count; ++k)
            text += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
        return count;
    };
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        // A blank is put only in front: strtod skips leading white space but stops at trailing
        // white space, which would fail the check on end.
        std::string text = pick(2) == 0 ? "" : " ";
        text += "+-"[pick(2)];
        int mantissaDigits = digits(text, pick(4) == 0 ? 40 : 18);
        if (pick(2) == 0) {
            text += '.';
            mantissaDigits += digits(text, pick(4) == 0 ? 40 : 18);
        }
        if (pick(2) == 0) {
            text += "eE"[pick(2)];
            if (pick(2) == 0)
                text += "+-"[pick(2)];
            // One exponent in four may go up to 699, which drives values past both ends of the
            // range; the rest stay below 40.
            text += std::to_string(pick(4) == 0 ? pick(700) : pick(40));
        }
        const NumberReading reading = ReadNumber(text);
        // Without a mantissa digit, as in "+.e5", strtod converts nothing and leaves end at the
        // start, so it cannot serve as the reference.
        if (mantissaDigits == 0) {
            EXPECT_EQ(reading.status, NumberStatus::NotANumber) << Printable(text);
            continue;
        }
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        ASSERT_EQ(*end, '\0') << Printable(text);
        ASSERT_NE(reading.status, NumberStatus::NotANumber) << Printable(text);
        EXPECT_EQ(Bits(reading.value), Bits(expected)) << Printable(text);
        // The text is cut at the exponent first, since in "+0.00e12" the digits 1 and 2 say
        // nothing about the mantissa. With no exponent, find_first_of returns npos and substr
        // keeps the whole text.
        const bool zeroDigits =
            text.substr(0, text.find_first_of("eE")).find_first_of("123456789") == std::string::npos;
        // A zero result counts as held only if the digits were all zero: "-0.00e-400" is Ok,
        // "+0.003e-400" is OutOfRange. The status is derived from the value because errno may
        // report ERANGE for subnormals, which are numbers here.
        const bool held = expected != INF && expected != -INF && (expected != 0.0 || zeroDigits);
        EXPECT_EQ(reading.status, held ? NumberStatus::Ok : NumberStatus::OutOfRange) << Printable(text);
        ++compared;
    }
    // Guards against a generator that mostly makes texts to be skipped. About one in forty has no
    // mantissa digit, so some 19,500 comparisons are expected.
    EXPECT_GT(compared, 15000);
}

TEST(NumberSyntax, ReadsWholeNumbersThatFitAnInt)
{
    struct Case
    {
        std::string text;
        NumberStatus status;
        int value;
    };
    // INT_MIN has a magnitude one above INT_MAX, so the limit depends on the sign. Length does not
    // settle the range either, as the padded 42 has more digits than INT_MAX.
    const Case cases[] = {
        {"0", NumberStatus::Ok, 0},
        {"-0", NumberStatus::Ok, 0},
        {" \t+7\t ", NumberStatus::Ok, 7},
        {"-12", NumberStatus::Ok, -12},
        {"00000000000000000000042", NumberStatus::Ok, 42},
        {"2147483647", NumberStatus::Ok, INT_MAX},
        {"-2147483648", NumberStatus::Ok, INT_MIN},
        {"2147483648", NumberStatus::OutOfRange, 0},
        {"-2147483649", NumberStatus::OutOfRange, 0},
        {"9" + ZEROS_400, NumberStatus::OutOfRange, 0},
        {"-9" + ZEROS_400, NumberStatus::OutOfRange, 0},
        // Numbers, but not whole ones.
        {"1.", NumberStatus::NotANumber, 0},
        {"7.0", NumberStatus::NotANumber, 0},
        {".7", NumberStatus::NotANumber, 0},
        {"7e2", NumberStatus::NotANumber, 0},
        {"7e", NumberStatus::NotANumber, 0},
    };
    for (const Case& c : cases) {
        const IntegerReading reading = ReadInteger(c.text);
        EXPECT_EQ(reading.status, c.status) << Printable(c.text);
        // The value is checked after failures too: ReadInteger leaves 0 there, whereas ReadNumber
        // gives an infinity or a signed zero when out of range.
        EXPECT_EQ(reading.value, c.value) << Printable(c.text);
    }
}
