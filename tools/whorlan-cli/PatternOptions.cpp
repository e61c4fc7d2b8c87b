#include "PatternOptions.h"

#include "NumberOptions.h"
#include "NumberParser.h"
#include "NumberText.h"
#include "OptionValues.h"

#include "export/MessageText.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"

#include <CLI/CLI.hpp>

namespace {

const char* const SIZE_SYNTAX = "expected WIDTHxHEIGHT, e.g. 627x479";

// Reads "WxH" (blanks allowed around each side); why it is refused, or
// empty when both sides are whole numbers of pixels in range.
std::string ReadSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
        return SIZE_SYNTAX;
    const std::string_view all(text);
    int sides[2] = {0, 0};
    const std::string_view parts[2] = {all.substr(0, x), all.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const NumberStatus status = ParseInteger(parts[i], sides[i]);
        if (status == NumberStatus::NotANumber)
            return SIZE_SYNTAX;
        if (status == NumberStatus::OutOfRange || sides[i] < MIN_CLIENT_SIDE || sides[i] > MAX_CLIENT_SIDE)
            return "each side must be between " + std::to_string(MIN_CLIENT_SIDE) + " and " +
                   std::to_string(MAX_CLIENT_SIDE) + " pixels, not " + SingleQuoted(text);
    }
    width = sides[0];
    height = sides[1];
    return {};
}

} // namespace

void AddSizeOption(CLI::App& command, int& width, int& height)
{
    auto* size = command.add_option("--size")->description("Client size of the view, WIDTHxHEIGHT, each side " +
                                                           std::to_string(MIN_CLIENT_SIDE) + " to " +
                                                           std::to_string(MAX_CLIENT_SIDE) + " pixels");
    size->check(CLI::Validator(
        [](std::string& text) {
            int w = 0;
            int h = 0;
            return ReadSize(text, w, h);
        },
        "WxH", NUMERIC_VALIDATOR));
    size->each([&width, &height](const std::string& text) { ReadSize(text, width, height); });
    size->default_str(std::to_string(width) + "x" + std::to_string(height));
}

void AddPatternOptions(CLI::App& command, PatternOptions& options)
{
    StillPatternSettings& pattern = options.pattern;
    AddNumberOption(command, "--angle", pattern.angle, "Angular separation as a fraction of a full circle",
                    -MAX_ANGLE_TURNS, MAX_ANGLE_TURNS)
        ->required()
        ->default_str("");
    AddNumberOption(command, "--radius", pattern.radius,
                    "Radial separation: pixels with --arithmetic (at most " + LimitText(MAX_ARITHMETIC_STEP) +
                        "), else a growth ratio (clamped to 0.01..1000)")
        ->required()
        ->default_str("");
    command.add_flag("--arithmetic", pattern.arithmetic, "Arithmetic radius progression (default geometric)");

    AddSizeOption(command, pattern.width, pattern.height);

    command.add_flag_callback(
        "--no-sliders", [&pattern] { pattern.sliders = false; }, "Hide the slider strip");
    command.add_option("--graph", pattern.graph, "Graph strip under the pattern")
        ->check(CLI::IsMember({"density", "radius", "none"}))
        ->capture_default_str();
    command.add_flag("--fraction-panel", pattern.fractionPanel, "Show the fraction selector panel");

    options.windowOptions = {"--size", "--no-sliders", "--graph", "--fraction-panel"};

    // The step's bound depends on the progression, which may come after it.
    command.parse_complete_callback([&command, &options] {
        if (const CLI::Option* count = command.get_option_no_throw("--count"); count && count->count() > 0)
            options.pattern.count = options.count;
        if (const CLI::Option* extent = command.get_option_no_throw("--extent"); extent && extent->count() > 0)
            options.pattern.extent = options.extent;
        std::vector<std::string> windowGiven;
        for (const std::string& name : options.windowOptions)
            if (const CLI::Option* given = command.get_option_no_throw(name); given && given->count() > 0)
                windowGiven.push_back(name);
        if (std::string problem = CheckPatternOptions(options, windowGiven); !problem.empty())
            throw CLI::ValidationError(problem);
    });
}

void AddModelUnitOptions(CLI::App& command, PatternOptions& options, const std::vector<std::string>& drawingOptions)
{
    AddIntegerOption(command, "--count", options.count,
                     "Number of loci of a pattern in model units, centred on the origin with y up (instead of "
                     "a window's layout; the engine's table holds at most " +
                         std::to_string(MAX_LOCI) + ")",
                     1, MAX_LOCI)
        ->default_str("");
    AddNumberOption(command, "--extent", options.extent,
                    "Stop distance of a pattern in model units, centred on the origin with y up (instead of a "
                    "window's layout)",
                    0.0, MAX_MODEL_EXTENT)
        ->default_str("");
    options.windowOptions.insert(options.windowOptions.end(), drawingOptions.begin(), drawingOptions.end());
}

std::string CheckPatternOptions(const PatternOptions& options, const std::vector<std::string>& windowGiven)
{
    const StillPatternSettings& pattern = options.pattern;
    if (pattern.arithmetic && pattern.radius > MAX_ARITHMETIC_STEP)
        return "--radius: '" + ShortestText(pattern.radius) + "' is out of range with --arithmetic (at most " +
               LimitText(MAX_ARITHMETIC_STEP) + " pixels)";
    if (pattern.count && pattern.extent)
        return "--count and --extent cannot be used together: a pattern in model units ends after a number of "
               "loci or at a distance, not both";
    if (pattern.InModelUnits() && !windowGiven.empty())
        return std::string(pattern.count ? "--count" : "--extent") + " cannot be used with " + windowGiven.front() +
               ": a pattern in model units has no window";
    return ModelUnitProblem(pattern, "--count");
}

void AddFormatOption(CLI::App& command, PatternOptions& options)
{
    command.add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember({"json", "csv"}))
        ->capture_default_str();
}

StillPatternSettings StillSettings(const PatternOptions& options)
{
    return options.pattern;
}
