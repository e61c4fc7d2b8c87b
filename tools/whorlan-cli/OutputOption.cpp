#include "OutputOption.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>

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

bool HasExtension(const std::string& path, const std::string& extension)
{
    return path.size() >= extension.size() &&
           std::equal(extension.begin(), extension.end(), path.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char wanted, char given) {
                          return std::tolower(static_cast<unsigned char>(wanted)) ==
                                 std::tolower(static_cast<unsigned char>(given));
                      });
}
