#pragma once

#include "analysis/PointsAnalysis.h"
#include "photo/SeedFinder.h"

#include "SyntheticHead.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

// How well seeds found in a painted photograph match its truth: a found
// seed matches a true one within MATCH_SPACINGS of the local spacing, each
// at most once, nearest pairs first. Shared by the tests and the benchmark.
constexpr double MATCH_SPACINGS = 0.4;

struct SeedAccuracy
{
    int found = 0;
    int truth = 0;
    int matched = 0;
    double precision = 0.0;
    double recall = 0.0;
    double rmsError = 0.0; // of the matched seeds, in local spacings
};

inline SeedAccuracy MeasureAccuracy(const std::vector<PlanePoint>& found, const PaintedHead& head)
{
    SeedAccuracy a;
    a.found = int(found.size());
    a.truth = int(head.seeds.size());
    // Candidate pairs by a grid of cells one match distance wide.
    double reach = 0.0;
    for (double s : head.spacing)
        reach = std::max(reach, MATCH_SPACINGS * s);
    std::vector<std::tuple<double, int, int>> pairs;
    if (reach > 0.0 && !found.empty()) {
        std::vector<int> order(found.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(), [&](int p, int q) { return found[p].x < found[q].x; });
        for (std::size_t t = 0; t < head.seeds.size(); ++t) {
            const PlanePoint& s = head.seeds[t];
            auto it = std::lower_bound(order.begin(), order.end(), s.x - reach,
                                       [&](int p, double x) { return found[p].x < x; });
            for (; it != order.end() && found[*it].x <= s.x + reach; ++it) {
                const double d = std::hypot(found[*it].x - s.x, found[*it].y - s.y);
                if (d <= MATCH_SPACINGS * head.spacing[t])
                    pairs.emplace_back(d / head.spacing[t], int(t), *it);
            }
        }
    }
    std::sort(pairs.begin(), pairs.end());
    std::vector<char> usedTruth(head.seeds.size(), 0), usedFound(found.size(), 0);
    double sum = 0.0;
    for (const auto& [d, t, f] : pairs) {
        if (usedTruth[t] || usedFound[f])
            continue;
        usedTruth[t] = usedFound[f] = 1;
        ++a.matched;
        sum += d * d;
    }
    a.precision = a.found ? double(a.matched) / a.found : 0.0;
    a.recall = a.truth ? double(a.matched) / a.truth : 0.0;
    a.rmsError = a.matched ? std::sqrt(sum / a.matched) : 0.0;
    return a;
}

// The share of the annuli in which the truth shows a pair where the found
// seeds show the same pair, each set analysed about the centre it shows;
// nullopt when the truth shows no pair anywhere.
inline std::optional<double> PairAgreement(const std::vector<PlanePoint>& found, const PaintedHead& head, int annuli)
{
    const PointsAnalysis truth = AnalysePoints(head.seeds, std::nullopt, annuli);
    const PointsAnalysis seen = AnalysePoints(found, std::nullopt, annuli);
    int withPair = 0, same = 0;
    for (std::size_t k = 0; k < truth.annuli.size(); ++k) {
        if (truth.annuli[k].pair.Empty())
            continue;
        ++withPair;
        same += k < seen.annuli.size() && seen.annuli[k].pair == truth.annuli[k].pair;
    }
    if (withPair == 0)
        return std::nullopt;
    return double(same) / withPair;
}

inline std::vector<PlanePoint> FoundCentres(const SeedFinding& finding)
{
    std::vector<PlanePoint> points;
    for (const FoundSeed& s : finding.seeds)
        points.push_back({s.x, s.y});
    return points;
}
