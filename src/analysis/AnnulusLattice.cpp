#include "analysis/AnnulusLattice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <queue>
#include <tuple>

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Points on each side whose shortest edges the running median of the
// spacing takes.
constexpr int SPACING_WINDOW = 10;
// Edges longer than this many spacings are chords across holes or the
// hull, never one lattice step.
constexpr double LONGEST_STEP = 2.5;
// Candidate directions tried as modes of the band's edges, at most, among
// a sample of at most this many edges.
constexpr int MODE_CANDIDATES = 100;
constexpr std::size_t MODE_SAMPLE = 1500;
// Radius, in spacings, within which edges count towards a mode.
constexpr double MODE_RADIUS = 0.25;
// A mode must hold at least this share of the band's edges.
constexpr double MODE_SHARE = 0.05;
// An edge is a lattice step when it lies within this share of |a| of one.
constexpr double STEP_TOLERANCE = 0.4;
// Rings of lattice steps tried around the centre, at spread turns and
// heights; they must agree.
constexpr int LOOPS = 8;
// How strongly a ring is held to its own height (per spacing of departure),
// and how far (in spacings) it may stray, which keeps the search to a band.
constexpr double LOOP_HOLD = 1.0;
constexpr double LOOP_BAND = 4.0;
// The counts read from a ring may differ from those the lattice's shape
// gives by this share (the shape drifts across an annulus of a Vogel-like
// set) before they are doubted.
constexpr double SHAPE_TOLERANCE = 0.2;
// Below this share of points with three trusted edges the points hold no
// lattice at all.
constexpr double SPIRAL_COVERAGE = 0.5;
// The share of the smallest few steps' turn by which a ring's steps may
// miss one full turn. The turns are distorted slightly by an estimated
// centre that is off; a wrong count misses by at least a whole step.
constexpr double CLOSING = 0.25;
// A step runs along a radius when it turns by less than rounding (or its
// own uncertainty) and rises this many times more than it turns.
constexpr double RADIAL = 1e-12;
constexpr double RADIAL_SLOPE = 0.1;
// A J-fold symmetry is shown when this share of the annulus' points has a
// partner within STEP_TOLERANCE spacings a J-th of a turn away.
constexpr double SYMMETRY_SHARE = 0.6;

double Wrap(double turn)
{
    return turn - std::round(turn);
}

struct Vec
{
    double u = 0.0;
    double v = 0.0;
};

Vec operator+(Vec a, Vec b)
{
    return {a.u + b.u, a.v + b.v};
}
Vec operator-(Vec a, Vec b)
{
    return {a.u - b.u, a.v - b.v};
}
Vec operator*(double k, Vec a)
{
    return {k * a.u, k * a.v};
}
// Conformal steps in spacings are of order one: no hypot needed.
double Norm(Vec a)
{
    return std::sqrt(a.u * a.u + a.v * a.v);
}
double Cross(Vec a, Vec b)
{
    return a.u * b.v - a.v * b.u;
}
double Dot(Vec a, Vec b)
{
    return a.u * b.u + a.v * b.v;
}

// Lines have no sign: the representative points up (or along +u).
Vec Canonical(Vec a)
{
    if (a.v < 0.0 || (a.v == 0.0 && a.u < 0.0))
        return {-a.u, -a.v};
    return a;
}

// Gauss (Lagrange) reduction: the two shortest independent vectors of the
// lattice a and b span.
void Reduce(Vec& a, Vec& b)
{
    for (int guard = 0; guard < 64; ++guard) {
        if (Norm(b) < Norm(a))
            std::swap(a, b);
        const double aa = Dot(a, a);
        if (!(aa > 0.0))
            return;
        const double mu = std::round(Dot(a, b) / aa);
        if (mu == 0.0)
            break;
        b = b - mu * a;
    }
    if (Norm(b) < Norm(a))
        std::swap(a, b);
}

// The steps an edge can be: one of +-a, +-b, +-(a + b), +-(a - b) (up to one
// of each), or up to two of each, which also spans the hole a missing
// point leaves, without which a thin annulus falls apart at every gap.
constexpr int UNIT_STEPS = 1;
constexpr int LONG_STEPS = 2;

signed char Code(int alpha, int beta)
{
    return static_cast<signed char>((alpha + 2) * 5 + beta + 2);
}
signed char Negated(signed char code)
{
    if (code == NO_STEP)
        return NO_STEP;
    const auto [alpha, beta] = DecodeStep(code);
    return Code(-alpha, -beta);
}

// The step of the edge in neighbour slot `slot` of point `owner`, directed
// from that point; `steps` is indexed like ConformalSet::edges.
signed char DirectedStep(const ConformalSet& set, const std::vector<signed char>& steps, int owner, int slot)
{
    const int e = set.slotEdge[slot];
    if (e < 0)
        return NO_STEP;
    return set.edges[e].first == owner ? steps[e] : Negated(steps[e]);
}

