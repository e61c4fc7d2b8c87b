/*
 * Turns the words after --grow into a finished request for the Grow window, or into one line
 * saying what is wrong. ReadGrowArguments picks the model, starts from a copy of the defaults and
 * hands the remaining words to that model's reader. The reader builds a table that binds option
 * names to settings fields, lets ReadOptions walk the words against it, then reads the compound
 * texts and checks the outcome. Throughout, an empty string means success, and the first problem
 * found ends the reading.
 */
#include "app/GrowArguments.h"

#include "export/MessageText.h"
#include "export/RangeProblem.h"
#include "export/SweepRules.h"
#include "growth/GrowthOptionText.h"
#include "growth/GrowthRules.h"
#include "model/InputLimits.h"
#include "model/NumberSyntax.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {

using OptionReader = std::function<std::string(const std::string& text)>;

// One option: its names and how its text is read into the request.
struct GrowOption
{
    std::vector<std::string> names;
    // Returns an empty string when the text was accepted, otherwise the problem. Readers that
    // store hold references to settings or to locals, so a table must not outlive the function
    // that built it.
    OptionReader read;
};

std::string Named(const std::string& name, const std::string& problem)
{
    // An empty problem stays empty, as a prefix would turn success into a message.
    return problem.empty() ? problem : name + ": " + problem;
}

OptionReader Integer(const std::string& name, int& value, int min, int max)
{
    // The field is captured by reference and written later, when ReadOptions meets the option, not
    // while the table is built.
    return [name, &value, min, max](const std::string& text) {
        // The text is checked first, so a refused one leaves the field as it was.
        if (std::string problem = IntegerProblem(text, min, max); !problem.empty())
            return Named(name, problem);
        value = ReadInteger(text).value;
        return std::string();
    };
}

OptionReader Number(const std::string& name, double& value, double min, double max)
{
    return [name, &value, min, max](const std::string& text) {
        if (std::string problem = NumberProblem(text, min, max); !problem.empty())
            return Named(name, problem);
        value = ReadNumber(text).value;
        return std::string();
    };
}

OptionReader Seed(std::uint64_t& value)
{
    return [&value](const std::string& text) { return Named("--seed", ReadSeedText(text, value)); };
}

OptionReader Text(std::string& value)
{
    // Only keeps the raw text. The caller reads it after the walk, so when the option is repeated,
    // the last text alone is checked and counts.
    return [&value](const std::string& text) {
        value = text;
        return std::string();
    };
}

OptionReader Ignored()
{
    return [](const std::string&) { return std::string(); };
}

// These still take a value, so that the word after --jobs is used up with it and not looked up as
// an option.
std::vector<GrowOption> OutputOptions()
{
    return {{{"--output", "-o"}, Ignored()},
            {{"--format"}, Ignored()},
            {{"--width"}, Ignored()},
            {{"--height"}, Ignored()},
            {{"--jobs"}, Ignored()}};
}

// Reads `arguments` (after the model's name) with `options`.
std::string ReadOptions(const std::vector<std::string>& arguments, const std::vector<GrowOption>& options)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Only names with two dashes are split, at the first equals sign: --output=a=b gives
        // --output and a=b, while -o=x is looked up whole and refused.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        const auto option = std::find_if(options.begin(), options.end(), [&name](const GrowOption& o) {
            return std::find(o.names.begin(), o.names.end(), name) != o.names.end();
        });
        if (option == options.end())
            return "The following argument was not expected: " + MessageText(arguments[i]);
        // An inline value may be empty: --seed= passes an empty text to the reader and takes no
        // further word.
        if (!inlineValue) {
            if (i + 1 >= arguments.size())
                return name + " needs a value";
            // The next word is taken whatever it looks like: in --count --g, the text --g becomes
            // the value of --count. Advancing i keeps the loop from reading the value as an
            // option.
            value = arguments[++i];
        }
        if (std::string problem = option->read(value); !problem.empty())
            return problem;
    }
    return {};
}

std::string ReadInhibition(const std::vector<std::string>& arguments, InhibitionSettings& settings)
{
    // When --g or --start is left out, these texts are read as if given and overwrite what
    // DefaultGrowRequest set, so they must agree with its 1.0, 0.05, 1 and 0.0.
    std::string g = "1:0.05";
    std::string start = "1:0";
    std::vector<GrowOption> options = {
        {{"--count"}, Integer("--count", settings.count, MIN_GROWTH_COUNT, MAX_INHIBITION_COUNT)},
        {{"--g", "--G"}, Text(g)},
        {{"--exponent"}, Number("--exponent", settings.exponent, MIN_INHIBITION_EXPONENT, MAX_INHIBITION_EXPONENT)},
        {{"--start"}, Text(start)},
    };
    const std::vector<GrowOption> output = OutputOptions();
    options.insert(options.end(), output.begin(), output.end());
    if (std::string problem = ReadOptions(arguments, options); !problem.empty())
        return problem;
    if (std::string problem = ReadGrowthRateText(g, settings.gFirst, settings.gLast); !problem.empty())
        return problem;
    if (std::string problem = ReadStartText(start, settings.startCount, settings.startDivergence); !problem.empty())
        return problem;
    return InhibitionProblem(settings);
}

