#pragma once

#include "export/RangeProblem.h"

#include <limits>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

// Options that take one number, read by ParseNumber / ParseInteger and
// checked against [min, max]. Every failure is one line naming the option,
// the text and the accepted range; the help text gets the range appended
// (when it has bounds) and the default (the value the variable holds).

// Any finite number when min and max are left as they are.
CLI::Option* AddNumberOption(CLI::App& command, const std::string& name, double& value, const std::string& description,
                             double min = -std::numeric_limits<double>::max(),
                             double max = std::numeric_limits<double>::max());

CLI::Option* AddIntegerOption(CLI::App& command, const std::string& name, int& value, const std::string& description,
                              int min, int max);
