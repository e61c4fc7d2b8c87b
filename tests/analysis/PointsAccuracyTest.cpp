/*
 * Tests the chain that ends in the accuracy targets, each link checked before the next relies on
 * it. The lattice truth of a spiral pattern is compared with a brute-force listing, with a log
 * spiral and with the nearest neighbours in a perfect head. The truth across an annulus is then
 * judged node by node, and the degraded point sets are checked against the perfect one. After that
 * an analysis built from the truth is altered in one place at a time to see what the scoring
 * counts. The last two tests run the real accuracy cases and hold their pooled tallies to the
 * targets.
 */
#include "analysis/CylinderLattice.h"
#include "analysis/PointsAnalysis.h"

#include "DegradedSpirals.h"
#include "PointFixtures.h"
#include "PointsAccuracy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

namespace {

// The shortest lattice vectors found by listing them rather than by
// reduction: every step of 0 to 400 nodes with the three offsets of a node's
// points nearest it in turns, the shortest picked from the list by plain
// scans. Vectors are parallel when their integer coefficients are, so no
// tolerance decides it.
struct ListedLattice
{
    ConformalVector first;
    ConformalVector second;
    ConformalVector third;
};

// Picks three vectors in order of length, each parallel to none of those before it. The exclusion
// matters: without it the second place could go to the opposite or a multiple of the first, which
// names no new family of spirals.
ListedLattice ListShortestVectors(double d, int jugacy, double h)
{
    std::vector<ConformalVector> vectors;
    for (long long k = 0; k <= 400; ++k) {
        // With the angle of a step being a plus k times d in turns for jugacy 1, this a brings it
        // closest to zero. For d = 0.4 and k = 3, k * d is 1.2, so nearest is -1 and the three
        // offsets leave -0.8, 0.2 and 1.2 turns. For a higher jugacy a counts fractions 1 / jugacy
        // of a turn.
        const long long nearest = -std::llround(static_cast<double>(k) * d * jugacy);
        for (long long a = nearest - 1; a <= nearest + 1; ++a) {
            // The zero vector is parallel to everything and shorter than everything, so it must
            // stay out of the list.
            if (a != 0 || k != 0)
                vectors.push_back(MakeConformalVector(a, k, d, jugacy, h));
        }
    }
    // Cross product of the integer coefficients: (a, k) = (-1, 1) and (-2, 2) give -1 * 2 == 1 *
    // -2 and count as one direction.
    const auto parallel = [](const ConformalVector& x, const ConformalVector& y) { return x.a * y.k == x.k * y.a; };
    // The shortest vector parallel to none of `taken`.
    const auto shortest = [&vectors, &parallel](const std::vector<ConformalVector>& taken) {
        // Never null on return as long as at most two vectors are taken: the three offsets of k =
        // 1 are pairwise not parallel, so at least one is left. The strict comparison below keeps
        // the earlier vector on a tie, that is the smaller k.
        const ConformalVector* best = nullptr;
        for (const ConformalVector& v : vectors) {
            if (std::none_of(taken.begin(), taken.end(), [&](const ConformalVector& t) { return parallel(v, t); }) &&
                (best == nullptr || v.Norm() < best->Norm()))
                best = &v;
        }
        return *best;
    };
    ListedLattice listed;
    listed.first = shortest({});
    listed.second = shortest({listed.first});
    listed.third = shortest({listed.first, listed.second});
    return listed;
}

// The truth at a node as the listed lattice gives it.
struct ListedTruth
{
    // The two shortest vectors as steps in point index, which is the node step times the jugacy.
    // Node steps 5 and 8 with two points to a node give 10 and 16.
    ParastichyPair pair;
    // Index step of the third vector, again with the jugacy multiplied in.
    int third = 0;
    // Lengths, not the squared ones Norm() returns. How close the third comes to the second tells
    // how near a change of pair is.
    double second = 0.0;
    double thirdLength = 0.0;
    // The pair made of the first and third vectors, which takes over where the second and third
    // trade places in length.
    ParastichyPair beyond;
};

// Uses the rise at this one node for the whole lattice, so the result describes the head locally.
// It may be asked for fractional nodes, as the middle of an annulus is.
ListedTruth ListedTruthAt(const SpiralPattern& pattern, double node)
{
    const ListedLattice listed = ListShortestVectors(pattern.divergence, pattern.jugacy, VogelRise(node));
    const int j = pattern.jugacy;
    return {OrderedPair(j * listed.first.k, j * listed.second.k), static_cast<int>(j * std::llabs(listed.third.k)),
            std::sqrt(listed.second.Norm()), std::sqrt(listed.third.Norm()),
            OrderedPair(j * listed.first.k, j * listed.third.k)};
}

// Whether m, n are neighbours in the sequence s0, s1, s0 + s1, ...: the
// denominators of the convergents of [0; a, 1, 1, ...] for s0 = 1, s1 = a.
bool Consecutive(long long s0, long long s1, int m, int n)
{
    // Each turn moves (x, y) to (y, x + y): from 1, 3 the sum makes y = 4 and then x = 4 - 1 = 3.
    // The terms must grow for the loop to end, so s0 and s1 may not both be 0, as they are in the
    // rows of the tables for rational divergences.
    for (long long x = s0, y = s1; x <= n; y += x, x = y - x) {
        if (x == m && y == n)
            return true;
    }
    return false;
}

// Looks among the noble patterns first and then the rational ones, and the first match wins.
SpiralPattern PatternNamed(const std::string& name)
{
    std::vector<SpiralPattern> all = NoblePatterns();
    for (const SpiralPattern& p : RationalPatterns())
        all.push_back(p);
    for (const SpiralPattern& p : all) {
        if (name == p.name)
            return p;
    }
    // A non-fatal failure, since gtest's fatal macros can't be used in a function that returns a
    // value. The caller goes on with a default pattern, so an unknown name may bring further
    // failures after this one.
    ADD_FAILURE() << "no pattern " << name;
    return {};
}

TEST(DegradedSpirals, ReducedLatticeHasTheShortestVectorsOfTheListedOne)
{
    struct Case
    {
        const char* pattern;
        double node;
    };
    // Nodes run from the crowded middle, where the rise is large, to far out, so that several
    // different pairs of the same divergence are met.
    const Case cases[] = {{"golden", 60},     {"golden", 300},     {"golden", 1000},  {"golden", 1900},
                          {"Lucas", 120},     {"Lucas", 700},      {"Lucas", 1600},   {"1/(3+phi)", 80},
                          {"1/(3+phi)", 450}, {"1/(3+phi)", 1200}, {"bijugate", 100}, {"bijugate", 600},
                          {"2/5", 50},        {"2/5", 1000},       {"7/20", 300},     {"7/20", 1800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " at node " << c.node);
        const SpiralPattern pattern = PatternNamed(c.pattern);
        const LatticeTruth truth = VogelTruth(pattern, c.node);
        const ListedTruth listed = ListedTruthAt(pattern, c.node);
        EXPECT_EQ(truth.pair, listed.pair);
        EXPECT_EQ(truth.third, listed.third);
        EXPECT_EQ(truth.beyond, listed.beyond);
        // The pairs must agree exactly, being integers, while the lengths come from separate
        // arithmetic and get a rounding allowance.
        EXPECT_NEAR(truth.second, listed.second, 1e-12);
        EXPECT_NEAR(truth.thirdLength, listed.thirdLength, 1e-12);
        // Equality is allowed, as two families have the same length at a branch.
        EXPECT_LE(truth.first, truth.second);
        EXPECT_LE(truth.second, truth.thirdLength);
        EXPECT_EQ(truth.jugacy, pattern.jugacy);
        // Two shortest vectors that aren't parallel form a basis of the lattice, so their node
        // steps share no factor. Multiplied by the jugacy, the index steps then have exactly the
        // jugacy as common divisor: 10 and 16 give 2.
        EXPECT_EQ(std::gcd(truth.pair.m, truth.pair.n), pattern.jugacy);
        // The library's own reduction, written apart, for one point per node.
        if (pattern.jugacy == 1) {
            const LatticeReduction library = ReduceCylinderLattice(pattern.divergence, VogelRise(c.node));
            EXPECT_EQ(truth.pair, (ParastichyPair{static_cast<int>(library.m), static_cast<int>(library.n)}));
        }
    }
}

TEST(DegradedSpirals, NobleDivergencesGiveNeighboursOfTheirSequenceAndRationalOnesRadialRows)
{
    struct Case
    {
        const char* pattern;
        double node;
        // The sequence the pair, over the jugacy, must be two neighbours of.
        long long s0;
        long long s1;
        // For a rational divergence its denominator, the number of radial
        // rows: the shortest vector is radial.
        int rows;
    };
    // The last column picks the check: 0 means a noble divergence tested against its sequence, any
    // other number a rational one whose s0 and s1 are not used.
    const Case cases[] = {{"golden", 1000, 1, 2, 0},    {"golden", 250, 1, 2, 0},   {"Lucas", 1000, 1, 3, 0},
                          {"1/(3+phi)", 1000, 1, 4, 0}, {"bijugate", 500, 1, 2, 0}, {"bijugate", 150, 1, 2, 0},
                          {"2/5", 1000, 0, 0, 5},       {"7/20", 1000, 0, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " at node " << c.node);
        const SpiralPattern pattern = PatternNamed(c.pattern);
        const LatticeTruth truth = VogelTruth(pattern, c.node);
        EXPECT_EQ(truth.pair, ListedTruthAt(pattern, c.node).pair);
        if (c.rows == 0) {
            // Fatal, so that the divisions below are known to be exact before the quotients are
            // looked up in the sequence.
            ASSERT_EQ(truth.pair.m % pattern.jugacy, 0);
            ASSERT_EQ(truth.pair.n % pattern.jugacy, 0);
            // The sequence is that of node steps, hence the division: a bijugate pair 10, 16 is
            // looked up as 5, 8 in 1, 2, 3, 5, 8.
            EXPECT_TRUE(Consecutive(c.s0, c.s1, truth.pair.m / pattern.jugacy, truth.pair.n / pattern.jugacy))
                << truth.pair.m << ", " << truth.pair.n;
            // After the two shortest vectors the next is their sum or their difference. For the
            // pair 13, 21 the third step is therefore 34 or 8.
            EXPECT_TRUE(truth.third == truth.pair.m + truth.pair.n || truth.third == truth.pair.n - truth.pair.m);
        } else {
            // The radial step is the larger member of the pair. With 2/5, five nodes turn by
            // exactly 2 turns, while steps 2 and 3 miss a whole turn by 0.2 on either side, so the
            // pair is 5 with one of them.
            EXPECT_EQ(truth.pair.n, c.rows);
            // A radial vector has no angular part, so its length is the rise alone, once per node
            // stepped over.
            EXPECT_NEAR(truth.first, c.rows * VogelRise(c.node), 1e-15);
            // The other two families cross the rows and differ in length by
            // less than a part in a thousand: never clear.
            EXPECT_LT(truth.thirdLength, 1.001 * truth.second);
            // TruthAcross takes radii, and a node lies at the square root of its number, so these
            // bounds span nodes 0.8 to 1.2 times the one tested.
            EXPECT_TRUE(TruthAcross(pattern, std::sqrt(0.8 * c.node), std::sqrt(1.2 * c.node)).nearBranch);
        }
    }
}

// The truth of the cylinder lattice against the lattice the fixtures' log
// spiral actually has: the index steps from its middle point to the points
// nearest it in (turns, ln distance / 2 pi).
TEST(DegradedSpirals, TruthOfAConstantRiseIsThePairOfTheLogSpiralsNearestPoints)
{
    struct Case
    {
        double d;
        double h;
    };
    const Case cases[] = {{GOLDEN_DIVERGENCE, 0.004},
                          {GOLDEN_DIVERGENCE, 0.0015},
                          {LUCAS_DIVERGENCE, 0.004},
                          {ACCESSORY_DIVERGENCE, 0.002},
                          {0.3, 0.008},
                          {0.41, 0.005}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << ", h " << c.h);
        // The points carry indices -300 to 300, which puts index 0 at position 300. Steps are then
        // i - half, and the middle has equally many points on both sides.
        const int half = 300;
        const std::vector<PlanePoint> points = LogSpiralLattice(c.d, c.h, 2 * half + 1, -half);
        const PlanePoint& centre = points[half];
        struct Step
        {
            int index;
            double u;
            double v;
        };
        std::vector<Step> steps;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            // The centre's step to itself has length 0 and would sort first.
            if (i == half)
                continue;
            double u =
                (std::atan2(points[i].y, points[i].x) - std::atan2(centre.y, centre.x)) / (2.0 * std::numbers::pi);
            // Brings the angle into half a turn either way, the shorter way round: 0.9 of a turn
            // becomes -0.1.
            u -= std::round(u);
            const double v = std::log(std::hypot(points[i].x, points[i].y) / std::hypot(centre.x, centre.y)) /
                             (2.0 * std::numbers::pi);
            steps.push_back({i - half, u, v});
        }
        const auto norm = [](const Step& s) { return s.u * s.u + s.v * s.v; };
        std::sort(steps.begin(), steps.end(), [&norm](const Step& x, const Step& y) { return norm(x) < norm(y); });
        const Step& first = steps.front();
        // Compares the sine of the angle between two steps with 0.1, about 6 degrees. These
        // vectors are measured from coordinates and have no integer coefficients, so being
        // parallel needs a tolerance here. It drops the opposite of the first step, which is just
        // as long, and its multiples.
        const auto across = [&first, &norm](const Step& s) {
            return std::fabs(first.u * s.v - first.v * s.u) > 0.1 * std::sqrt(norm(first) * norm(s));
        };
        const Step& second = *std::find_if(steps.begin(), steps.end(), across);
        const ParastichyPair seen = OrderedPair(first.index, second.index);

