/*
 * Turns the text of input fields into checked values, and values back into field text. The readers
 * share one contract: an empty string means success, anything else is a message that starts with
 * an option name, and the output arguments are written only on success. The bifurcation reader
 * builds on the simpler ones and stops at the first refusal, so one problem is reported at a time.
 */
#include "GrowFieldText.h"

#include "export/MessageText.h"
#include "export/NumberText.h"
#include "export/RangeProblem.h"
#include "export/SweepRules.h"
#include "growth/GrowthOptionText.h"
#include "model/InputLimits.h"
#include "model/NumberSyntax.h"

#include <QStringList>

std::string ReadNumberField(const std::string& option, const QString& text, double min, double max, double& value)
{
    const std::string typed = text.toStdString();
    if (std::string problem = NumberProblem(typed, min, max); !problem.empty())
        return option + ": " + problem;
    // The text is parsed a second time here, which relies on the check above having accepted it.
    value = ReadNumber(typed).value;
    return {};
}

std::string ReadCountField(const std::string& option, const QString& text, int min, int max, int& value)
{
    const std::string typed = text.toStdString();
    if (std::string problem = IntegerProblem(typed, min, max); !problem.empty())
        return option + ": " + problem;
    value = ReadInteger(typed).value;
    return {};
}

std::string ReadSeedField(const QString& text, std::uint64_t& seed)
{
    // Spaces round the digits are allowed, but a sign, a point or an empty field is refused.
    const std::string digits = text.trimmed().toStdString();
    bool ok = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
    std::uint64_t value = 0;
    for (std::size_t i = 0; ok && i < digits.size(); ++i) {
        const auto digit = static_cast<std::uint64_t>(digits[i] - '0');
        // Tested before multiplying, so that an overflow is caught rather than wrapped. After
        // 1844674407370955161 a digit 5 passes, giving exactly UINT64_MAX; a digit 6 lowers the
        // limit to 1844674407370955160 and is refused.
        ok = value <= (UINT64_MAX - digit) / 10;
        value = value * 10 + digit;
    }
    if (!ok)
        return "--seed: " + SingleQuoted(text.toStdString()) + " is not a whole number from 0 to " +
               std::to_string(UINT64_MAX);
    seed = value;
    return {};
}

std::string ReadBifurcationFields(const QString& gRange, const QString& increments, const QString& count,
                                  const QString& exponent, const QString& starts, BifurcationSettings& settings,
                                  std::vector<double>& axis)
{
    // Filled locally and copied out at the end, so a refusal halfway leaves the caller's settings
    // and axis as they were.
    BifurcationSettings read;
    if (std::string problem = ReadGrowthRangeText(gRange.toStdString(), read.gLow, read.gHigh); !problem.empty())
        return problem;
    if (std::string problem =
            ReadCountField("--increments", increments, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS, read.increments);
        !problem.empty())
        return problem;
    if (std::string problem = ReadCountField("--count", count, MIN_GROWTH_COUNT, MAX_INHIBITION_COUNT, read.count);
        !problem.empty())
        return problem;
    if (std::string problem =
            ReadNumberField("--exponent", exponent, MIN_INHIBITION_EXPONENT, MAX_INHIBITION_EXPONENT, read.exponent);
        !problem.empty())
        return problem;
    // Read after the count, which ReadStartsText takes as an argument. An empty field leaves the
    // default starts of a fresh BifurcationSettings.
    if (!starts.isEmpty()) {
        if (std::string problem = ReadStartsText(starts.toStdString(), read.count, read.starts); !problem.empty())
            return problem;
    }
    // Each field may be valid alone and the range still too narrow for the increments; an empty
    // axis is how that shows.
    std::vector<double> readAxis = BifurcationAxis(read);
    if (readAxis.empty())
        return "--g-range: " + NarrowRangeProblem(read.gLow, read.gHigh, read.increments);
    settings = read;
    axis = std::move(readAxis);
    return {};
}

QString NumberFieldText(double value)
{
    return QString::fromStdString(ShortestNumberText(value));
}

QString GrowthRateFieldText(double first, double last)
{
    // Equal ends collapse to one number, so 0.5 and 0.5 give a single value while differing ends
    // are joined by a colon.
    if (first == last)
        return NumberFieldText(first);
    return NumberFieldText(first) + ':' + NumberFieldText(last);
}

QString StartsFieldText(const std::vector<double>& starts)
{
    QStringList items;
    for (const double d : starts)
        items << NumberFieldText(d);
    return items.join(',');
}
