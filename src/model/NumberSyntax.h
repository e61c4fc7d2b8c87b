#pragma once

#include <string_view>

// The notation of every number typed into the program, in a dialog's field
// or on the command line: blanks (spaces, tabs) around, an optional sign,
// ASCII digits with an optional decimal point (at least one digit), an
// optional exponent with digits, and nothing else (no "inf", "nan",
// hexadecimal, decimal comma or other scripts' digits). The decimal point is
// always '.', whatever the locale.

enum class NumberStatus {
    Ok,
    NotANumber, // the text is not in the notation
    OutOfRange, // it is, but no double (no int) can hold it
};

struct NumberReading
{
    NumberStatus status = NumberStatus::NotANumber;
    // Unless the text is not a number: its value correctly rounded, as
    // strtod reads it in the "C" locale. A magnitude above double's range
    // gives a signed infinity, one below the smallest subnormal a signed
    // zero (both OutOfRange); subnormals are kept (Ok).
    double value = 0.0;
};

// OutOfRange when the value is infinite, or when the text has a non-zero
// digit yet reads as zero.
NumberReading ReadNumber(std::string_view text);

struct IntegerReading
{
    NumberStatus status = NumberStatus::NotANumber;
    int value = 0; // set only when Ok
};

// A whole number: blanks, an optional sign, decimal digits, blanks. A point
// or an exponent make it no whole number; OutOfRange when an int cannot
// hold it.
IntegerReading ReadInteger(std::string_view text);
