#pragma once

#include "analysis/CylinderLattice.h"

#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <functional>

// Looking at pictures: the pixels within `reach` of a point, and the
// places the lattice theory puts on the Van Iterson branches.

// Whether some pixel within `reach` pixels (a square) of `at` satisfies
// `test`.
inline bool AnyPixelNear(const QImage& image, QPointF at, int reach, const std::function<bool(QRgb)>& test)
{
    const int cx = static_cast<int>(std::floor(at.x()));
    const int cy = static_cast<int>(std::floor(at.y()));
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (image.valid(x, y) && test(image.pixel(x, y)))
                return true;
    return false;
}

inline bool Dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// A point of a branch: the divergence d (a fraction of a turn) at which
// parastichies m and n are to be equally long.
struct BranchCase
{
    int m;
    int n;
    double d;
};

// Well inside 0.36..0.40 of a turn and away from the triple points, so
// that m and n are the shortest parastichies there.
constexpr BranchCase BRANCH_CASES[] = {{3, 5, 0.39}, {5, 8, 0.38}, {8, 13, 0.382}};

// The distance of x from the nearest whole number.
inline double FromWhole(double x)
{
    return std::abs(x - std::round(x));
}

// The lattice rise h where parastichies m and n of the lattice of
// divergence d are equally long: m^2 h^2 + dm^2 = n^2 h^2 + dn^2.
inline double BranchRise(const BranchCase& c)
{
    const double dm = FromWhole(c.m * c.d);
    const double dn = FromWhole(c.n * c.d);
    return std::sqrt((dm * dm - dn * dn) / (c.n * c.n - c.m * c.m));
}
