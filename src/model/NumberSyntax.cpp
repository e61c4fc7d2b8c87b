#include "model/NumberSyntax.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only the ASCII digits count: other scripts' digits are no part of the
// notation, and no byte of their UTF-8 form is an ASCII digit.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

bool IsSign(std::string_view text, std::size_t i)
{
    return i < text.size() && (text[i] == '+' || text[i] == '-');
}

bool HasNonzeroDigit(std::string_view digits)
{
    return digits.find_first_not_of('0') != std::string_view::npos;
}

// Where the parts of a number lie in its text. The fraction and the
// exponent are empty ranges where the text has none.
struct NumberParts
{
    bool valid = false; // the text is in the notation
    std::size_t start = 0; // the number without its blanks: sign ..
    std::size_t end = 0; // .. last digit
    bool negative = false;
    std::size_t integerStart = 0;
    std::size_t integerEnd = 0;
    std::size_t fractionStart = 0;
    std::size_t fractionEnd = 0;
    std::size_t exponentStart = 0; // the exponent's digits, without its sign
    std::size_t exponentEnd = 0;
    bool negativeExponent = false;
};

NumberParts FindParts(std::string_view text)
{
    NumberParts parts;
    parts.start = SkipBlanks(text, 0);
    std::size_t i = parts.start;
    parts.negative = i < text.size() && text[i] == '-';
    if (IsSign(text, i))
        ++i;
    parts.integerStart = i;
    i = SkipDigits(text, i);
    parts.integerEnd = i;
    parts.fractionStart = i;
    parts.fractionEnd = i;
    if (i < text.size() && text[i] == '.') {
        parts.fractionStart = i + 1;
        parts.fractionEnd = SkipDigits(text, parts.fractionStart);
        i = parts.fractionEnd;
    }
    if (parts.integerEnd - parts.integerStart + parts.fractionEnd - parts.fractionStart == 0)
        return {};
    // An exponent counts only with digits; a bare "e" is trailing rubbish.
    parts.exponentStart = i;
    parts.exponentEnd = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        parts.negativeExponent = j < text.size() && text[j] == '-';
        if (IsSign(text, j))
            ++j;
        const std::size_t digitsEnd = SkipDigits(text, j);
        if (digitsEnd == j)
            return {};
        parts.exponentStart = j;
        parts.exponentEnd = digitsEnd;
        i = digitsEnd;
    }
    parts.end = i;
    if (SkipBlanks(text, parts.end) != text.size())
        return {};
    parts.valid = true;
    return parts;
}

// Whether a number that lies outside double's range lies above it rather
// than below: the decade of its first non-zero digit plus its exponent is
// past 300 for a magnitude beyond the largest double and below -300 for one
// beneath the smallest, so its sign tells. The exponent is saturated far
// beyond any decade that the digits of a text can reach.
bool AboveTheRange(std::string_view text, const NumberParts& parts)
{
    constexpr long long EXPONENT_CAP = 1LL << 52;
    long long exponent = 0;
    for (std::size_t k = parts.exponentStart; k < parts.exponentEnd; ++k)
        exponent = std::min(exponent * 10 + (text[k] - '0'), EXPONENT_CAP);
    if (parts.negativeExponent)
        exponent = -exponent;

    long long decade = 0;
    std::size_t k = parts.integerStart;
    while (k < parts.integerEnd && text[k] == '0')
        ++k;
    if (k < parts.integerEnd) {
        decade = static_cast<long long>(parts.integerEnd - k) - 1;
    } else {
        k = parts.fractionStart;
        while (k < parts.fractionEnd && text[k] == '0')
            ++k;
        decade = -static_cast<long long>(k - parts.fractionStart + 1);
    }
    return decade + exponent > 0;
}

} // namespace

NumberReading ReadNumber(std::string_view text)
{
    const NumberParts parts = FindParts(text);
    if (!parts.valid)
        return {};

    // from_chars reads no plus sign, never looks at the locale, and rounds
    // correctly; a result that rounds to zero or to infinity it reports as
    // out of range instead, and that is the value then.
    const char* const first = text.data() + (text[parts.start] == '+' ? parts.start + 1 : parts.start);
    const char* const last = text.data() + parts.end;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = AboveTheRange(text, parts) ? std::numeric_limits<double>::infinity() : 0.0;
        if (parts.negative)
            value = -value;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return {};
    }

    const bool nonzeroDigit =
        HasNonzeroDigit(text.substr(parts.integerStart, parts.integerEnd - parts.integerStart)) ||
        HasNonzeroDigit(text.substr(parts.fractionStart, parts.fractionEnd - parts.fractionStart));
    const bool outOfRange = !std::isfinite(value) || (value == 0.0 && nonzeroDigit);
    return {outOfRange ? NumberStatus::OutOfRange : NumberStatus::Ok, value};
}

IntegerReading ReadInteger(std::string_view text)
{
    const NumberParts parts = FindParts(text);
    // A point or an exponent make the number no whole one.
    if (!parts.valid || parts.integerEnd != parts.end)
        return {};

    // Stop as soon as the magnitude is past every int's (INT_MIN's is one
    // more than INT_MAX), so that no digit string can overflow the sum.
    long long magnitude = 0;
    for (std::size_t k = parts.integerStart; k < parts.integerEnd; ++k) {
        magnitude = magnitude * 10 + (text[k] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return {NumberStatus::OutOfRange};
    }
    const long long signedValue = parts.negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return {NumberStatus::OutOfRange};
    return {NumberStatus::Ok, static_cast<int>(signedValue)};
}
