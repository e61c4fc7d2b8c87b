#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The options that only tell about the program: --help and --version. They
// are answered before the application object exists, so they need no
// display and open no window.
//
// When `arguments` (the command line without the program's name) hold one
// of them, writes its text to `out` and returns the status the program ends
// with; otherwise returns nothing and the program starts as usual. A file
// of either name is opened as ./--help or ./--version.
std::optional<int> RunInformationOption(const std::vector<std::string>& arguments, std::ostream& out);
