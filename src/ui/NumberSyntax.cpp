#include "ui/NumberSyntax.h"

#include "model/NumberSyntax.h"

#include <QByteArray>

#include <charconv>
#include <cstddef>
#include <string_view>

namespace {

constexpr int SIGNIFICANT_DIGITS = 15;

// The notation admits nothing but ASCII, so a text with any other character
// is no number, and the Latin-1 form of any other text is the text itself.
bool ToAscii(const QString& text, QByteArray& ascii)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    ascii = text.toLatin1();
    return true;
}

std::string_view View(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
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
    QByteArray ascii;
    if (!ToAscii(text, ascii))
        return false;
    // A magnitude beyond double's range is still a number of the field: its
    // infinity or zero is what the field's range then refuses or accepts.
    const NumberReading reading = ReadNumber(View(ascii));
    if (reading.status == NumberStatus::NotANumber)
        return false;
    value = reading.value;
    return true;
}

bool ParseInteger(const QString& text, int& value)
{
    QByteArray ascii;
    if (!ToAscii(text, ascii))
        return false;
    const IntegerReading reading = ReadInteger(View(ascii));
    if (reading.status != NumberStatus::Ok)
        return false;
    value = reading.value;
    return true;
}