        const LatticeTruth truth = ReduceSpiralLattice(c.d, 1, c.h);
        EXPECT_EQ(truth.pair, seen);
        // Looser than the comparison with the listed lattice, because these lengths have been
        // through atan2, log and hypot of plane coordinates.
        EXPECT_NEAR(truth.first, std::sqrt(norm(first)), 1e-9);
        EXPECT_NEAR(truth.second, std::sqrt(norm(second)), 1e-9);
    }
}

// In the plane itself: a point's nearest neighbours in a perfect head are
// the steps along the two families the truth names, where the head is clear
// of a branch.
TEST(DegradedSpirals, VogelTruthIsThePairOfAPointsNearestNeighboursInThePlane)
{
    struct Case
    {
        const char* pattern;
        int node;
    };
    const Case cases[] = {{"golden", 1000},    {"golden", 1800},  {"Lucas", 1600},
                          {"1/(3+phi)", 1000}, {"bijugate", 600}, {"bijugate", 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " at node " << c.node);
        const SpiralPattern pattern = PatternNamed(c.pattern);
        const LatticeTruth truth = VogelTruth(pattern, c.node);
        // The plane distorts the lattice slightly, so the order of second and third neighbours is
        // trusted only where the third family is over 15 percent longer than the second.
        ASSERT_GT(truth.thirdLength, 1.15 * truth.second) << "too near a branch to tell in the plane";

        const std::vector<PlanePoint> points = PerfectSpiral(pattern, 2000);
        const int j = pattern.jugacy;
        // Nodes count from 1 and their points are stored together, so node 600 of a bijugate head
        // starts at index 599 * 2 = 1198, well inside the 2000 points.
        const int self = (c.node - 1) * j;
        std::vector<int> others;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            if (i != self)
                others.push_back(i);
        }
        const auto dx = [&](int i) { return points[i].x - points[self].x; };
        const auto dy = [&](int i) { return points[i].y - points[self].y; };
        std::sort(others.begin(), others.end(),
                  [&](int a, int b) { return std::hypot(dx(a), dy(a)) < std::hypot(dx(b), dy(b)); });
        const int first = others.front();
        // The nearest point at more than 30 degrees to the line through the first, the sine of 30
        // degrees being 0.5. That passes over the neighbour on the opposite side of the same
        // spiral.
        const int second = *std::find_if(others.begin(), others.end(), [&](int i) {
            return std::fabs(dx(first) * dy(i) - dy(first) * dx(i)) >
                   0.5 * std::hypot(dx(first), dy(first)) * std::hypot(dx(i), dy(i));
        });
        // Integer division drops which of its node's points i is, leaving whole node steps. From
        // 1198 to 1209 with j = 2 that is 604 - 599 = 5 nodes, an index step of 10.
        const auto nodes = [&](int i) { return static_cast<long long>(j) * (i / j - self / j); };
        EXPECT_EQ(truth.pair, OrderedPair(nodes(first), nodes(second)));
    }
}

