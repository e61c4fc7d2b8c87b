#pragma once

#include <QString>

// The text form of the numbers in the dialogs' edit fields.

// Text of a number field: up to 15 significant digits, trailing zeros
// dropped, exponent form only for very large or very small values ("%.*g"
// at precision 15). Independent of the user's locale.
QString FormatNumber(double value);

// Text of an integer field: plain decimal, no group separators ("%d").
QString FormatInteger(int value);

// A number as a user may type it: blanks, an optional sign, digits with an
// optional decimal point (at least one digit), an optional exponent, then
// nothing but blanks. The decimal point is always '.', whatever the locale.
// Returns false, leaving `value` alone, when the text is not such a number.
// A magnitude beyond double gives an infinity, which no range accepts.
bool ParseNumber(const QString& text, double& value);

// An integer as a user may type it: blanks, an optional sign, decimal
// digits, then nothing but blanks. A value that an int cannot hold is not an
// integer of the field either. Returns false, leaving `value` alone, then.
bool ParseInteger(const QString& text, int& value);
