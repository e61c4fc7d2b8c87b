#pragma once

#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

// -o,--output FILE: an empty name is refused as bad usage, for every
// command alike (it would otherwise fall back to a default name or to an
// unknown extension).
CLI::Option* AddOutputOption(CLI::App& command, std::string& output, const std::string& description);

// Whether the file name ends in `extension` (".png"), in any case.
bool HasExtension(const std::string& path, const std::string& extension);
