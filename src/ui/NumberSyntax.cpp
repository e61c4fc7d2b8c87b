#include "ui/NumberSyntax.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>
#include <system_error>

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only the ASCII digits count: other scripts' digits are no part of the
// notation the fields accept.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype SkipBlanks(const QString& text, qsizetype i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

qsizetype SkipDigits(const QString& text, qsizetype i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

bool IsSign(const QString& text, qsizetype i)
{
    return i < text.size() && (text[i] == u'+' || text[i] == u'-');
}

// Whether a number that lies outside double's range lies above it rather
// than below: the decade of its first non-zero digit plus its exponent is
// past 300 for a magnitude beyond the largest double and below -300 for one
// beneath the smallest, so its sign tells. The exponent is saturated far
// beyond any decade that the digits of a text can reach.
bool AboveTheRange(const QString& text, qsizetype integerStart, qsizetype integerEnd, qsizetype fractionStart,
                   qsizetype fractionEnd, qsizetype exponentStart, qsizetype exponentEnd, bool negativeExponent)
{
    constexpr long long EXPONENT_CAP = 1LL << 52;
    long long exponent = 0;
    for (qsizetype k = exponentStart; k < exponentEnd; ++k)
        exponent = std::min(exponent * 10 + (text[k].unicode() - u'0'), EXPONENT_CAP);
    if (negativeExponent)
        exponent = -exponent;

    long long decade = 0;
    qsizetype k = integerStart;
    while (k < integerEnd && text[k] == u'0')
        ++k;
    if (k < integerEnd) {
        decade = integerEnd - k - 1;
    } else {
        k = fractionStart;
        while (k < fractionEnd && text[k] == u'0')
            ++k;
        decade = -(k - fractionStart + 1);
    }
    return decade + exponent > 0;
}

} // namespace

QString FormatNumber(double value)
{
    // to_chars with a precision is printf's "%.*g" in the "C" locale.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, SIGNIFICANT_DIGITS);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString FormatInteger(int value)
{
    return QString::number(value);
}

bool ParseNumber(const QString& text, double& value)
{
    const qsizetype start = SkipBlanks(text, 0);
    qsizetype i = start;
    const bool negative = i < text.size() && text[i] == u'-';
    if (IsSign(text, i))
        ++i;
    const qsizetype integerStart = i;
    i = SkipDigits(text, i);
    const qsizetype integerEnd = i;
    qsizetype fractionStart = i;
    qsizetype fractionEnd = i;
    if (i < text.size() && text[i] == u'.') {
        fractionStart = i + 1;
        fractionEnd = SkipDigits(text, fractionStart);
        i = fractionEnd;
    }
    if (integerEnd - integerStart + fractionEnd - fractionStart == 0)
        return false;
    // An exponent counts only with digits; a bare "e" is trailing rubbish.
    qsizetype exponentStart = i;
    qsizetype exponentEnd = i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        negativeExponent = j < text.size() && text[j] == u'-';
        if (IsSign(text, j))
            ++j;
        const qsizetype digitsEnd = SkipDigits(text, j);
        if (digitsEnd > j) {
            exponentStart = j;
            exponentEnd = digitsEnd;
            i = digitsEnd;
        }
    }
    const qsizetype end = i;
    if (SkipBlanks(text, end) != text.size())
        return false;

    // The grammar above admits nothing but ASCII, so the Latin-1 form is the
    // text itself. from_chars reads no plus sign, never looks at the locale,
    // and rounds correctly; a result that rounds to zero or to infinity it
    // reports as out of range instead, and that is the value then.
    const qsizetype numberStart = text[start] == u'+' ? start + 1 : start;
    const QByteArray number = text.mid(numberStart, end - numberStart).toLatin1();
    double read = 0.0;
    const auto result =
        std::from_chars(number.constData(), number.constData() + number.size(), read, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        read = AboveTheRange(text, integerStart, integerEnd, fractionStart, fractionEnd, exponentStart, exponentEnd,
                             negativeExponent)
                   ? std::numeric_limits<double>::infinity()
                   : 0.0;
        if (negative)
            read = -read;
    } else if (result.ec != std::errc() || result.ptr != number.constData() + number.size()) {
        return false;
    }
    value = read;
    return true;
}

bool ParseInteger(const QString& text, int& value)
{
    const qsizetype start = SkipBlanks(text, 0);
    qsizetype i = start;
    bool negative = false;
    if (IsSign(text, i)) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    i = SkipDigits(text, i);
    if (i == digitsStart || SkipBlanks(text, i) != text.size())
        return false;

    // Stop as soon as the magnitude is past every int's (INT_MIN's is one
    // more than INT_MAX), so that no digit string can overflow the sum.
    long long magnitude = 0;
    for (qsizetype k = digitsStart; k < i; ++k) {
        magnitude = magnitude * 10 + (text[k].unicode() - u'0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}
