#include "NumberOptions.h"

#include "NumberParser.h"
#include "OptionValues.h"

#include "export/RangeProblem.h"

#include <CLI/CLI.hpp>

namespace {

std::string WithRange(const std::string& description, double min, double max)
{
    if (!Bounded(min, max))
        return description;
    return description + ", " + LimitText(min) + " to " + LimitText(max);
}

} // namespace

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, double& value, const std::string& description,
                             double min, double max)
{
    auto* option = command.add_option(name)->description(WithRange(description, min, max));
    option->check(CLI::Validator([min, max](std::string& text) { return NumberProblem(text, min, max); }, "NUMBER",
                                 NUMERIC_VALIDATOR));
    option->each([&value](const std::string& text) { ParseNumber(text, value); });
    option->default_str(LimitText(value));
    return option;
}

CLI::Option* AddIntegerOption(CLI::App& command, const std::string& name, int& value, const std::string& description,
                              int min, int max)
{
    auto* option = command.add_option(name)->description(WithRange(description, min, max));
    option->check(CLI::Validator([min, max](std::string& text) { return IntegerProblem(text, min, max); }, "INTEGER",
                                 NUMERIC_VALIDATOR));
    option->each([&value](const std::string& text) { ParseInteger(text, value); });
    option->default_str(std::to_string(value));
    return option;
}
