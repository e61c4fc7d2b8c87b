#pragma once

#include <cstdint>
#include <vector>

// One convergent p/q of a continued fraction.
struct Convergent
{
    std::uint64_t p = 0;
    std::uint64_t q = 1;
    friend bool operator==(const Convergent&, const Convergent&) = default;
};

// The continued fraction [a0; a1, a2, ...] of a number in [0, 1) and the
// convergents after each term.
struct ContinuedFraction
{
    std::vector<std::uint64_t> terms;
    std::vector<Convergent> convergents; // one per term
    // The expansion ran out: the last convergent is the value itself.
    bool complete = false;
    // The expansion stopped before a term or convergent of 2^64 or more
    // (with the limit of 1500 only a first term can be, for values below
    // 2^-64).
    bool truncated = false;
};

// Expands the exact value of `value` (a double is a dyadic rational, so the
// expansion is finite) in integer arithmetic, stopping after the first
// convergent whose denominator exceeds `denominatorLimit` or when the
// expansion ends. Values outside [0, 1) and values that are not finite give
// an empty expansion.
ContinuedFraction ExpandContinuedFraction(double value, std::uint64_t denominatorLimit);
