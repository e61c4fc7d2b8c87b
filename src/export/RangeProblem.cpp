/*
 * Turns a typed option value into a one-line refusal, or an empty string when it is accepted. The
 * reader first says whether the text is a number its type can hold, and only then is the value
 * compared with the limits, both of which are themselves accepted.
 */
#include "export/RangeProblem.h"

#include "export/MessageText.h"
#include "export/NumberText.h"
#include "model/NumberSyntax.h"

#include <limits>

namespace {

std::string Accepted(double min, double max)
{
    return "(accepted: " + LimitText(min) + " to " + LimitText(max) + ")";
}

std::string OutOfRange(const std::string& text, double min, double max)
{
    return SingleQuoted(text) + " is out of range " + Accepted(min, max);
}

} // namespace

std::string LimitText(double value)
{
    return PlainNumberText(value);
}

bool Bounded(double min, double max)
{
    // One limit inside the double range is enough: 0 to the largest double counts as bounded,
    // while the lowest to the largest double does not.
    return min > -std::numeric_limits<double>::max() || max < std::numeric_limits<double>::max();
}

std::string NumberProblem(const std::string& text, double min, double max)
{
    const NumberReading reading = ReadNumber(text);
    switch (reading.status) {
    case NumberStatus::NotANumber:
        return SingleQuoted(text) + " is not a number";
    case NumberStatus::OutOfRange:
        return SingleQuoted(text) + " is out of range: no double holds it" +
               (Bounded(min, max) ? " " + Accepted(min, max) : std::string());
    case NumberStatus::Ok:
        break;
    }
    if (reading.value < min || reading.value > max)
        return OutOfRange(text, min, max);
    return {};
}

std::string IntegerProblem(const std::string& text, int min, int max)
{
    const IntegerReading reading = ReadInteger(text);
    switch (reading.status) {
    case NumberStatus::NotANumber:
        return SingleQuoted(text) + " is not a whole number";
    case NumberStatus::OutOfRange:
        // Text too large for an int gets the same message as a readable value outside min to max.
        return OutOfRange(text, min, max);
    case NumberStatus::Ok:
        break;
    }
    if (reading.value < min || reading.value > max)
        return OutOfRange(text, min, max);
    return {};
}
