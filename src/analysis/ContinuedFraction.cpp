#include "analysis/ContinuedFraction.h"

#include <cmath>
#include <limits>

namespace {

using Wide = unsigned __int128;

constexpr Wide MAX_64 = std::numeric_limits<std::uint64_t>::max();

// Appends term `a` and its convergent from the two before it; false (and
// nothing appended) when the convergent does not fit in 64 bits.
bool Append(ContinuedFraction& cf, Wide a, Convergent& before, Convergent& last)
{
    const Wide p = a * last.p + before.p;
    const Wide q = a * last.q + before.q;
    if (a > MAX_64 || p > MAX_64 || q > MAX_64) {
        cf.truncated = true;
        return false;
    }
    const Convergent next{static_cast<std::uint64_t>(p), static_cast<std::uint64_t>(q)};
    cf.terms.push_back(static_cast<std::uint64_t>(a));
    cf.convergents.push_back(next);
    before = last;
    last = next;
    return true;
}

} // namespace

ContinuedFraction ExpandContinuedFraction(double value, std::uint64_t denominatorLimit)
{
    ContinuedFraction cf;
    if (!std::isfinite(value) || value < 0.0 || value >= 1.0)
        return cf;

    // a0 = 0 for every value in [0, 1).
    Convergent before{1, 0};
    Convergent last{0, 1};
    cf.terms.push_back(0);
    cf.convergents.push_back(last);
    if (value == 0.0) {
        cf.complete = true;
        return cf;
    }

    // value = numerator / 2^exponent exactly, in lowest terms.
    int binaryExponent = 0;
    const double mantissa = std::frexp(value, &binaryExponent);
    std::uint64_t numerator = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    int exponent = 53 - binaryExponent;
    while ((numerator & 1U) == 0 && exponent > 0) {
        numerator >>= 1;
        --exponent;
    }

    // The first step divides the power of two by the numerator; only it can
    // exceed 64 bits. Every later pair stays below the numerator.
    if (exponent > 127) {
        cf.truncated = true;
        return cf;
    }
    const Wide power = static_cast<Wide>(1) << exponent;
    std::uint64_t remainder = static_cast<std::uint64_t>(power % numerator);
    std::uint64_t divisor = numerator;
    if (!Append(cf, power / numerator, before, last))
        return cf;

    // The tail is now remainder / divisor with remainder < divisor < 2^53.
    while (last.q <= denominatorLimit && remainder != 0) {
        const std::uint64_t a = divisor / remainder;
        const std::uint64_t r = divisor % remainder;
        if (!Append(cf, a, before, last))
            return cf;
        divisor = remainder;
        remainder = r;
    }
    cf.complete = remainder == 0;
    return cf;
}
