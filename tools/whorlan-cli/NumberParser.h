#pragma once

#include "model/NumberSyntax.h"

#include <string_view>

// Reads the numbers of the command line in the notation of the program's
// dialog fields (see model/NumberSyntax.h).

// A double: out of range when it overflows, or when it has a nonzero digit
// yet reads as zero (it underflows). `value` is set only when Ok.
NumberStatus ParseNumber(std::string_view text, double& value);

// A whole number that fits an int. `value` is set only when Ok.
NumberStatus ParseInteger(std::string_view text, int& value);