TEST(DegradedSpirals, AnnulusIsScoredOnlyWhereItsPairIsConstantAndClearOfBranches)
{
    // Where the annulus lies relative to the first change of pair: over it, close outside it,
    // outside it with only the margin reaching back, well between two changes, or on a divergence
    // whose pair doesn't change.
    enum Where { Across, JustPast, Trailing, Between, RationalRows };
    struct Case
    {
        const char* pattern;
        Where where;
        bool constant;
        bool nearBranch;
    };
    const Case cases[] = {
        {"golden", Across, false, true},     {"golden", JustPast, true, true},    {"golden", Trailing, true, true},
        {"golden", Between, true, false},    {"Lucas", Across, false, true},      {"Lucas", JustPast, true, true},
        {"Lucas", Trailing, true, true},     {"Lucas", Between, true, false},     {"1/(3+phi)", Across, false, true},
        {"1/(3+phi)", JustPast, true, true}, {"1/(3+phi)", Trailing, true, true}, {"1/(3+phi)", Between, true, false},
        {"bijugate", Across, false, true},   {"bijugate", JustPast, true, true},  {"bijugate", Trailing, true, true},
        {"bijugate", Between, true, false},  {"2/5", RationalRows, true, true},   {"7/20", RationalRows, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << ", case " << c.where);
        const SpiralPattern pattern = PatternNamed(c.pattern);
        // The first change of pair outwards of node 300; the next is a factor
        // near 2.6 further out on a noble divergence.
        double change = 300.0;
        // The cap ends the search for rational divergences. Whole steps from 300 are exact in a
        // double, so reaching the cap can later be tested for equality.
        while (change < 5000.0 && VogelTruth(pattern, change).pair == VogelTruth(pattern, 300.0).pair)
            change += 1.0;
        double from = 0.0;
        double to = 0.0;
        switch (c.where) {
        case Across:
            from = 0.8 * change, to = 1.25 * change;
            break;
        case JustPast:
            from = 1.02 * change, to = 1.04 * change;
            break;
        case Trailing: {
            // Clear of the branch inside the annulus, but not within the
            // margin inwards of it.
            double clear = change;
            // At the change the second and third vectors are about equally long. Moving outwards
            // the third pulls ahead, and this stops at the first node where it is longer by the
            // full margin.
            while (VogelTruth(pattern, clear).thirdLength < (1.0 + BRANCH_MARGIN) * VogelTruth(pattern, clear).second)
                clear += 1.0;
            from = 1.01 * clear, to = 1.4 * change;
            const LatticeTruth inside = VogelTruth(pattern, from * (1.0 - BRANCH_MARGIN));
            // Guards the case itself: if the margin inwards were already clear, the annulus would
            // not be near a branch and the case would test something else.
            ASSERT_LT(inside.thirdLength, (1.0 + BRANCH_MARGIN) * inside.second);
            break;
        }
        case Between:
            // Far enough from this change and from the next, near 2.6 times as far out, for the
            // margin to touch neither.
            from = 1.3 * change, to = 1.7 * change;
            break;
        case RationalRows:
            ASSERT_EQ(change, 5000.0) << "a rational divergence's pair never changes";
            from = 300.0, to = 600.0;
            break;
        }
        const AnnulusTruth truth = TruthAcross(pattern, std::sqrt(from), std::sqrt(to));
        EXPECT_EQ(truth.constant, c.constant);
        EXPECT_EQ(truth.nearBranch, c.nearBranch);
        EXPECT_EQ(truth.Scored(), c.constant && !c.nearBranch);

        // The same judgement from the listed lattice at every whole node.
        bool constant = true;
        bool near = false;
        std::vector<ParastichyPair> admissible;
        // The annulus is represented by the geometric mean of its end nodes, about 424 for 300 to
        // 600, and every other node is compared with the pair found there.
        const ParastichyPair middle = ListedTruthAt(pattern, std::sqrt(from * to)).pair;
        // Widened by the margin at both ends and rounded outwards. Nodes beyond the annulus proper
        // can make it near a branch but not make its pair inconstant, which is why the test for
        // constancy checks the range again.
        for (int t = static_cast<int>(std::floor(from * (1.0 - BRANCH_MARGIN)));
             t <= static_cast<int>(std::ceil(to * (1.0 + BRANCH_MARGIN))); ++t) {
            const ListedTruth listed = ListedTruthAt(pattern, t);
            if (t >= from && t <= to && listed.pair != middle)
                constant = false;
            if (listed.pair != middle || listed.thirdLength < (1.0 + BRANCH_MARGIN) * listed.second)
                near = true;
            // Holds one entry per node, duplicates included, since it is only searched. The check
            // below goes one way: each pair listed here must be admissible, while the truth may
            // admit others.
            admissible.push_back(listed.pair);
        }
        EXPECT_EQ(truth.truth.pair, middle);
        EXPECT_EQ(truth.constant, constant);
        EXPECT_EQ(truth.nearBranch, near);
        for (const ParastichyPair& p : admissible)
            EXPECT_NE(std::find(truth.admissible.begin(), truth.admissible.end(), p), truth.admissible.end());
        if (c.where == RationalRows) {
            // Both pairs the rows' crossing families make, and nothing else.
            EXPECT_EQ(truth.admissible.size(), 2u);
            EXPECT_NE(std::find(truth.admissible.begin(), truth.admissible.end(), truth.truth.beyond),
                      truth.admissible.end());
        }
    }
}

