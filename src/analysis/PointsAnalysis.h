#pragma once

#include "analysis/ContinuedFraction.h"
#include "analysis/Delaunay.h"
#include "analysis/PairKind.h"
#include "analysis/ParastichyPair.h"
#include "analysis/VoronoiStatistics.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The way a family of spirals turns when followed outwards, as seen in the
// points' own axes (x to the right, y up).
enum class Handedness { None, Clockwise, Counterclockwise };

// "clockwise", "counterclockwise"; nullptr for None.
const char* HandednessName(Handedness handedness);

// An annulus reports its pair only at this confidence or above; below it the
// pair is null and the best guess is its candidate. Calibrated on degraded
// spirals of known truth (docs/analysis.md): pairs reported at 0.9 or above
// were right in at least 97 % of annuli.
constexpr double PAIR_CONFIDENCE = 0.9;

// One annulus of a measured set: an equal share of its points by distance
// from the centre.
struct PointsAnnulus
{
    double fromDistance = 0.0; // its innermost point's distance from the centre
    double toDistance = 0.0; // and its outermost point's
    int points = 0;
    // Halfway between the two: the circle the picture draws. The pair is
    // read on rings of lattice steps in the annulus' middle half (by count).
    double middle = 0.0;
    // The contact pair read from the annulus' local lattice (the counts of
    // the Gauss-reduced basis, m <= n); empty unless `confidence` reaches
    // PAIR_CONFIDENCE.
    ParastichyPair pair;
    // The best guess, reported or not; empty when the lattice could not be
    // read at all.
    ParastichyPair candidate;
    // How sure the analysis is of `candidate`, in [0, 1].
    double confidence = 0.0;
    // Why `pair` is empty (a sentence without a full stop); empty when it
    // is not.
    std::string reason;
    // The points per node of the lattice: the pair's common factor, which
    // the lattice itself has shown (a J-fold symmetry); 0 without a pair.
    int jugacy = 0;
    // Its points whose shortest edge and shortest edge of another family are
    // one of each contact family, over all its points.
    double share = 0.0;
    int third = 0; // the count of the third lattice family (m + n or n - m); 0 for none
    Handedness handedness = Handedness::None; // of the family of m
    PairKind kind = PairKind::Other;
    // One step outwards along the families of m and n, in turns, fitted to
    // the lattice positions of the band's points.
    double turnM = 0.0;
    double turnN = 0.0;
    // This annulus' own divergence and its standard error (turns); the
    // error is negative when the annulus gives none.
    double divergence = 0.0;
    double divergenceError = -1.0;
    // The edges of the two contact families whose inner endpoint lies in the
    // annulus, as pairs of indices into PointsAnalysis::points.
    std::vector<std::pair<int, int>> edgesM;
    std::vector<std::pair<int, int>> edgesN;
    VoronoiSummary voronoi;
};

// What a measured set of points shows.
struct PointsAnalysis
{
    // The points in the order the analysis uses (sorted by x, then y), in
    // their own units, and their triangulation.
    std::vector<PlanePoint> points;
    DelaunayGraph graph;

    PlanePoint centre;
    bool centreGiven = false;

    // The divergence fitted to the lattices of the annuli with a pair, when
    // they agree on one within their uncertainties and each admits a single
    // continued-fraction branch; `fitted` is false otherwise, and `reason`
    // says why.
    bool fitted = false;
    double divergence = 0.0; // in [0, 0.5]
    double divergenceDegrees = 0.0;
    double divergenceUncertainty = 0.0; // one standard error, in turns
    ContinuedFraction continuedFraction;
    int fitAnnulus = -1; // the outermost annulus fitted to (index into `annuli`)
    std::vector<int> fitAnnuli; // all of them, innermost first
    // Of the fit: the root mean square of the annuli's departures from the
    // fitted divergence, in turns.
    double residual = 0.0;
    std::string reason; // why there is no divergence; empty when there is

    std::vector<PointsAnnulus> annuli; // innermost first
    std::vector<double> transitions;
    // The points whose Voronoi cells are counted (indices into `points`).
    std::vector<int> counted;
};

// Analyses distinct points (in any order) about `centre`, or about the
// centre they show (see EstimateCentre), with min(annuli, count) annuli.
// The result does not change when the points are shuffled, and changes only
// by rounding when they are rotated, scaled or moved together (distances
// and areas scale, the centre moves with them); a mirror image gives the
// same pairs with the other handedness. Nothing is refused: the callers
// check the points first (see PointSet.h).
PointsAnalysis AnalysePoints(const std::vector<PlanePoint>& points, std::optional<PlanePoint> centre, int annuli);
