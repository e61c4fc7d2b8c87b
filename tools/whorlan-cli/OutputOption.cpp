#include "OutputOption.h"

#include <CLI/CLI.hpp>

CLI::Option* AddOutputOption(CLI::App& command, std::string& output, const std::string& description)
{
    return command.add_option("-o,--output", output, description)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (text.empty())
                    return "the file name is empty";
                return {};
            },
            "FILE"));
}