// The step nearest x with at most `most` of a and of b, and its distance.
// For a reduced basis a point within 0.47 |a| of a lattice point lies in a
// cell of the lattice with that point at a corner, so the four corners of
// x's cell are all that need trying for the tolerances used here.
std::pair<signed char, double> NearestStep(Vec x, Vec a, Vec b, int most = UNIT_STEPS)
{
    const double det = Cross(a, b);
    if (!(std::fabs(det) > 0.0))
        return {NO_STEP, HUGE_VAL};
    const double s = Cross(x, b) / det;
    const double t = Cross(a, x) / det;
    signed char best = NO_STEP;
    double bestDistance2 = HUGE_VAL;
    for (const double alphaReal : {std::floor(s), std::floor(s) + 1.0}) {
        for (const double betaReal : {std::floor(t), std::floor(t) + 1.0}) {
            if (std::fabs(alphaReal) > most || std::fabs(betaReal) > most || (alphaReal == 0.0 && betaReal == 0.0))
                continue;
            const Vec d = x - (alphaReal * a + betaReal * b);
            const double distance2 = Dot(d, d);
            if (distance2 < bestDistance2) {
                bestDistance2 = distance2;
                best = Code(static_cast<int>(alphaReal), static_cast<int>(betaReal));
            }
        }
    }
    return {best, std::sqrt(bestDistance2)};
}

double Median(std::vector<double>& values)
{
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half), values.end());
    return values[half];
}

// The edge from i to j in conformal coordinates, in spacings.
Vec Step(const ConformalSet& set, int i, int j)
{
    const double s = 0.5 * (set.spacing[i] + set.spacing[j]);
    return {Wrap(set.turn[j] - set.turn[i]) / s, (set.height[j] - set.height[i]) / s};
}

// Fits a basis to the edge vectors `vectors` (canonical, in spacings): the
// densest directions are the lattice's steps, and the pair of them whose
// lattice explains the most edges as single steps is its basis.
bool FitBasis(const std::vector<Vec>& vectors, Vec& a, Vec& b)
{
    if (vectors.size() < 6)
        return false;
    // The modes are found among an even sample of the edges: a few thousand
    // show the lattice's directions as well as all of a large set's.
    std::vector<Vec> sample;
    const std::size_t every = std::max<std::size_t>(1, vectors.size() / MODE_SAMPLE);
    for (std::size_t k = 0; k < vectors.size(); k += every)
        sample.push_back(vectors[k]);
    std::vector<char> taken(sample.size(), 0);
    std::vector<Vec> modes;
    constexpr double RADIUS2 = MODE_RADIUS * MODE_RADIUS;
    const auto near = [](Vec x, Vec c) {
        const Vec d = x - c;
        const Vec s = x + c;
        return Dot(d, d) <= RADIUS2 || Dot(s, s) <= RADIUS2;
    };
    const std::size_t stride = std::max<std::size_t>(1, sample.size() / MODE_CANDIDATES);
    const double least = std::max(4.0, MODE_SHARE * static_cast<double>(sample.size()));
    for (int mode = 0; mode < 4; ++mode) {
        int bestCount = 0;
        std::size_t best = 0;
        for (std::size_t c = 0; c < sample.size(); c += stride) {
            if (taken[c])
                continue;
            int count = 0;
            for (std::size_t k = 0; k < sample.size(); ++k)
                count += !taken[k] && near(sample[k], sample[c]) ? 1 : 0;
            if (count > bestCount) {
                bestCount = count;
                best = c;
            }
        }
        if (bestCount < least)
            break;
        std::vector<double> us;
        std::vector<double> vs;
        const Vec centre = sample[best];
        for (std::size_t k = 0; k < sample.size(); ++k) {
            if (taken[k] || !near(sample[k], centre))
                continue;
            taken[k] = 1;
            const Vec d = sample[k] - centre;
            const Vec x = Dot(d, d) <= RADIUS2 ? sample[k] : -1.0 * sample[k];
            us.push_back(x.u);
            vs.push_back(x.v);
        }
        modes.push_back({Median(us), Median(vs)});
    }

    const auto score = [&vectors](Vec p, Vec q) {
        int count = 0;
        const double tolerance = STEP_TOLERANCE * std::min(Norm(p), Norm(q));
        for (const Vec& x : vectors)
            count += NearestStep(x, p, q).second <= tolerance ? 1 : 0;
        return count;
    };
    int bestScore = 0;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        for (std::size_t j = i + 1; j < modes.size(); ++j) {
            Vec p = modes[i];
            Vec q = modes[j];
            if (!(std::fabs(Cross(p, q)) > 0.25 * Norm(p) * Norm(q)))
                continue;
            Reduce(p, q);
            const int s = score(p, q);
            if (s > bestScore) {
                bestScore = s;
                a = p;
                b = q;
            }
        }
    }
    if (bestScore < 6)
        return false;

    // Least squares over every edge the basis explains, until the edges it
    // explains no longer change: the modes' medians are robust but coarse,
    // and depend on which candidates were tried.
    std::vector<char> explained(vectors.size(), 0);
    for (int round = 0; round < 16; ++round) {
        double saa = 0.0, sab = 0.0, sbb = 0.0;
        Vec xa;
        Vec xb;
        bool changed = false;
        const double tolerance = STEP_TOLERANCE * std::min(Norm(a), Norm(b));
        for (std::size_t k = 0; k < vectors.size(); ++k) {
            char now = 0;
            for (const Vec& x : {vectors[k], -1.0 * vectors[k]}) {
                const auto [code, distance] = NearestStep(x, a, b);
                if (!(distance <= tolerance))
                    continue;
                now = 1;
                const auto [alpha, beta] = DecodeStep(code);
                saa += alpha * alpha;
                sab += alpha * beta;
                sbb += beta * beta;
                xa = xa + static_cast<double>(alpha) * x;
                xb = xb + static_cast<double>(beta) * x;
            }
            changed = changed || now != explained[k];
            explained[k] = now;
        }
        if (!changed && round > 0)
            break;
        const double det = saa * sbb - sab * sab;
        if (!(det > 0.0))
            break;
        Vec na = (1.0 / det) * (sbb * xa - sab * xb);
        Vec nb = (1.0 / det) * (saa * xb - sab * xa);
        if (!(std::fabs(Cross(na, nb)) > 0.0))
            break;
        Reduce(na, nb);
        a = na;
        b = nb;
    }
    a = Canonical(a);
    b = Canonical(b);
    return true;
}

