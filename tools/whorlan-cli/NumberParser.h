#pragma once

#include <string_view>

// Reads the numbers of the command line in the notation of the program's
// dialog fields: blanks (spaces, tabs) around, an optional sign, digits with
// an optional decimal point and an optional exponent; nothing else (no
// "inf", "nan", hexadecimal or decimal comma).

enum class NumberStatus
{
    Ok,
    NotANumber, // the text is not in the notation
    OutOfRange, // it is, but no double (no int) can hold it
};

// A double: out of range when it overflows, or when it has a nonzero digit
// yet reads as zero (it underflows). `value` is set only when Ok.
NumberStatus ParseNumber(std::string_view text, double& value);

// A whole number that fits an int. `value` is set only when Ok.
NumberStatus ParseInteger(std::string_view text, int& value);
