#include "SweepOptions.h"

#include "NumberOptions.h"
#include "NumberParser.h"
#include "NumberText.h"

#include "export/SurfaceGrid.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>
#include <thread>

namespace {

bool SplitRange(const std::string& text, double& low, double& high)
{
    const auto colon = text.find(':');
    return colon != std::string::npos && ParseNumber(text.substr(0, colon), low) == NumberStatus::Ok &&
           ParseNumber(text.substr(colon + 1), high) == NumberStatus::Ok;
}

std::string Between(double min, double max)
{
    return "between " + LimitText(min) + " and " + LimitText(max);
}

CLI::Validator RangeValidator(const SliderRangeLimits limits)
{
    return CLI::Validator(
        [limits](std::string& text) -> std::string {
            const auto colon = text.find(':');
            if (colon == std::string::npos)
                return "expected LOW:HIGH with two numbers, not '" + text + "'";
            for (const std::string& end : {text.substr(0, colon), text.substr(colon + 1)}) {
                if (std::string problem = NumberProblem(end, -std::numeric_limits<double>::max(),
                                                        std::numeric_limits<double>::max());
                    !problem.empty())
                    return "expected LOW:HIGH with two numbers: " + problem;
            }
            double low = 0.0;
            double high = 0.0;
            SplitRange(text, low, high);
            if (low < limits.lowMin || low > limits.lowMax)
                return "the low end must be " + Between(limits.lowMin, limits.lowMax);
            if (high < limits.highMin || high > limits.highMax)
                return "the high end must be " + Between(limits.highMin, limits.highMax);
            if (!(low < high))
                return "the low end must be less than the high end";
            return {};
        },
        "LOW:HIGH");
}

std::string RangeHelp(const std::string& description, const SliderRangeLimits limits, double low, double high,
                      bool required)
{
    const std::string byDefault = required ? std::string() : "default " + LimitText(low) + ':' + LimitText(high) + "; ";
    return description + " (" + byDefault + "low " + LimitText(limits.lowMin) + ".." + LimitText(limits.lowMax) +
           ", high " + LimitText(limits.highMin) + ".." + LimitText(limits.highMax) + ")";
}

} // namespace

CLI::Option* AddRangeOption(CLI::App& command, const std::string& name, const std::string& description,
                            const SliderRangeLimits limits, double& low, double& high, bool required)
{
    return command.add_option(name)
        ->description(RangeHelp(description, limits, low, high, required))
        ->required(required)
        ->check(RangeValidator(limits))
        ->each([&low, &high](const std::string& text) { SplitRange(text, low, high); });
}

CLI::Option* AddJobsOption(CLI::App& command, int& jobs)
{
    return AddIntegerOption(command, "--jobs", jobs, "Threads computing grid points (default: one per processor)", 1,
                            MAX_SWEEP_JOBS)
        ->default_str("");
}

int JobCount(int asked)
{
    if (asked > 0)
        return asked;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min<unsigned>(cores, MAX_SWEEP_JOBS)) : 1;
}

std::string MakeAxis(const char* option, double low, double high, int increments, std::vector<double>& values)
{
    values = SweepAxisValues(low, high, increments);
    if (!values.empty())
        return {};
    return std::string(option) + ": " + ShortestText(low) + ':' + ShortestText(high) + " is too narrow to be swept in " +
           std::to_string(increments) + " increments";
}