// The turns of one step along a and along b, fitted to the places of the
// annulus' points: cut open along one radius, the annulus is a strip in
// which every point has whole lattice coordinates (i, j), found by walking
// the trusted steps, and its turn is t0 + i tA + j tB. The baselines span
// the whole circle, so the fit pins the turns down far more tightly than
// single steps could.
void FitTurns(const ConformalSet& set, const DelaunayGraph& graph, const std::vector<int>& members,
              const std::vector<int>& local, AnnulusLattice& lattice)
{
    const int size = static_cast<int>(members.size());
    const double cut = set.turn[members[size / 4]] + 0.5;
    const auto across = [&set, cut](int i) {
        const double u = set.turn[i] - cut;
        return u - std::floor(u);
    };
    std::vector<int> component(static_cast<std::size_t>(size), -1);
    std::vector<int> ci(static_cast<std::size_t>(size), 0);
    std::vector<int> cj(static_cast<std::size_t>(size), 0);
    std::vector<int> queue;
    int bestComponent = -1;
    int bestSize = 0;
    for (int root = 0; root < size; ++root) {
        if (component[root] >= 0)
            continue;
        queue.assign(1, root);
        component[root] = root;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int k = queue[head];
            const int i = members[k];
            for (int s = graph.first[i]; s < graph.first[i + 1]; ++s) {
                const int e = set.slotEdge[s];
                const int j = graph.neighbours[s];
                if (e < 0 || lattice.step[e] == NO_STEP || local[j] < 0 || component[local[j]] >= 0)
                    continue;
                const double to = across(i) + Wrap(set.turn[j] - set.turn[i]);
                if (to < 0.0 || to >= 1.0)
                    continue;
                const auto [alpha, beta] = DecodeStep(DirectedStep(set, lattice.step, i, s));
                component[local[j]] = root;
                ci[local[j]] = ci[k] + alpha;
                cj[local[j]] = cj[k] + beta;
                queue.push_back(local[j]);
            }
        }
        if (static_cast<int>(queue.size()) > bestSize) {
            bestSize = static_cast<int>(queue.size());
            bestComponent = root;
        }
    }
    if (bestSize < 6)
        return;
    // Least squares for t0, tA, tB and the centre's error: a centre off by
    // (dx, dy) turns a point at distance r and angle theta by (dx sin theta
    // - dy cos theta) / r, which would otherwise bend the strip's turns and
    // bias tA and tB. A misread step that sends part of the strip astray
    // shows as points far off the fit, which a second pass leaves out.
    constexpr int PARAMETERS = 5;
    std::vector<char> kept(static_cast<std::size_t>(size), 0);
    for (int k = 0; k < size; ++k)
        kept[k] = component[k] == bestComponent;
    // Distances relative to the annulus' middle keep the normal equations
    // well conditioned in sets that span many orders of magnitude.
    const double middle = set.height[members[size / 2]];
    const auto regressors = [&](int k, double* x) {
        const int i = members[k];
        const double theta = TWO_PI * set.turn[i];
        const double r = std::exp(TWO_PI * (set.height[i] - middle));
        x[0] = 1.0;
        x[1] = ci[k];
        x[2] = cj[k];
        x[3] = std::sin(theta) / r;
        x[4] = -std::cos(theta) / r;
    };
    for (int pass = 0; pass < 2; ++pass) {
        double s[PARAMETERS][2 * PARAMETERS] = {};
        double r[PARAMETERS] = {};
        int n = 0;
        double x[PARAMETERS];
        for (int k = 0; k < size; ++k) {
            if (!kept[k])
                continue;
            regressors(k, x);
            const double u = across(members[k]);
            for (int a = 0; a < PARAMETERS; ++a) {
                r[a] += x[a] * u;
                for (int b = 0; b < PARAMETERS; ++b)
                    s[a][b] += x[a] * x[b];
            }
            ++n;
        }
        if (n < 2 * PARAMETERS)
            return;
        // The inverse of the normal matrix, by Gauss-Jordan elimination with
        // partial pivoting.
        for (int a = 0; a < PARAMETERS; ++a)
            s[a][PARAMETERS + a] = 1.0;
        for (int c = 0; c < PARAMETERS; ++c) {
            int pivot = c;
            for (int a = c + 1; a < PARAMETERS; ++a) {
                if (std::fabs(s[a][c]) > std::fabs(s[pivot][c]))
                    pivot = a;
            }
            if (!(std::fabs(s[pivot][c]) > 0.0))
                return;
            for (int b = 0; b < 2 * PARAMETERS; ++b)
                std::swap(s[c][b], s[pivot][b]);
            const double diagonal = s[c][c];
            for (int b = 0; b < 2 * PARAMETERS; ++b)
                s[c][b] /= diagonal;
            for (int a = 0; a < PARAMETERS; ++a) {
                if (a == c)
                    continue;
                const double factor = s[a][c];
                for (int b = 0; b < 2 * PARAMETERS; ++b)
                    s[a][b] -= factor * s[c][b];
            }
        }
        const auto inv = [&s](int a, int b) { return s[a][PARAMETERS + b]; };
        double beta[PARAMETERS] = {};
        for (int a = 0; a < PARAMETERS; ++a)
            for (int b = 0; b < PARAMETERS; ++b)
                beta[a] += inv(a, b) * r[b];
        double squares = 0.0;
        std::vector<double> residual(static_cast<std::size_t>(size), 0.0);
        for (int k = 0; k < size; ++k) {
            if (!kept[k])
                continue;
            regressors(k, x);
            double fitted = 0.0;
            for (int a = 0; a < PARAMETERS; ++a)
                fitted += beta[a] * x[a];
            residual[k] = across(members[k]) - fitted;
            squares += residual[k] * residual[k];
        }
        const double variance = squares / (n - PARAMETERS);
        lattice.turnA = beta[1];
        lattice.turnB = beta[2];
        lattice.varA = variance * inv(1, 1);
        lattice.varB = variance * inv(2, 2);
        lattice.covAB = variance * inv(1, 2);
        lattice.fitted = n;
        // The centre's error, back in the plane's units.
        const double scale = TWO_PI * std::exp(TWO_PI * middle);
        lattice.centreError[0] = beta[3] * scale;
        lattice.centreError[1] = beta[4] * scale;
        const double limit = 0.3 * std::min({std::fabs(beta[1]), std::fabs(beta[2]), std::fabs(beta[1] + beta[2]),
                                             std::fabs(beta[1] - beta[2])});
        for (int k = 0; k < size; ++k) {
            if (kept[k] && !(std::fabs(residual[k]) <= limit))
                kept[k] = 0;
        }
    }
}

} // namespace

