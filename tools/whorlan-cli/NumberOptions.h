#pragma once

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

// A limit as the messages and help texts show it: plain decimal digits,
// the shortest that read back as the value (1000000, 0.001).
std::string LimitText(double value);

// "'TEXT' is not a number" and the like: why `text` is refused as a
// number between min and max; empty when it is accepted.
std::string NumberProblem(const std::string& text, double min, double max);
