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

// Why the system would refuse `path` as a name to write (a name in it
// longer than NAME_MAX bytes, or the whole longer than PATH_MAX allows), in
// words for "--option: ..."; empty when it is not too long.
std::string OutputNameProblem(const std::string& path);

// Whether the file name ends in `extension` (".png"), in any case.
bool HasExtension(const std::string& path, const std::string& extension);

// Why `path` is refused as the name of a picture: an extension other than
// .png, .svg or .pdf, or a name the system would refuse; empty when it is
// accepted.
std::string PictureFileProblem(const std::string& path);