std::pair<int, int> DecodeStep(signed char step)
{
    return {step / 5 - 2, step % 5 - 2};
}

ConformalSet MakeConformalSet(const std::vector<PlanePoint>& points, const DelaunayGraph& graph, PlanePoint centre,
                              const std::vector<int>& byDistance)
{
    ConformalSet set;
    const int count = static_cast<int>(points.size());
    set.turn.resize(points.size());
    set.height.resize(points.size());
    set.usable.resize(points.size());
    for (int i = 0; i < count; ++i) {
        const double dx = points[i].x - centre.x;
        const double dy = points[i].y - centre.y;
        const double distance = std::hypot(dx, dy);
        set.usable[i] = distance > 0.0 && std::isfinite(distance);
        set.turn[i] = std::atan2(dy, dx) / TWO_PI;
        set.height[i] = std::log(distance) / TWO_PI; // -inf on the centre, first in distance order
    }

    set.slotEdge.assign(graph.neighbours.size(), -1);
    for (int i = 0; i < count; ++i) {
        for (int k = graph.first[i]; k < graph.first[i + 1]; ++k) {
            const int j = graph.neighbours[k];
            if (i < j) {
                set.slotEdge[k] = static_cast<int>(set.edges.size());
                set.edges.emplace_back(i, j);
            }
        }
    }
    for (int i = 0; i < count; ++i) {
        for (int k = graph.first[i]; k < graph.first[i + 1]; ++k) {
            const int j = graph.neighbours[k];
            if (j >= i)
                continue;
            for (int l = graph.first[j]; l < graph.first[j + 1]; ++l) {
                if (graph.neighbours[l] == i) {
                    set.slotEdge[k] = set.slotEdge[l];
                    break;
                }
            }
        }
    }

    std::vector<double> shortest(points.size(), HUGE_VAL);
    for (const auto& [i, j] : set.edges) {
        if (!set.usable[i] || !set.usable[j])
            continue;
        const double du = Wrap(set.turn[j] - set.turn[i]);
        const double dv = set.height[j] - set.height[i];
        const double length = std::sqrt(du * du + dv * dv); // both well within range: no hypot needed
        if (length > 0.0) {
            shortest[i] = std::min(shortest[i], length);
            shortest[j] = std::min(shortest[j], length);
        }
    }
    set.spacing.assign(points.size(), 0.0);
    std::vector<double> window;
    const int n = static_cast<int>(byDistance.size());
    for (int r = 0; r < n; ++r) {
        window.clear();
        for (int k = std::max(0, r - SPACING_WINDOW); k <= std::min(n - 1, r + SPACING_WINDOW); ++k) {
            const double s = shortest[byDistance[k]];
            if (std::isfinite(s))
                window.push_back(s);
        }
        const int i = byDistance[r];
        if (window.empty())
            set.usable[i] = 0;
        else
            set.spacing[i] = Median(window);
    }
    return set;
}