std::string ReadDisks(const std::vector<std::string>& arguments, DiskSettings& settings)
{
    std::string radius = "0.5:0.01";
    std::vector<GrowOption> options = {
        {{"--count"}, Integer("--count", settings.count, MIN_GROWTH_COUNT, MAX_DISK_COUNT)},
        {{"--radius"}, Text(radius)},
        {{"--slope"}, Number("--slope", settings.slope, 0.0, MAX_DISK_SLOPE)},
        {{"--noise"}, Number("--noise", settings.noise, 0.0, MAX_DISK_NOISE)},
        {{"--seed"}, Seed(settings.seed)},
    };
    const std::vector<GrowOption> output = OutputOptions();
    options.insert(options.end(), output.begin(), output.end());
    if (std::string problem = ReadOptions(arguments, options); !problem.empty())
        return problem;
    if (std::string problem = ReadRadiusText(radius, settings.startRadius, settings.endRadius); !problem.empty())
        return problem;
    return DiskProblem(settings);
}

std::string ReadBifurcation(const std::vector<std::string>& arguments, BifurcationSettings& settings)
{
    std::string range;
    std::string starts;
    std::vector<GrowOption> options = {
        {{"--g-range", "--G-range"}, Text(range)},
        {{"--increments"}, Integer("--increments", settings.increments, MIN_PLOT_INCREMENTS, MAX_PLOT_INCREMENTS)},
        {{"--count"}, Integer("--count", settings.count, MIN_GROWTH_COUNT, MAX_INHIBITION_COUNT)},
        {{"--exponent"}, Number("--exponent", settings.exponent, MIN_INHIBITION_EXPONENT, MAX_INHIBITION_EXPONENT)},
        {{"--starts"}, Text(starts)},
    };
    const std::vector<GrowOption> output = OutputOptions();
    options.insert(options.end(), output.begin(), output.end());
    if (std::string problem = ReadOptions(arguments, options); !problem.empty())
        return problem;
    // Unlike the texts of the other models, an empty one is not read, and the range already in
    // settings stays.
    if (!range.empty()) {
        if (std::string problem = ReadGrowthRangeText(range, settings.gLow, settings.gHigh); !problem.empty())
            return problem;
    }
    if (!starts.empty()) {
        // Needs the final count, so it has to wait for the end of the walk: --starts may stand
        // before --count.
        if (std::string problem = ReadStartsText(starts, settings.count, settings.starts); !problem.empty())
            return problem;
    }
    // Tested even when no range was given, because the increments may have changed against the
    // default range.
    if (BifurcationAxis(settings).empty())
        return "--g-range: " + NarrowRangeProblem(settings.gLow, settings.gHigh, settings.increments);
    return {};
}

} // namespace

GrowRequest DefaultGrowRequest(GrowModel model)
{
    GrowRequest request;
    request.model = model;
    request.inhibition.count = 200;
    request.inhibition.gFirst = 1.0;
    request.inhibition.gLast = 0.05;
    request.inhibition.exponent = 3.0;
    request.inhibition.startCount = 1;
    request.inhibition.startDivergence = 0.0;
    // The other disk fields and the whole bifurcation part keep the values their types start with.
    request.disks.count = 300;
    return request;
}

std::string ReadGrowArguments(const std::vector<std::string>& arguments, GrowRequest& request)
{
    static const std::map<std::string, GrowModel> MODELS = {
        {"inhibition", GrowModel::Inhibition}, {"disks", GrowModel::Disks}, {"bifurcation", GrowModel::Bifurcation}};
    if (arguments.empty())
        return "--grow: expected inhibition, disks or bifurcation";
    // The match is exact, so Disks with a capital is refused.
    const auto model = MODELS.find(arguments.front());
    if (model == MODELS.end())
        return "--grow: " + SingleQuoted(arguments.front()) + " is not inhibition, disks or bifurcation";
    GrowRequest read = DefaultGrowRequest(model->second);
    const std::vector<std::string> options(arguments.begin() + 1, arguments.end());
    std::string problem;
    switch (read.model) {
    case GrowModel::Inhibition:
        problem = ReadInhibition(options, read.inhibition);
        break;
    case GrowModel::Disks:
        problem = ReadDisks(options, read.disks);
        break;
    case GrowModel::Bifurcation:
        problem = ReadBifurcation(options, read.bifurcation);
        break;
    }
    // Assigned only when everything was read, so a failed call leaves the caller's request
    // unchanged.
    if (problem.empty())
        request = read;
    return problem;
}
