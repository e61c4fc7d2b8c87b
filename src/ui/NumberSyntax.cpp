#include "ui/NumberSyntax.h"

#include <QByteArray>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>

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

// The user's locale may use a decimal comma; the fields never do.
locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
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
    if (IsSign(text, i))
        ++i;
    const qsizetype integerStart = i;
    i = SkipDigits(text, i);
    qsizetype digits = i - integerStart;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fractionStart = i + 1;
        i = SkipDigits(text, fractionStart);
        digits += i - fractionStart;
    }
    if (digits == 0)
        return false;
    // An exponent counts only with digits; a bare "e" is trailing rubbish.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (IsSign(text, j))
            ++j;
        const qsizetype exponentEnd = SkipDigits(text, j);
        if (exponentEnd > j)
            i = exponentEnd;
    }
    const qsizetype end = i;
    if (SkipBlanks(text, end) != text.size())
        return false;

    // The grammar above admits nothing but ASCII, so the Latin-1 form is the
    // text itself; strtod rounds correctly and overflows to an infinity.
    const QByteArray number = text.mid(start, end - start).toLatin1();
    value = strtod_l(number.constData(), nullptr, ClassicLocale());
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
