#pragma once

#include <string>

// Why a number typed as an option's value is refused, in the words every
// way into the program uses (the command line, the desktop program's
// start-up options): one line naming the text and the accepted range.

// A limit as the messages and help texts show it: plain decimal digits,
// the shortest that read back as the value (1000000, 0.001).
std::string LimitText(double value);

// "'TEXT' is not a number" and the like: why `text` is refused as a
// number between min and max; empty when it is accepted.
std::string NumberProblem(const std::string& text, double min, double max);

// The same for a whole number that an int holds.
std::string IntegerProblem(const std::string& text, int min, int max);

// Whether [min, max] bounds anything (the defaults of an unbounded option
// are the largest doubles).
bool Bounded(double min, double max);