AnnulusLattice ReadAnnulusLattice(const std::vector<PlanePoint>& points, const ConformalSet& set,
                                  const DelaunayGraph& graph, const std::vector<int>& members, PlanePoint centre)
{
    AnnulusLattice lattice;
    lattice.step.assign(set.edges.size(), NO_STEP);
    const int size = static_cast<int>(members.size());
    if (size < 6) {
        lattice.doubt = "too few points in the annulus";
        return lattice;
    }

    // The band: the annulus' middle half, where its pair is read. Its edges
    // in spacings, each once.
    const int from = size >= 48 ? size / 4 : 0;
    const int to = size >= 48 ? size - size / 4 : size;
    std::vector<char> inBand(points.size(), 0);
    for (int k = from; k < to; ++k)
        inBand[members[k]] = 1;
    std::vector<Vec> vectors;
    std::vector<double> bandSpacing;
    for (int k = from; k < to; ++k) {
        const int i = members[k];
        if (!set.usable[i])
            continue;
        bandSpacing.push_back(set.spacing[i]);
        for (int s = graph.first[i]; s < graph.first[i + 1]; ++s) {
            const int j = graph.neighbours[s];
            if (!set.usable[j] || (inBand[j] && j < i))
                continue;
            const Vec x = Step(set, i, j);
            if (Norm(x) < LONGEST_STEP)
                vectors.push_back(Canonical(x));
        }
    }
    // In an order of their own, so that neither the points' order nor the
    // triangulation's can change which modes are tried first.
    // Ordered by rise, then by the size of the turn, which a mirror image
    // keeps too.
    std::sort(vectors.begin(), vectors.end(), [](Vec x, Vec y) {
        return std::make_tuple(x.v, std::fabs(x.u), x.u) < std::make_tuple(y.v, std::fabs(y.u), y.u);
    });
    Vec a;
    Vec b;
    if (bandSpacing.empty() || !FitBasis(vectors, a, b)) {
        lattice.doubt = "no lattice in the annulus";
        return lattice;
    }
    lattice.found = true;
    lattice.a[0] = a.u;
    lattice.a[1] = a.v;
    lattice.b[0] = b.u;
    lattice.b[1] = b.v;

    // Every edge of the annulus that is one lattice step.
    const double tolerance = STEP_TOLERANCE * std::min(Norm(a), Norm(b));
    // Edges between the annulus' points and their neighbours: the
    // triangles on its rims need the edges just outside it.
    std::vector<char> near(points.size(), 0);
    for (const int i : members) {
        near[i] = 1;
        for (int s = graph.first[i]; s < graph.first[i + 1]; ++s)
            near[graph.neighbours[s]] = 1;
    }
    std::vector<signed char> label(set.edges.size(), NO_STEP);
    for (std::size_t e = 0; e < set.edges.size(); ++e) {
        const auto [i, j] = set.edges[e];
        if (!near[i] || !near[j] || !set.usable[i] || !set.usable[j])
            continue;
        const auto [code, distance] = NearestStep(Step(set, i, j), a, b, LONG_STEPS);
        if (distance <= tolerance)
            label[e] = code;
    }
    // A triangle's three steps must add up to nothing: one that does not
    // holds a misread edge, and none of its edges is trusted.
    std::vector<char> supported(set.edges.size(), 0);
    std::vector<char> contradicted(set.edges.size(), 0);
    for (const int i : members) {
        const int begin = graph.first[i];
        const int degree = graph.Degree(i);
        for (int k = 0; k < degree; ++k) {
            const int s1 = begin + k;
            const int s2 = begin + (k + 1) % degree;
            const int j = graph.neighbours[s1];
            const int l = graph.neighbours[s2];
            const PlanePoint p = points[i];
            if (!((points[j].x - p.x) * (points[l].y - p.y) - (points[j].y - p.y) * (points[l].x - p.x) > 0.0))
                continue;
            int back = -1;
            for (int t = graph.first[j]; t < graph.first[j + 1]; ++t) {
                if (graph.neighbours[t] == l) {
                    back = t;
                    break;
                }
            }
            if (back < 0)
                continue;
            const signed char c1 = DirectedStep(set, label, i, s1);
            const signed char c2 = DirectedStep(set, label, j, back);
            const signed char c3 = DirectedStep(set, label, i, s2);
            const int e1 = set.slotEdge[s1];
            const int e2 = set.slotEdge[back];
            const int e3 = set.slotEdge[s2];
            if (c1 == NO_STEP || c2 == NO_STEP || c3 == NO_STEP)
                continue;
            const auto [a1, b1] = DecodeStep(c1);
            const auto [a2, b2] = DecodeStep(c2);
            const auto [a3, b3] = DecodeStep(c3);
            const bool closes = a1 + a2 - a3 == 0 && b1 + b2 - b3 == 0;
            for (const int e : {e1, e2, e3})
                (closes ? supported : contradicted)[e] = 1;
        }
    }
    for (std::size_t e = 0; e < set.edges.size(); ++e) {
        if (label[e] != NO_STEP && supported[e] && !contradicted[e])
            lattice.step[e] = label[e];
    }

    // Rings of trusted steps once around the centre, each held near its own
    // height: the steps a ring takes add up to one full turn, p a + q b.
    std::vector<int> local(points.size(), -1);
    for (int k = 0; k < size; ++k)
        local[members[k]] = k;
    std::vector<int> trustedDegree(static_cast<std::size_t>(size), 0);
    for (std::size_t e = 0; e < set.edges.size(); ++e) {
        if (lattice.step[e] == NO_STEP)
            continue;
        const auto [i, j] = set.edges[e];
        if (local[i] >= 0 && local[j] >= 0) {
            ++trustedDegree[local[i]];
            ++trustedDegree[local[j]];
        }
    }
    // The trusted steps between the annulus' points as a compact graph of
    // its own, for the searches below to walk without reaching into the
    // whole set's tables.
    struct Arc
    {
        int to = 0;
        signed char step = NO_STEP;
        signed char sheet = 0; // +1 when the step crosses the turn +-1/2 forwards
        double length = 0.0; // in spacings
        double height = 0.0; // of its middle
        double spacing = 0.0;
    };
    std::vector<int> arcsFrom(static_cast<std::size_t>(size) + 1, 0);
    std::vector<Arc> arcs;
    for (int k = 0; k < size; ++k) {
        const int i = members[k];
        for (int s = graph.first[i]; s < graph.first[i + 1]; ++s) {
            const int e = set.slotEdge[s];
            const int j = graph.neighbours[s];
            if (e < 0 || lattice.step[e] == NO_STEP || local[j] < 0)
                continue;
            const double unwrapped = set.turn[i] + Wrap(set.turn[j] - set.turn[i]);
            Arc arc;
            arc.to = local[j];
            arc.step = DirectedStep(set, lattice.step, i, s);
            arc.sheet = static_cast<signed char>(unwrapped > 0.5 ? 1 : unwrapped <= -0.5 ? -1 : 0);
            arc.length = Norm(Step(set, i, j));
            arc.height = 0.5 * (set.height[i] + set.height[j]);
            arc.spacing = 0.5 * (set.spacing[i] + set.spacing[j]);
            arcs.push_back(arc);
        }
        arcsFrom[k + 1] = static_cast<int>(arcs.size());
    }

    constexpr int SHEETS = 4; // -1 .. 2
    std::map<std::pair<int, int>, int> windings;
    std::vector<double> cost(static_cast<std::size_t>(size) * SHEETS);
    std::vector<int> parent(static_cast<std::size_t>(size) * SHEETS);
    std::vector<signed char> parentStep(static_cast<std::size_t>(size) * SHEETS);
    for (int loop = 0; loop < LOOPS; ++loop) {
        const int rank = from + static_cast<int>((static_cast<long long>(to - 1 - from) * loop) / (LOOPS - 1));
        const double targetHeight = set.height[members[std::clamp(rank, 0, size - 1)]];
        // Sectors counted from the band's innermost point, so that turning
        // the set turns the rings with it.
        const double sectorFrom = set.turn[members[from]] + static_cast<double>(loop) / LOOPS;
        int source = -1;
        double sourceOff = HUGE_VAL;
        for (int k = 0; k < size; ++k) {
            const int i = members[k];
            const double t = set.turn[i] - sectorFrom - std::floor(set.turn[i] - sectorFrom);
            if (trustedDegree[k] < 2 || t >= 1.0 / LOOPS)
                continue;
            const double off = std::fabs(set.height[i] - targetHeight);
            if (off < sourceOff) {
                sourceOff = off;
                source = k;
            }
        }
        if (source < 0)
            continue;
        const double holdHeight = set.height[members[source]];
        std::fill(cost.begin(), cost.end(), HUGE_VAL);
        std::fill(parent.begin(), parent.end(), -1);
        using Entry = std::pair<double, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        const int start = source * SHEETS + 1;
        const int goal = source * SHEETS + 2;
        cost[start] = 0.0;
        queue.push({0.0, start});
        while (!queue.empty()) {
            const auto [c, node] = queue.top();
            queue.pop();
            if (c > cost[node])
                continue;
            if (node == goal)
                break;
            const int k = node / SHEETS;
            const int sheet = node % SHEETS;
            for (int r = arcsFrom[k]; r < arcsFrom[k + 1]; ++r) {
                const Arc& arc = arcs[r];
                const int next = sheet + arc.sheet;
                if (next < 0 || next >= SHEETS)
                    continue;
                const double off = std::fabs(arc.height - holdHeight) / arc.spacing;
                if (off > LOOP_BAND)
                    continue;
                const double w = arc.length + LOOP_HOLD * off;
                const int to2 = arc.to * SHEETS + next;
                if (c + w < cost[to2]) {
                    cost[to2] = c + w;
                    parent[to2] = node;
                    parentStep[to2] = arc.step;
                    queue.push({cost[to2], to2});
                }
            }
        }
        if (parent[goal] < 0)
            continue;
        int p = 0;
        int q = 0;
        for (int node = goal; node != start; node = parent[node]) {
            const auto [alpha, beta] = DecodeStep(parentStep[node]);
            p += alpha;
            q += beta;
        }
        ++lattice.loopsClosed;
        ++windings[{p, q}];
    }

    FitTurns(set, graph, members, local, lattice);

    // How much of the annulus the trusted lattice covers: its points with
    // three trusted edges, to points in the annulus or out of it.
    int covered = 0;
    for (int k = 0; k < size; ++k) {
        const int i = members[k];
        int trusted = 0;
        for (int s = graph.first[i]; s < graph.first[i + 1]; ++s)
            trusted += set.slotEdge[s] >= 0 && lattice.step[set.slotEdge[s]] != NO_STEP ? 1 : 0;
        covered += trusted >= 3 ? 1 : 0;
    }
    const double coverage = static_cast<double>(covered) / size;
    if (lattice.loopsClosed < 3) {
        // Rings fail to close either because the points hold no lattice,
        // whatever basis their edges suggest, or because a lattice that is
        // there runs out between the rims of a thin annulus.
        lattice.doubt = coverage < SPIRAL_COVERAGE
                            ? "no lattice of spirals in the annulus"
                            : "too few points between the rims to close a ring of lattice steps around the centre";
        return lattice;
    }
    std::pair<int, int> winding{0, 0};
    for (const auto& [w, n] : windings) {
        if (n > lattice.loopsAgreeing) {
            lattice.loopsAgreeing = n;
            winding = w;
        }
    }
    const int p = winding.first;
    const int q = winding.second;
    lattice.countA = std::abs(q);
    lattice.countB = std::abs(p);
    if (lattice.countA == 0 || lattice.countB == 0) {
        lattice.doubt = "a family runs along the circles";
        return lattice;
    }
    lattice.third =
        Norm(a + b) <= Norm(a - b) ? lattice.countA + lattice.countB : std::abs(lattice.countA - lattice.countB);

    const double agreement = static_cast<double>(lattice.loopsAgreeing) / lattice.loopsClosed;
    double confidence = agreement * agreement * std::min(1.0, coverage / 0.6);
    if (lattice.loopsAgreeing < 3)
        confidence *= 0.5;

    // The ring's steps must add up to one full turn in the fitted turns:
    // a count off by one misses it by a whole step.
    const double closing = p * lattice.turnA + q * lattice.turnB;
    const double closingError =
        std::sqrt(std::max(0.0, static_cast<double>(p) * p * lattice.varA + static_cast<double>(q) * q * lattice.varB +
                                    2.0 * p * q * lattice.covAB));
    // A winding off by a misread step misses the full turn by that step's
    // turn: the smallest of them bounds what the fit must resolve.
    // A step that does not turn at all (along radial rows, at a rational
    // divergence) leaves the turn unchanged whatever the count; such counts
    // rest on the triangles, the rings' agreement and the lattice's shape.
    double smallestStep = HUGE_VAL;
    constexpr std::pair<int, int> UNITS[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const auto& [alpha, beta] : UNITS) {
        const double turn = std::fabs(alpha * lattice.turnA + beta * lattice.turnB);
        const double error = std::sqrt(std::max(0.0, alpha * alpha * lattice.varA + beta * beta * lattice.varB +
                                                         2.0 * alpha * beta * lattice.covAB));
        const Vec step = static_cast<double>(alpha) * a + static_cast<double>(beta) * b;
        const bool radial = std::fabs(step.u) <= RADIAL_SLOPE * std::fabs(step.v) && turn <= 4.0 * error + RADIAL;
        if (!radial)
            smallestStep = std::min(smallestStep, turn);
    }
    if (lattice.fitted == 0 || !(4.0 * closingError <= CLOSING * smallestStep)) {
        confidence *= 0.3;
        lattice.doubt = "the lattice's turns are too uncertain to confirm the counts";
    } else if (!(std::fabs(closing - 1.0) <= CLOSING * smallestStep)) {
        confidence *= 0.3;
        lattice.doubt = "the ring of lattice steps does not close on one full turn";
    }

    // The shape of the lattice gives the counts too, roughly: |a_v| over
    // the cell's area in turns.
    std::vector<double> spacings = bandSpacing;
    const double spacing = Median(spacings);
    const double area = std::fabs(Cross(a, b)) * spacing;
    const double shapeA = std::fabs(a.v) / area;
    const double shapeB = std::fabs(b.v) / area;
    if (!(std::fabs(shapeA - lattice.countA) <= SHAPE_TOLERANCE * lattice.countA + 0.5 &&
          std::fabs(shapeB - lattice.countB) <= SHAPE_TOLERANCE * lattice.countB + 0.5)) {
        confidence *= 0.3;
        if (lattice.doubt.empty())
            lattice.doubt = "the counts do not fit the lattice's shape";
    }

    // A common factor J is real only when the points repeat a J-th of a
    // turn away.
    const int jugacy = std::gcd(lattice.countA, lattice.countB);
    if (jugacy > 1) {
        int tried = 0;
        int repeated = 0;
        const double angle = TWO_PI / jugacy;
        // About the centre the lattice shows: the one given or estimated may
        // be off by a fraction of a spacing, and the partners of points
        // turned about it by twice that.
        const PlanePoint pivot{centre.x - lattice.centreError[0], centre.y - lattice.centreError[1]};
        for (int k = 0; k < size; k += std::max(1, size / 200)) {
            const int i = members[k];
            double nearest = HUGE_VAL;
            for (int s = graph.first[i]; s < graph.first[i + 1]; ++s) {
                const PlanePoint& o = points[graph.neighbours[s]];
                nearest = std::min(nearest, std::hypot(o.x - points[i].x, o.y - points[i].y));
            }
            if (!std::isfinite(nearest))
                continue;
            const double dx = points[i].x - pivot.x;
            const double dy = points[i].y - pivot.y;
            const PlanePoint target{pivot.x + dx * std::cos(angle) - dy * std::sin(angle),
                                    pivot.y + dx * std::sin(angle) + dy * std::cos(angle)};
            // The partner lies at about the same distance: among the
            // annulus' points (in distance order) within two spacings of it.
            const double distance = std::hypot(dx, dy);
            const double low = std::log(std::max(distance - 2.0 * nearest, 0.0)) / TWO_PI;
            const double high = std::log(distance + 2.0 * nearest) / TWO_PI;
            const auto byHeight = [&set](int member, double h) { return set.height[member] < h; };
            auto l = std::lower_bound(members.begin(), members.end(), low, byHeight);
            double best = HUGE_VAL;
            for (; l != members.end() && set.height[*l] <= high; ++l)
                best = std::min(best, std::hypot(points[*l].x - target.x, points[*l].y - target.y));
            ++tried;
            repeated += best <= STEP_TOLERANCE * nearest ? 1 : 0;
        }
        if (!(tried > 0 && repeated >= SYMMETRY_SHARE * tried)) {
            confidence *= 0.1;
            lattice.doubt = "the counts share a factor the points do not repeat with";
        }
    }
    lattice.confidence = std::clamp(confidence, 0.0, 1.0);
    return lattice;
}
