#include "NumberOptions.h"

#include "NumberParser.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace {

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

std::string Accepted(double min, double max)
{
    return "(accepted: " + LimitText(min) + " to " + LimitText(max) + ")";
}

bool Bounded(double min, double max)
{
    return min > -std::numeric_limits<double>::max() || max < std::numeric_limits<double>::max();
}

std::string WithRange(const std::string& description, double min, double max)
{
    if (!Bounded(min, max))
        return description;
    return description + ", " + LimitText(min) + " to " + LimitText(max);
}

} // namespace

std::string LimitText(double value)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

std::string NumberProblem(const std::string& text, double min, double max)
{
    double value = 0.0;
    switch (ParseNumber(text, value)) {
    case NumberStatus::NotANumber:
        return Quoted(text) + " is not a number";
    case NumberStatus::OutOfRange:
        return Quoted(text) + " is out of range: no double holds it" +
               (Bounded(min, max) ? " " + Accepted(min, max) : std::string());
    case NumberStatus::Ok:
        break;
    }
    if (value < min || value > max)
        return Quoted(text) + " is out of range " + Accepted(min, max);
    return {};
}

CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, double& value,
                             const std::string& description, double min, double max)
{
    auto* option = command.add_option(name)->description(WithRange(description, min, max));
    option->check(CLI::Validator([min, max](std::string& text) { return NumberProblem(text, min, max); }, "NUMBER"));
    option->each([&value](const std::string& text) { ParseNumber(text, value); });
    option->default_str(LimitText(value));
    return option;
}

CLI::Option* AddIntegerOption(CLI::App& command, const std::string& name, int& value,
                              const std::string& description, int min, int max)
{
    auto* option = command.add_option(name)->description(WithRange(description, min, max));
    option->check(CLI::Validator(
        [min, max](std::string& text) -> std::string {
            int read = 0;
            switch (ParseInteger(text, read)) {
            case NumberStatus::NotANumber:
                return Quoted(text) + " is not a whole number";
            case NumberStatus::OutOfRange:
                return Quoted(text) + " is out of range " + Accepted(min, max);
            case NumberStatus::Ok:
                break;
            }
            if (read < min || read > max)
                return Quoted(text) + " is out of range " + Accepted(min, max);
            return {};
        },
        "INTEGER"));
    option->each([&value](const std::string& text) { ParseInteger(text, value); });
    option->default_str(std::to_string(value));
    return option;
}
