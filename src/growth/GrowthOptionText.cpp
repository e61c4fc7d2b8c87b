#include "growth/GrowthOptionText.h"

#include "model/NumberSyntax.h"

namespace {

// "A:B" split at its first colon; false when it has none.
bool SplitPair(const std::string& text, std::string& first, std::string& second)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    first = text.substr(0, colon);
    second = text.substr(colon + 1);
    return true;
}

std::string NumberIn(const std::string& option, const std::string& text, double& value)
{
    const NumberReading reading = ReadNumber(text);
    if (reading.status != NumberStatus::Ok)
        return option + ": '" + text + "' is not a number";
    value = reading.value;
    return {};
}

} // namespace

std::string ReadGrowthRateText(const std::string& text, double& first, double& last)
{
    std::string a;
    std::string b;
    if (!SplitPair(text, a, b)) {
        if (std::string problem = NumberIn("--g", text, first); !problem.empty())
            return problem;
        last = first;
        return {};
    }
    if (std::string problem = NumberIn("--g", a, first); !problem.empty())
        return problem;
    return NumberIn("--g", b, last);
}

std::string ReadStartText(const std::string& text, int& count, double& divergence)
{
    std::string n;
    std::string d;
    if (!SplitPair(text, n, d))
        return "--start: expected N:D, not '" + text + "'";
    const IntegerReading reading = ReadInteger(n);
    if (reading.status != NumberStatus::Ok)
        return "--start: '" + n + "' is not a whole number";
    count = reading.value;
    return NumberIn("--start", d, divergence);
}

std::string ReadRadiusText(const std::string& text, double& start, double& end)
{
    std::string a;
    std::string b;
    if (!SplitPair(text, a, b))
        return "--radius: expected START:END, not '" + text + "'";
    if (std::string problem = NumberIn("--radius", a, start); !problem.empty())
        return problem;
    return NumberIn("--radius", b, end);
}