TEST(DegradedSpirals, TrueDivergenceIsTheNodesDivergenceFoldedByTheJugacy)
{
    for (const int jugacy : {1, 2, 3}) {
        for (const double d : {0.05, GOLDEN_DIVERGENCE / 2.0, GOLDEN_DIVERGENCE, 0.4, 0.7}) {
            SCOPED_TRACE(testing::Message() << "jugacy " << jugacy << ", d " << d);
            // Folding takes away whole steps of 1 / jugacy and then mirrors into the lower half.
            // With jugacy 2, 0.7 becomes 0.2, and 0.4 becomes 0.5 - 0.4 = 0.1.
            const double truth = TrueDivergence({"", d, jugacy});
            EXPECT_GE(truth, 0.0);
            EXPECT_LE(truth, 0.5 / jugacy);
            // A node's points are alike, and a mirror image is the same head.
            EXPECT_NEAR(TrueDivergence({"", d + 1.0 / jugacy, jugacy}), truth, 1e-12);
            EXPECT_NEAR(TrueDivergence({"", 1.0 - d, jugacy}), truth, 1e-12);
            // And it is one of the divergences the points show.
            const double k = (d - truth) * jugacy;
            // Undoes the fold: d must differ from the truth, or from its mirror image, by a
            // multiple of 1 / jugacy. For d = 0.4, jugacy 2 and truth 0.1, k is 0.6 but l is 1,
            // which is enough.
            const double l = (d + truth) * jugacy;
            EXPECT_TRUE(std::fabs(k - std::round(k)) < 1e-9 || std::fabs(l - std::round(l)) < 1e-9);
        }
    }
}

