#include "analysis/CylinderLattice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double TWO_PI = 6.28318530678;

struct Vec
{
    double norm;
    long long k;
    double dk;
};

// The two shortest independent vectors by looking at every index up to
// `limit`: locus k away sits dk = k d - round(k d) turns aside and k h up.
void BruteForcePair(double d, double h, long long limit, long long& m, long long& n)
{
    std::vector<Vec> vs;
    for (long long k = 1; k < limit; ++k) {
        const double kd = static_cast<double>(k) * d;
        const double y = static_cast<double>(k) * h;
        // The nearest whole turn and the ones either side of it.
        for (double turn : {-1.0, 0.0, 1.0}) {
            const double dk = kd - std::round(kd) + turn;
            vs.push_back({dk * dk + y * y, k, dk});
        }
    }
    vs.push_back({1.0, 0, 1.0}); // a whole turn
    std::stable_sort(vs.begin(), vs.end(), [](const Vec& a, const Vec& b) { return a.norm < b.norm; });
    const Vec& a = vs[0];
    for (std::size_t i = 1; i < vs.size(); ++i) {
        const Vec& b = vs[i];
        const double cross = a.dk * static_cast<double>(b.k) - b.dk * static_cast<double>(a.k);
        if (std::fabs(cross) > 1e-12) {
            m = std::min(a.k, b.k);
            n = std::max(a.k, b.k);
            return;
        }
    }
    m = n = -1;
}

TEST(CylinderLattice, GoldenAngleGivesTheClassicPairs)
{
    // From enumerating every index (independent of the reduction).
    struct Case
    {
        double ratio;
        long long m, n;
    };
    const Case cases[] = {{1.0, 2, 3},  {0.3, 3, 5},   {0.2, 3, 5},   {0.1, 5, 8},
                          {0.05, 5, 8}, {0.03, 8, 13}, {0.02, 8, 13}, {0.01, 13, 21}};
    for (const Case& c : cases) {
        const LatticeReduction r = ReduceCylinderLattice(0.381966, GeometricRise(c.ratio, TWO_PI));
        EXPECT_EQ(r.m, c.m) << c.ratio;
        EXPECT_EQ(r.n, c.n) << c.ratio;
    }
}

TEST(CylinderLattice, ReductionAgreesWithEnumeration)
{
    const double divergences[] = {0.381966, 0.4, 0.1, 0.2763932, 0.7, 0.45, 0.3, 0.05, 0.9, 0.123456};
    const double rises[] = {0.2, 0.05, 0.02, 0.01, 0.004, 0.0017};
    for (double d : divergences) {
        for (double h : rises) {
            long long m = 0;
            long long n = 0;
            BruteForcePair(d, h, 5000, m, n);
            const LatticeReduction r = ReduceCylinderLattice(d, h);
            EXPECT_EQ(r.m, m) << d << " " << h;
            EXPECT_EQ(r.n, n) << d << " " << h;
        }
    }
}

TEST(CylinderLattice, TheReducedBasisIsReduced)
{
    for (double d : {0.381966, 0.4, 0.61803, 0.01}) {
        for (double h : {0.3, 0.03, 0.003}) {
            const LatticeReduction r = ReduceCylinderLattice(d, h);
            const double a = r.first.Norm();
            const double b = r.second.Norm();
            const double dot = r.first.x * r.second.x + r.first.y * r.second.y;
            EXPECT_LE(a, b);
            EXPECT_LE(2 * std::fabs(dot), a * (1 + 1e-12)) << d << " " << h;
            // Each vector is what its coefficients say.
            for (const LatticeVector& v : {r.first, r.second}) {
                EXPECT_GE(v.index, 0);
                EXPECT_DOUBLE_EQ(v.x, static_cast<double>(v.turns) + static_cast<double>(v.index) * d);
                EXPECT_DOUBLE_EQ(v.y, static_cast<double>(v.index) * h);
            }
        }
    }
}

TEST(CylinderLattice, VanItersonBranchIsWhereBothParastichiesAreEquallyLong)
{
    struct Case
    {
        double d;
        long long m, n;
    };
    for (const Case c : {Case{0.381966, 5, 8}, Case{0.381966, 3, 5}, Case{0.4, 2, 5}, Case{0.375, 3, 8}}) {
        const double h2 = VanItersonRiseSquared(c.d, c.m, c.n);
        ASSERT_GT(h2, 0.0);
        auto length2 = [&](long long k) {
            const double kd = static_cast<double>(k) * c.d;
            const double dk = kd - std::round(kd);
            return dk * dk + static_cast<double>(k * k) * h2;
        };
        EXPECT_NEAR(length2(c.m), length2(c.n), 1e-15);
    }
    // On the golden angle the Fibonacci branches are the real ones: there the
    // two equal parastichies are also the two shortest.
    for (long long m : {2, 3, 5, 8}) {
        const long long n = m == 2 ? 3 : m == 3 ? 5 : m == 5 ? 8 : 13;
        const LatticeReduction r = ReduceCylinderLattice(0.381966, std::sqrt(VanItersonRiseSquared(0.381966, m, n)));
        EXPECT_EQ(r.m, m);
        EXPECT_EQ(r.n, n);
        EXPECT_NEAR(r.first.Norm(), r.second.Norm(), 1e-12);
    }
    // On the golden angle 5 and 8 meet at h^2 = (d5^2 - d8^2) / 39.
    const double d5 = 5 * 0.381966 - 2;
    const double d8 = 8 * 0.381966 - 3;
    EXPECT_DOUBLE_EQ(VanItersonRiseSquared(0.381966, 5, 8), (d5 * d5 - d8 * d8) / 39.0);
}

TEST(CylinderLattice, RiseOfBothProgressions)
{
    EXPECT_NEAR(GeometricRise(0.1, TWO_PI), std::log(1.1) / TWO_PI, 1e-16);
    EXPECT_NEAR(ArithmeticRise(2.0, 100.0, TWO_PI), std::log(1.02) / TWO_PI, 1e-16);
    EXPECT_TRUE(std::isinf(ArithmeticRise(2.0, 0.0, TWO_PI)));
}

} // namespace
