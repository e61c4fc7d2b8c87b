#include "analysis/CylinderLattice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Gauss reduction ends after a number of steps logarithmic in the ratio of
// the basis lengths; the cap only guards against values that are not
// numbers.
constexpr int MAX_STEPS = 10000;

LatticeVector Make(long long turns, long long index, double d, double h)
{
    LatticeVector v;
    v.turns = turns;
    v.index = index;
    v.x = static_cast<double>(turns) + static_cast<double>(index) * d;
    v.y = static_cast<double>(index) * h;
    return v;
}

// The same vector with its index made non-negative (its negative).
LatticeVector Forward(const LatticeVector& v, double d, double h)
{
    return v.index < 0 ? Make(-v.turns, -v.index, d, h) : v;
}

} // namespace

LatticeReduction ReduceCylinderLattice(double d, double h)
{
    LatticeVector u = Make(1, 0, d, h);
    LatticeVector v = Make(0, 1, d, h);
    for (int step = 0; step < MAX_STEPS; ++step) {
        if (v.Norm() < u.Norm())
            std::swap(u, v);
        const double mu = std::round((u.x * v.x + u.y * v.y) / u.Norm());
        if (!(std::fabs(mu) >= 1.0) || !std::isfinite(mu))
            break;
        const long long k = static_cast<long long>(mu);
        v = Make(v.turns - k * u.turns, v.index - k * u.index, d, h);
    }
    if (v.Norm() < u.Norm())
        std::swap(u, v);

    LatticeReduction result;
    result.first = Forward(u, d, h);
    result.second = Forward(v, d, h);
    result.m = std::min(result.first.index, result.second.index);
    result.n = std::max(result.first.index, result.second.index);
    return result;
}

double GeometricRise(double ratio, double twoPi)
{
    return std::log1p(ratio) / twoPi;
}

double ArithmeticRise(double step, double distance, double twoPi)
{
    return std::log1p(step / distance) / twoPi;
}

double VanItersonRiseSquared(double d, long long m, long long n)
{
    const double md = static_cast<double>(m) * d;
    const double nd = static_cast<double>(n) * d;
    const double dm = md - std::round(md);
    const double dn = nd - std::round(nd);
    const double mm = static_cast<double>(m) * static_cast<double>(m);
    const double nn = static_cast<double>(n) * static_cast<double>(n);
    return (dm * dm - dn * dn) / (nn - mm);
}
