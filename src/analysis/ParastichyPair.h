#pragma once

#include <compare>

// A pair of parastichy numbers m <= n; (0, 0) stands for none.
struct ParastichyPair
{
    int m = 0;
    int n = 0;

    bool Empty() const { return m == 0 && n == 0; }
    friend auto operator<=>(const ParastichyPair&, const ParastichyPair&) = default;
};
