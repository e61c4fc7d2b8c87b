#pragma once

#include <string>

// Numbers as the program's messages, help texts and text outputs write
// them, the same in every locale.

// The shortest decimal text that reads back as exactly `value` (0.001,
// 1e+06, 3.25).
std::string ShortestNumberText(double value);

// Plain decimal digits, never an exponent: the fewest that read back as
// `value` (1000000, 0.001). How limits are stated.
std::string PlainNumberText(double value);
