#include "growth/GrowthOptionText.h"

#include "export/MessageText.h"
#include "growth/GrowthRules.h"
#include "model/InputLimits.h"
#include "model/NumberSyntax.h"

#include <algorithm>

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

std::string ReadGrowthRangeText(const std::string& text, double& low, double& high)
{
    std::string ends[2];
    if (!SplitPair(text, ends[0], ends[1]))
        return "--g-range: expected LO:HI, not '" + text + "'";
    double values[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        if (std::string problem = NumberIn("--g-range", ends[i], values[i]); !problem.empty())
            return problem;
        // The rule names --g; the range is the option at fault here.
        if (std::string problem = GrowthRateProblem(values[i]); !problem.empty())
            return "--g-range" + problem.substr(3);
    }
    if (!(values[0] < values[1]))
        return "--g-range: the low end must be less than the high end";
    low = values[0];
    high = values[1];
    return {};
}

std::string ReadStartsText(const std::string& text, int count, std::vector<double>& starts)
{
    std::vector<double> read;
    std::size_t from = 0;
    while (true) {
        const auto comma = text.find(',', from);
        const std::string item = text.substr(from, comma == std::string::npos ? comma : comma - from);
        double d = 0.0;
        if (std::string problem = NumberIn("--starts", item, d); !problem.empty())
            return problem;
        // The rule names --start and its two start primordia.
        if (std::string problem = StartProblem(2, d, count); !problem.empty())
            return "--starts" + problem.substr(7);
        read.push_back(d);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (static_cast<int>(read.size()) > MAX_BIFURCATION_STARTS)
        return "--starts: at most " + std::to_string(MAX_BIFURCATION_STARTS) + " start divergences";
    starts = std::move(read);
    return {};
}

std::string ReadSeedText(const std::string& text, std::uint64_t& seed)
{
    static const std::string largest = "18446744073709551615";
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    const std::string trimmed =
        digits ? text.substr(std::min(text.find_first_not_of('0'), text.size() - 1)) : std::string();
    if (!digits || trimmed.size() > largest.size() || (trimmed.size() == largest.size() && trimmed > largest))
        return SingleQuoted(text) + " is not a whole number from 0 to " + largest;
    seed = std::stoull(trimmed);
    return {};
}
