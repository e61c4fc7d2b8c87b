#include "OutputOption.h"

#include "export/MessageText.h"

#include <CLI/CLI.hpp>

#include <climits>

#include <algorithm>
#include <cctype>

std::string OutputNameProblem(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return "the file name " + DoubleQuoted(path) + " is too long (" + std::to_string(path.size()) +
               " bytes, the system takes at most " + std::to_string(PATH_MAX - 1) + ")";
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end - start > NAME_MAX)
            return "the file name " + DoubleQuoted(path) + " is too long (a name in it has " +
                   std::to_string(end - start) + " bytes, the system takes at most " + std::to_string(NAME_MAX) + ")";
        start = end + 1;
    }
    return {};
}

CLI::Option* AddOutputOption(CLI::App& command, std::string& output, const std::string& description)
{
    return command.add_option("-o,--output", output, description)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (text.empty())
                    return "the file name is empty";
                // Refused now rather than by the open after a long sweep.
                return OutputNameProblem(text);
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

std::string PictureFileProblem(const std::string& path)
{
    for (const char* extension : {".png", ".svg", ".pdf"})
        if (HasExtension(path, extension))
            return OutputNameProblem(path);
    return "'" + path + "' has an unknown extension (use .png, .svg or .pdf)";
}
