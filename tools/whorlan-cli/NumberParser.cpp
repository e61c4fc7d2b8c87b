#include "NumberParser.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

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

// The number without its blanks; empty when the text is not a number.
struct Token
{
    std::string_view text;
    bool nonzeroDigit = false; // a digit other than 0 before the exponent
};

Token ReadToken(std::string_view text)
{
    const std::size_t start = SkipBlanks(text, 0);
    std::size_t i = start;
    if (IsSign(text, i))
        ++i;
    const std::size_t integerStart = i;
    i = SkipDigits(text, i);
    bool nonzero = text.substr(integerStart, i - integerStart).find_first_not_of('0') != std::string_view::npos;
    std::size_t digits = i - integerStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = i + 1;
        i = SkipDigits(text, fractionStart);
        digits += i - fractionStart;
        nonzero = nonzero ||
                  text.substr(fractionStart, i - fractionStart).find_first_not_of('0') != std::string_view::npos;
    }
    if (digits == 0)
        return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (IsSign(text, j))
            ++j;
        const std::size_t exponentEnd = SkipDigits(text, j);
        if (exponentEnd == j)
            return {}; // a bare "e" is no exponent
        i = exponentEnd;
    }
    if (SkipBlanks(text, i) != text.size())
        return {};
    return Token{text.substr(start, i - start), nonzero};
}

// The user's locale may use a decimal comma; the command line never does.
locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

} // namespace

NumberStatus ParseNumber(std::string_view text, double& value)
{
    const Token token = ReadToken(text);
    if (token.text.empty())
        return NumberStatus::NotANumber;
    // strtod rounds correctly; it overflows to an infinity and underflows to
    // zero (or to a subnormal, which is still a number).
    const std::string number(token.text);
    const double read = strtod_l(number.c_str(), nullptr, ClassicLocale());
    if (!std::isfinite(read) || (read == 0.0 && token.nonzeroDigit))
        return NumberStatus::OutOfRange;
    value = read;
    return NumberStatus::Ok;
}

NumberStatus ParseInteger(std::string_view text, int& value)
{
    const Token token = ReadToken(text);
    if (token.text.empty())
        return NumberStatus::NotANumber;
    std::size_t i = 0;
    const bool negative = token.text[0] == '-';
    if (IsSign(token.text, 0))
        ++i;
    const std::size_t digitsEnd = SkipDigits(token.text, i);
    if (digitsEnd != token.text.size())
        return NumberStatus::NotANumber; // a point or an exponent: not whole
    // Stops as soon as the magnitude is past every int's, so that no digit
    // string can overflow the sum.
    long long magnitude = 0;
    for (std::size_t k = i; k < digitsEnd; ++k) {
        magnitude = magnitude * 10 + (token.text[k] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return NumberStatus::OutOfRange;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return NumberStatus::OutOfRange;
    value = static_cast<int>(signedValue);
    return NumberStatus::Ok;
}
