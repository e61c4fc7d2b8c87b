#include "PatternOptions.h"

#include "model/WhorlanModel.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

namespace {

constexpr int MAX_CLIENT_SIDE = 100000;

// Accepts "WxH" with both sides whole numbers of pixels in 1..MAX_CLIENT_SIDE.
std::string CheckSize(const std::string& text)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
        return "expected WIDTHxHEIGHT, e.g. 627x479";
    for (const std::string& part : {text.substr(0, x), text.substr(x + 1)}) {
        int value = 0;
        const char* end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, value);
        if (part.empty() || ec != std::errc() || ptr != end)
            return "expected WIDTHxHEIGHT, e.g. 627x479";
        if (value < 1 || value > MAX_CLIENT_SIDE)
            return "each side must be between 1 and " + std::to_string(MAX_CLIENT_SIDE) + " pixels";
    }
    return {};
}

const CLI::Validator FiniteNumber(
    [](std::string& text) -> std::string {
        double value = 0.0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end)
            return "'" + text + "' is not a number";
        if (!std::isfinite(value))
            return "must be a finite number";
        return {};
    },
    "NUMBER");

} // namespace

void AddSizeOption(CLI::App& command, int& width, int& height)
{
    auto* size = command.add_option("--size", "Client size of the view, WIDTHxHEIGHT (default 627x479)");
    size->check(CLI::Validator(CheckSize, "WxH"));
    size->each([&width, &height](const std::string& text) {
        const auto x = text.find('x');
        width = std::stoi(text.substr(0, x));
        height = std::stoi(text.substr(x + 1));
    });
}

void AddPatternOptions(CLI::App& command, PatternOptions& options)
{
    command.add_option("--angle", options.angle, "Angular separation as a fraction of a full circle")
        ->required()
        ->check(FiniteNumber);
    command.add_option("--radius", options.radius,
                       "Radial separation: pixels with --arithmetic, else a growth ratio")
        ->required()
        ->check(FiniteNumber);
    command.add_flag("--arithmetic", options.arithmetic, "Arithmetic radius progression (default geometric)");

    AddSizeOption(command, options.width, options.height);

    command.add_flag("--no-sliders", options.noSliders, "Hide the slider strip");
    command.add_option("--graph", options.graph, "Graph strip under the pattern")
        ->check(CLI::IsMember({"density", "radius", "none"}))
        ->capture_default_str();
    command.add_flag("--fraction-panel", options.fractionPanel, "Show the fraction selector panel");
}

void AddFormatOption(CLI::App& command, PatternOptions& options)
{
    command.add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember({"json", "csv"}))
        ->capture_default_str();
}

void ComputePattern(const PatternOptions& options, CWhorlanModel& model)
{
    model.m_bShowSliders = !options.noSliders;
    model.m_bShowDensityGraph = options.graph == "density";
    model.m_bShowRadiusGraph = options.graph == "radius";
    model.m_bShowFractionControl = options.fractionPanel;
    model.m_bArithmeticRadius = options.arithmetic;

    const ViewLayout layout = model.ApplyLayout(options.width, options.height);
    model.m_nSliderRange = layout.sliderRange;

    model.m_bSweepOverride = true;
    model.m_dSweepAngleFraction = options.angle;
    model.m_dSweepRadiusStep = options.radius;
    model.ComputeLoci();
}
