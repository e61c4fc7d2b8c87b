#include "SeedDetectionOptions.h"

#include "NumberOptions.h"
#include "NumberParser.h"
#include "OptionValues.h"

#include "export/MessageText.h"
#include "photo/PhotoFile.h"

#include <CLI/CLI.hpp>

#include <limits>

namespace {

// Half the longest side a photograph within MAX_PHOTO_PIXELS can have;
// the finder refuses more than half the side of the photograph at hand.
constexpr double MAX_SEED_SPACING = MAX_PHOTO_PIXELS / 2;
constexpr double MAX_REGION_COORDINATE = 1e9;

std::string ReadRegion(const std::string& text, std::optional<PhotoDisc>& region)
{
    std::vector<double> values;
    if (std::string problem = ReadNumberList(text, 3, "X,Y,R, e.g. 320,240,200", values); !problem.empty())
        return problem;
    for (double value : values)
        if (value < -MAX_REGION_COORDINATE || value > MAX_REGION_COORDINATE)
            return SingleQuoted(text) + " is out of range (each number -" + LimitText(MAX_REGION_COORDINATE) + " to " +
                   LimitText(MAX_REGION_COORDINATE) + ")";
    if (!(values[2] > 0.0))
        return SingleQuoted(text) + ": the radius R must be above 0";
    region = PhotoDisc{values[0], values[1], values[2]};
    return {};
}

} // namespace

std::string ReadNumberList(const std::string& text, std::size_t count, const std::string& form,
                           std::vector<double>& values)
{
    values.clear();
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (parts.size() != count)
        return "expected " + form + ", not " + SingleQuoted(text);
    for (const std::string& part : parts) {
        if (std::string problem =
                NumberProblem(part, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
            !problem.empty())
            return problem;
        double value = 0.0;
        ParseNumber(part, value);
        values.push_back(value);
    }
    return {};
}

std::vector<CLI::Option*> AddSeedDetectionOptions(CLI::App& command, SeedDetectionOptions& options)
{
    std::vector<CLI::Option*> added;
    CLI::Option* spacing = AddNumberOption(command, "--spacing", options.spacing,
                                           "Distance between neighbouring seeds in pixels (default: read from the "
                                           "photograph)",
                                           MIN_SEED_SPACING, MAX_SEED_SPACING);
    spacing->default_str("");
    added.push_back(spacing);

    CLI::Option* region =
        command.add_option("--region")
            ->description(
                "Look for seeds only inside the disc X,Y,R (pixels, x from the left edge, y up from the lower edge)");
    region->check(CLI::Validator(
        [](std::string& text) {
            std::optional<PhotoDisc> disc;
            return ReadRegion(text, disc);
        },
        "X,Y,R", NUMERIC_VALIDATOR));
    region->each([&options](const std::string& text) { ReadRegion(text, options.region); });
    added.push_back(region);

    CLI::Option* dark = command.add_flag("--dark", options.dark, "The seeds are darker than the ground between them");
    CLI::Option* light =
        command.add_flag("--light", options.light, "The seeds are lighter than the ground between them");
    dark->excludes(light);
    light->excludes(dark);
    added.push_back(dark);
    added.push_back(light);

    added.push_back(AddNumberOption(
        command, "--min-score", options.minScore,
        "Leave out seeds shown less plainly than this, unless their neighbours' lattice predicts them", 0.0, 1.0));
    return added;
}

SeedFinderOptions FinderOptionsOf(const SeedDetectionOptions& options, const std::optional<PlanePoint>& centre)
{
    SeedFinderOptions finder;
    finder.spacing = options.spacing;
    finder.centre = centre;
    finder.region = options.region;
    finder.polarity = options.dark ? SeedPolarity::Dark : options.light ? SeedPolarity::Light : SeedPolarity::Auto;
    finder.minScore = options.minScore;
    return finder;
}