TEST(DegradedSpirals, DegradationsAreReproducibleAndDoWhatTheySay)
{
    struct Case
    {
        const char* name;
        Degradation degradation;
    };
    const Case cases[] = {{"none", {}},
                          {"jitter", {0.1, 0.0, 0.0}},
                          {"missing", {0.0, 0.05, 0.0}},
                          {"extra", {0.0, 0.0, 0.02}},
                          {"all", {0.05, 0.025, 0.01}}};
    const std::vector<PlanePoint> perfect = PerfectSpiral({"golden", GOLDEN_DIVERGENCE, 1}, 1000);
    const std::vector<double> nearest = NearestDistances(perfect);
    // The radius of the outermost of the 1000 nodes, which the strays may not pass.
    const double reach = std::sqrt(1000.0);
    const auto same = [](const std::vector<PlanePoint>& a, const std::vector<PlanePoint>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [](PlanePoint p, PlanePoint q) { return p.x == q.x && p.y == q.y; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Degradation& g = c.degradation;
        const std::vector<PlanePoint> points = Degraded(perfect, g, 7);
        EXPECT_TRUE(same(points, Degraded(perfect, g, 7)));
        // Another seed must give other points, except where there is nothing to degrade and the
        // seed has no effect.
        EXPECT_EQ(same(points, Degraded(perfect, g, 8)), g.None());

        // The counts are fixed shares rather than chances per point, so the size can be checked
        // exactly: "all" loses 25 and gains 10, leaving 985.
        const std::size_t lost = static_cast<std::size_t>(std::lround(g.missing * 1000.0));
        const std::size_t strays = static_cast<std::size_t>(std::lround(g.extra * 1000.0));
        ASSERT_EQ(points.size(), perfect.size() - lost + strays);
        // With none missing, position i still belongs to perfect point i, as strays come after the
        // kept points. The move is bounded by a share of that point's own nearest distance. Where
        // jitter is 0 as well, this demands that the points haven't moved at all.
        if (g.missing == 0.0) {
            double largest = 0.0;
            for (std::size_t i = 0; i < perfect.size(); ++i) {
                const double moved = std::hypot(points[i].x - perfect[i].x, points[i].y - perfect[i].y);
                EXPECT_LE(moved, g.jitter * nearest[i] * (1.0 + 1e-12));
                largest = std::max(largest, moved / nearest[i]);
            }
            // Over a thousand draws the moves reach near the full share.
            EXPECT_GE(largest, 0.9 * g.jitter);
        } else if (g.jitter == 0.0) {
            // The kept points are perfect ones, in their order.
            std::size_t at = 0;
            for (std::size_t i = 0; i < perfect.size() - lost; ++i) {
                // Walks forward only, so a point out of order finds no match. Once at reaches the
                // end it stays there, and all later points fail too.
                while (at < perfect.size() && !(perfect[at].x == points[i].x && perfect[at].y == points[i].y))
                    ++at;
                EXPECT_LT(at, perfect.size()) << "point " << i << " is no perfect point left in order";
            }
        }
        int quadrants[4] = {0, 0, 0, 0};
        for (std::size_t i = points.size() - strays; i < points.size(); ++i) {
            EXPECT_LE(std::hypot(points[i].x, points[i].y), reach * (1.0 + 1e-12));
            // One bit for the sign of x and one for y give each quadrant its own counter, 0 to 3.
            ++quadrants[(points[i].x >= 0.0 ? 1 : 0) + (points[i].y >= 0.0 ? 2 : 0)];
        }
        // Ten strays spread evenly at random would leave some quadrant empty about one time in
        // five, so the 10 of "all" are too few for this check and only the 20 of "extra" get it.
        if (strays >= 20) {
            for (const int q : quadrants)
                EXPECT_GT(q, 0) << "the strays should cover the disc";
        }
    }
}

// An analysis made up from the truth itself, annulus by annulus, so that
// every change to it has a known effect on the score.
PointsAnalysis AnalysisOfTheTruth(const SpiralPattern& pattern, std::vector<AnnulusTruth>& truths)
{
    const std::vector<PlanePoint> points = PerfectSpiral(pattern, ACCURACY_POINTS);
    std::vector<double> distance;
    for (const PlanePoint& p : points)
        distance.push_back(std::hypot(p.x, p.y));
    // The annuli are cut by rank of distance, equal numbers of points in each, so the distances
    // must be in order before they are sliced.
    std::sort(distance.begin(), distance.end());
    PointsAnalysis analysis;
    truths.clear();
    const int per = ACCURACY_POINTS / ACCURACY_ANNULI;
    for (int g = 0; g < ACCURACY_ANNULI; ++g) {
        PointsAnnulus ring;
        ring.fromDistance = distance[g * per];
        ring.toDistance = distance[(g + 1) * per - 1];
        truths.push_back(TruthAcross(pattern, ring.fromDistance, ring.toDistance));
        // Both are set because they are scored apart: pair is what the analysis reports, candidate
        // is its guess, which the confidence goes with. The tests change one without the other.
        ring.pair = ring.candidate = truths.back().truth.pair;
        // High enough for the last calibration bucket, so that every right guess of the unaltered
        // analysis is counted there.
        ring.confidence = 0.95;
        ring.jugacy = pattern.jugacy;
        analysis.annuli.push_back(ring);
    }
    analysis.fitted = true;
    analysis.divergence = TrueDivergence(pattern);
    return analysis;
}

TEST(PointsAccuracy, ScoreCountsWhatTheAnalysisGotRightAndWrong)
{
    enum Change {
        Nothing,
        WrongPair,
        NoPair,
        DoubledPair,
        WrongJugacy,
        FarPairUnscored,
        NearPairUnscored,
        DivergenceOff,
        NoDivergence,
        LowConfidence
    };
    struct Case
    {
        const char* pattern;
        Change change;
        // What the change takes from, or adds to, the score of the truth.
        int reported;
        int right;
        // Count of pairs whose common divisor isn't the pattern's jugacy. It doesn't look at the
        // jugacy the ring claims, or WrongJugacy would count here as well.
        int gcd;
        int jugacy;
        int off;
        bool divergence;
        double error;
        // Change in right guesses in the most confident bucket. It stays 0 for NoPair and
        // DoubledPair, which leave the candidate as it was.
        int confidentRight;
    };
    const Case cases[] = {
        {"golden", Nothing, 0, 0, 0, 0, 0, true, 0.0, 0},
        {"golden", WrongPair, 0, -1, 0, 0, 0, true, 0.0, -1},
        {"golden", NoPair, -1, -1, 0, 0, 0, true, 0.0, 0},
        {"golden", DoubledPair, 0, -1, 1, 1, 0, true, 0.0, 0},
        {"golden", WrongJugacy, 0, 0, 0, 1, 0, true, 0.0, 0},
        {"golden", FarPairUnscored, 0, 0, 0, 0, 1, true, 0.0, 0},
        {"golden", NearPairUnscored, 0, 0, 0, 0, 0, true, 0.0, 0},
        {"golden", DivergenceOff, 0, 0, 0, 0, 0, true, 0.25, 0},
        {"golden", NoDivergence, 0, 0, 0, 0, 0, false, 0.0, 0},
        {"golden", LowConfidence, 0, 0, 0, 0, 0, true, 0.0, -1},
        {"bijugate", Nothing, 0, 0, 0, 0, 0, true, 0.0, 0},
        {"bijugate", DoubledPair, 0, -1, 1, 1, 0, true, 0.0, 0},
        {"bijugate", DivergenceOff, 0, 0, 0, 0, 0, true, 0.25, 0},
        {"2/5", Nothing, 0, 0, 0, 0, 0, true, 0.0, 0},
        {"2/5", FarPairUnscored, 0, 0, 0, 0, 1, true, 0.0, 0},
        {"2/5", NearPairUnscored, 0, 0, 0, 0, 0, true, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << ", change " << c.change);
        const SpiralPattern pattern = PatternNamed(c.pattern);
        std::vector<AnnulusTruth> truths;
        PointsAnalysis analysis = AnalysisOfTheTruth(pattern, truths);
        const RunScore base = ScoreAnalysis(analysis, pattern);
        int scored = 0;
        for (const AnnulusTruth& t : truths)
            scored += t.Scored() ? 1 : 0;
        EXPECT_EQ(base.annuli, ACCURACY_ANNULI);
        EXPECT_EQ(base.scored, scored);
        EXPECT_EQ(base.reported, scored);
        EXPECT_EQ(base.right, scored);
        EXPECT_EQ(base.gcdViolations, 0);
        EXPECT_EQ(base.jugacyMismatches, 0);
        EXPECT_EQ(base.offTruth, 0);
        EXPECT_NEAR(base.divergenceError, 0.0, 1e-12);

        const auto isScored = [&truths](int g) { return truths[g].Scored(); };
        // Finds the first annulus of the kind the change needs, scored or unscored. truths and
        // analysis.annuli share their indexing.
        int g = 0;
        const bool onScored = c.change != FarPairUnscored && c.change != NearPairUnscored;
        while (g < ACCURACY_ANNULI && isScored(g) != onScored)
            ++g;
        if (c.change != Nothing && c.change != DivergenceOff && c.change != NoDivergence) {
            // Has to be fatal: past the end, the changes below would read truths out of range and
            // alter annulus 0 instead of the one meant.
            ASSERT_LT(g, ACCURACY_ANNULI) << "no annulus to change";
        }
        // The fallback to 0 only keeps the reference valid for changes that don't touch a ring, as
        // when a pattern has no scored annulus.
        PointsAnnulus& ring = analysis.annuli[g < ACCURACY_ANNULI ? g : 0];
        const ParastichyPair truth = ring.pair;
        switch (c.change) {
        case Nothing:
            break;
        case WrongPair:
            ring.pair = ring.candidate = truths[g].truth.beyond;
            break;
        case NoPair:
            ring.pair = {};
            ring.jugacy = 0;
            break;
        case DoubledPair:
            ring.pair = {2 * truth.m, 2 * truth.n};
            ring.jugacy = 2 * pattern.jugacy;
            break;
        case WrongJugacy:
            ring.jugacy = pattern.jugacy + 1;
            break;
        case FarPairUnscored:
            // Keeps the common divisor, so that nothing but offTruth moves: 13, 21 becomes 21, 55,
            // still without a common factor, yet far from what the lattice shows.
            ring.pair = {truth.n, truth.m + 2 * truth.n};
            break;
        case NearPairUnscored:
            ring.pair =
                truths[g].admissible.back() == truth ? truths[g].admissible.front() : truths[g].admissible.back();
            break;
        case DivergenceOff:
            // The divergence is held in turns and its error is scored in degrees, so this comes
            // out as 0.25.
            analysis.divergence += 0.25 / 360.0;
            break;
        case NoDivergence:
            analysis.fitted = false;
            break;
        case LowConfidence:
            // Moves a right guess out of the last bucket, which starts at 0.9, without making it
            // wrong.
            ring.confidence = 0.6;
            break;
        }
        const RunScore score = ScoreAnalysis(analysis, pattern);
        EXPECT_EQ(score.scored, base.scored);
        EXPECT_EQ(score.reported, base.reported + c.reported);
        EXPECT_EQ(score.right, base.right + c.right);
        EXPECT_EQ(score.gcdViolations, c.gcd);
        EXPECT_EQ(score.jugacyMismatches, c.jugacy);
        EXPECT_EQ(score.offTruth, c.off);
        EXPECT_EQ(score.divergenceReported, c.divergence);
        if (c.divergence) {
            EXPECT_NEAR(score.divergenceError, c.error, 1e-9);
        }

        ConfidenceCalibration calibration;
        calibration.Add(score);
        EXPECT_EQ(calibration.buckets.back().right, base.right + c.confidentRight);
        int guesses = 0;
        for (const ConfidenceBucket& bucket : calibration.buckets)
            guesses += bucket.guesses;
        // Each scored annulus yields one guess whatever was changed, even when its pair has been
        // withdrawn.
        EXPECT_EQ(guesses, base.scored);
    }
}

TEST(PointsAccuracy, ConfidenceBucketsMeetWithoutGapsAndHoldOne)
{
    const double confidences[] = {0.0, 0.49, 0.5, 0.69, 0.7, 0.89, 0.9, 1.0};
    // A bucket includes its lower bound and not its upper, so 0.5 belongs to the second and 0.49
    // to the first. The last also takes in 1.0.
    const int bucketOf[] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (std::size_t i = 0; i < std::size(confidences); ++i) {
        SCOPED_TRACE(confidences[i]);
        RunScore score;
        score.guesses.push_back({confidences[i], true});
        ConfidenceCalibration calibration;
        calibration.Add(score);
        // Goes through all buckets, so a guess counted twice shows up as well as one that is lost.
        for (int b = 0; b < static_cast<int>(calibration.buckets.size()); ++b)
            EXPECT_EQ(calibration.buckets[b].guesses, b == bucketOf[i] ? 1 : 0);
    }
}

// The targets, on two seeds per degraded case (the bench runs ten), which
// keeps the sanitized build's run near a minute.
void ExpectTargetMet(AccuracyTarget target)
{
    constexpr int SEEDS = 2;
    AccuracyTally total;
    std::string table = AccuracyHeader() + "\n";
    for (const AccuracyCase& c : AccuracyCases()) {
        if (c.target != target)
            continue;
        AccuracyTally row;
        // SeedsFor settles how many runs a case gets from the number asked for. Seeds start at 1
        // and are the same on every run, so a missed target can be reproduced.
        for (int s = 0; s < SeedsFor(c, SEEDS); ++s)
            row.Add(RunAccuracyCase(c, static_cast<std::uint64_t>(s + 1)));
        total.Add(row);
        table += AccuracyRow(AccuracyTargetName(target), c.condition, c.pattern.name, row) + "\n";
    }
    table += AccuracyRow(AccuracyTargetName(target), "all", "all", total) + "\n";
    // Judged on the pooled total, not row by row, so a weak case can be made up for by others. The
    // table in the failure message shows which case lags.
    const std::vector<std::string> failures = TargetFailures(target, total);
    std::string why;
    for (const std::string& f : failures)
        why += "  " + f + "\n";
    EXPECT_TRUE(failures.empty()) << AccuracyTargetName(target) << " target missed:\n" << why << table;
}

TEST(PointsAccuracy, MildDegradationsAreReadAndReadRight)
{
    ExpectTargetMet(AccuracyTarget::Mild);
}

TEST(PointsAccuracy, HardDegradationsAreReadRightOrNotAtAll)
{
    ExpectTargetMet(AccuracyTarget::Hard);
}

} // namespace
