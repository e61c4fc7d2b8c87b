#pragma once

#include "analysis/PointsAnalysis.h"

#include "DegradedSpirals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

// How well the measurement of points reads heads of known truth
// (DegradedSpirals.h): the scoring of one analysis, its sums over a table of
// degradations and patterns, and the targets the sums must meet. The test
// (PointsAccuracyTest.cpp) and the accuracy bench (bench_points_accuracy) run
// the same table, the test with fewer seeds.

// What one analysis of one degraded head got right.
struct RunScore
{
    // A candidate of a scored annulus, and whether it is the true pair.
    struct Guess
    {
        double confidence = 0.0;
        bool right = false;
    };

    int annuli = 0;
    // Annuli whose truth is clear (AnnulusTruth::Scored), taken between the
    // distances the analysis gives them; the truth is about the true centre,
    // the analysis' about the centre it estimates, which is near enough for
    // distances that only choose the range of nodes.
    int scored = 0;
    int reported = 0; // scored annuli with a pair
    int right = 0; // of those, the true pair
    // Reported pairs, on any annulus, whose common factor is not the
    // pattern's jugacy: a whorled lattice read from a spiral one, or the
    // other way round, is wrong however near the counts.
    int gcdViolations = 0;
    // Reported pairs, on any annulus, whose stated jugacy is not the
    // pattern's (it should be the pair's common factor).
    int jugacyMismatches = 0;
    // Reported pairs on annuli not scored that are none of the pairs the
    // lattice takes or borders on there (AnnulusTruth::admissible).
    int offTruth = 0;
    bool divergenceReported = false;
    double divergenceError = 0.0; // degrees, when reported
    std::vector<Guess> guesses; // the candidates of the scored annuli
};

inline RunScore ScoreAnalysis(const PointsAnalysis& analysis, const SpiralPattern& pattern)
{
    RunScore score;
    score.annuli = static_cast<int>(analysis.annuli.size());
    for (const PointsAnnulus& ring : analysis.annuli) {
        const AnnulusTruth truth = TruthAcross(pattern, ring.fromDistance, ring.toDistance);
        if (!ring.pair.Empty()) {
            if (std::gcd(ring.pair.m, ring.pair.n) != pattern.jugacy)
                ++score.gcdViolations;
            if (ring.jugacy != pattern.jugacy)
                ++score.jugacyMismatches;
        }
        if (!truth.Scored()) {
            if (!ring.pair.Empty() &&
                std::find(truth.admissible.begin(), truth.admissible.end(), ring.pair) == truth.admissible.end())
                ++score.offTruth;
            continue;
        }
        ++score.scored;
        if (!ring.pair.Empty()) {
            ++score.reported;
            if (ring.pair == truth.truth.pair)
                ++score.right;
        }
        if (!ring.candidate.Empty())
            score.guesses.push_back({ring.confidence, ring.candidate == truth.truth.pair});
    }
    if (analysis.fitted) {
        score.divergenceReported = true;
        const double error = std::fabs(analysis.divergence - TrueDivergence(pattern)) * 360.0;
        score.divergenceError = error >= 0.0 ? error : HUGE_VAL;
    }
    return score;
}

// The sums of a row (or a whole target) of the table.
struct AccuracyTally
{
    int runs = 0;
    int annuli = 0;
    int scored = 0;
    int reported = 0;
    int right = 0;
    int gcdViolations = 0;
    int jugacyMismatches = 0;
    int offTruth = 0;
    int divergenceRuns = 0;
    double maxDivergenceError = 0.0;

    void Add(const RunScore& score)
    {
        ++runs;
        annuli += score.annuli;
        scored += score.scored;
        reported += score.reported;
        right += score.right;
        gcdViolations += score.gcdViolations;
        jugacyMismatches += score.jugacyMismatches;
        offTruth += score.offTruth;
        if (score.divergenceReported) {
            ++divergenceRuns;
            maxDivergenceError = std::max(maxDivergenceError, score.divergenceError);
        }
    }
    void Add(const AccuracyTally& other)
    {
        runs += other.runs;
        annuli += other.annuli;
        scored += other.scored;
        reported += other.reported;
        right += other.right;
        gcdViolations += other.gcdViolations;
        jugacyMismatches += other.jugacyMismatches;
        offTruth += other.offTruth;
        divergenceRuns += other.divergenceRuns;
        maxDivergenceError = std::max(maxDivergenceError, other.maxDivergenceError);
    }

    // Shares of nothing are left empty: a target on them holds vacuously.
    static std::optional<double> Share(int part, int whole)
    {
        if (whole == 0)
            return std::nullopt;
        return static_cast<double>(part) / whole;
    }
    std::optional<double> ReportedShare() const { return Share(reported, scored); }
    std::optional<double> RightShare() const { return Share(right, reported); }
    std::optional<double> DivergenceShare() const { return Share(divergenceRuns, runs); }
};

// How often a candidate is right, by the confidence the analysis gives it.
struct ConfidenceBucket
{
    double from = 0.0;
    double to = 0.0; // exclusive, but for the last bucket
    int guesses = 0;
    int right = 0;
};

struct ConfidenceCalibration
{
    std::vector<ConfidenceBucket> buckets{{0.0, 0.5}, {0.5, 0.7}, {0.7, 0.9}, {0.9, 1.0}};

    void Add(const RunScore& score)
    {
        for (const RunScore::Guess& guess : score.guesses) {
            for (std::size_t b = 0; b < buckets.size(); ++b) {
                const bool last = b + 1 == buckets.size();
                if (guess.confidence >= buckets[b].from && (guess.confidence < buckets[b].to || last)) {
                    ++buckets[b].guesses;
                    buckets[b].right += guess.right ? 1 : 0;
                    break;
                }
            }
        }
    }
};

// Mild degradations are what a good photograph of a head shows; hard ones
// what a poor one, or a head that is no spiral at all, shows. The mild must
// be read nearly always; of the hard, what is read must still be right.
// Beyond those, heads spoilt past any promise show how the confidence
// falls off: they calibrate it and are not held to a target.
enum class AccuracyTarget { Mild, Hard, Beyond };

inline const char* AccuracyTargetName(AccuracyTarget target)
{
    switch (target) {
    case AccuracyTarget::Mild:
        return "mild";
    case AccuracyTarget::Hard:
        return "hard";
    case AccuracyTarget::Beyond:
        break;
    }
    return "beyond";
}

struct AccuracyCase
{
    AccuracyTarget target = AccuracyTarget::Mild;
    const char* condition = "";
    Degradation degradation;
    SpiralPattern pattern;
};

constexpr int ACCURACY_POINTS = 2000;
constexpr int ACCURACY_ANNULI = 5;

// Of the reported pairs of scored annuli, at least this share right (both
// targets).
constexpr double RIGHT_SHARE_TARGET = 0.95;
// Mild only: of the scored annuli, at least this share with a pair; of the
// runs, at least this share with a divergence.
constexpr double REPORTED_SHARE_TARGET = 0.80;
constexpr double DIVERGENCE_RUNS_TARGET = 0.75;
// Both: every reported divergence within this many degrees of the truth.
constexpr double DIVERGENCE_ERROR_TARGET = 0.5;

// The table: each mild condition and the two hard ones on every noble
// pattern, and the rational patterns as they are (hard, since their pair is
// never clear).
inline std::vector<AccuracyCase> AccuracyCases()
{
    struct Condition
    {
        AccuracyTarget target;
        const char* name;
        Degradation degradation;
    };
    const Condition conditions[] = {
        {AccuracyTarget::Mild, "clean", {}},
        {AccuracyTarget::Mild, "jitter 0.05", {0.05, 0.0, 0.0}},
        {AccuracyTarget::Mild, "jitter 0.1", {0.1, 0.0, 0.0}},
        {AccuracyTarget::Mild, "missing 1%", {0.0, 0.01, 0.0}},
        {AccuracyTarget::Mild, "missing 2%", {0.0, 0.02, 0.0}},
        {AccuracyTarget::Mild, "missing 5%", {0.0, 0.05, 0.0}},
        {AccuracyTarget::Mild, "extra 2%", {0.0, 0.0, 0.02}},
        {AccuracyTarget::Mild, "all, half strength", {0.05, 0.025, 0.01}},
        {AccuracyTarget::Hard, "jitter 0.15", {0.15, 0.0, 0.0}},
        {AccuracyTarget::Hard, "missing 10%", {0.0, 0.10, 0.0}},
        {AccuracyTarget::Beyond, "jitter 0.25", {0.25, 0.0, 0.0}},
        {AccuracyTarget::Beyond, "jitter 0.3", {0.3, 0.0, 0.0}},
        {AccuracyTarget::Beyond, "missing 20%", {0.0, 0.20, 0.0}},
        {AccuracyTarget::Beyond, "extra 10%", {0.0, 0.0, 0.10}},
        {AccuracyTarget::Beyond, "all strongly", {0.2, 0.1, 0.05}},
    };
    std::vector<AccuracyCase> cases;
    for (const Condition& condition : conditions) {
        for (const SpiralPattern& pattern : NoblePatterns())
            cases.push_back({condition.target, condition.name, condition.degradation, pattern});
    }
    for (const SpiralPattern& pattern : RationalPatterns())
        cases.push_back({AccuracyTarget::Hard, "clean", {}, pattern});
    return cases;
}

// A clean head is the same set whatever the seed, so it is run once.
inline int SeedsFor(const AccuracyCase& c, int seeds)
{
    return c.degradation.None() ? 1 : seeds;
}

inline RunScore RunAccuracyCase(const AccuracyCase& c, std::uint64_t seed)
{
    const std::vector<PlanePoint> points = Degraded(PerfectSpiral(c.pattern, ACCURACY_POINTS), c.degradation, seed);
    return ScoreAnalysis(AnalysePoints(points, std::nullopt, ACCURACY_ANNULI), c.pattern);
}

// Why a target's sums miss it, one sentence each; empty when they meet it.
inline std::vector<std::string> TargetFailures(AccuracyTarget target, const AccuracyTally& tally)
{
    std::vector<std::string> failures;
    char line[200];
    if (const auto right = tally.RightShare(); right && *right < RIGHT_SHARE_TARGET) {
        std::snprintf(line, sizeof line, "%d of %d reported pairs right (%.1f %%, target %.0f %%)", tally.right,
                      tally.reported, 100.0 * *right, 100.0 * RIGHT_SHARE_TARGET);
        failures.push_back(line);
    }
    if (tally.gcdViolations > 0) {
        std::snprintf(line, sizeof line, "%d reported pairs whose common factor is not the jugacy (target none)",
                      tally.gcdViolations);
        failures.push_back(line);
    }
    if (tally.jugacyMismatches > 0) {
        std::snprintf(line, sizeof line, "%d reported pairs stated with the wrong jugacy (target none)",
                      tally.jugacyMismatches);
        failures.push_back(line);
    }
    if (tally.divergenceRuns > 0 && tally.maxDivergenceError > DIVERGENCE_ERROR_TARGET) {
        std::snprintf(line, sizeof line, "a divergence %.3g degrees off (target within %.1f)", tally.maxDivergenceError,
                      DIVERGENCE_ERROR_TARGET);
        failures.push_back(line);
    }
    if (target == AccuracyTarget::Mild) {
        if (const auto reported = tally.ReportedShare(); reported && *reported < REPORTED_SHARE_TARGET) {
            std::snprintf(line, sizeof line, "%d of %d scored annuli with a pair (%.1f %%, target %.0f %%)",
                          tally.reported, tally.scored, 100.0 * *reported, 100.0 * REPORTED_SHARE_TARGET);
            failures.push_back(line);
        }
        if (const auto runs = tally.DivergenceShare(); runs && *runs < DIVERGENCE_RUNS_TARGET) {
            std::snprintf(line, sizeof line, "a divergence in %d of %d runs (%.1f %%, target %.0f %%)",
                          tally.divergenceRuns, tally.runs, 100.0 * *runs, 100.0 * DIVERGENCE_RUNS_TARGET);
            failures.push_back(line);
        }
    }
    return failures;
}

// The table's rows as text, the same in the bench's output and the test's
// messages.
inline std::string AccuracyHeader()
{
    char line[200];
    std::snprintf(line, sizeof line, "%-6s %-20s %-10s %5s %7s %9s %9s %4s %4s %4s %9s %9s", "target", "condition",
                  "pattern", "runs", "scored", "reported", "right", "gcd", "jug", "off", "div runs", "max err");
    return line;
}

inline std::string AccuracyRow(const char* target, const char* condition, const char* pattern,
                               const AccuracyTally& tally)
{
    const auto percent = [](std::optional<double> share) {
        char text[16];
        if (share)
            std::snprintf(text, sizeof text, "%.1f%%", 100.0 * *share);
        else
            std::snprintf(text, sizeof text, "-");
        return std::string(text);
    };
    char runs[24];
    std::snprintf(runs, sizeof runs, "%d/%d", tally.divergenceRuns, tally.runs);
    char error[24];
    if (tally.divergenceRuns > 0)
        std::snprintf(error, sizeof error, "%.4f", tally.maxDivergenceError);
    else
        std::snprintf(error, sizeof error, "-");
    char line[240];
    std::snprintf(line, sizeof line, "%-6s %-20s %-10s %5d %7d %9s %9s %4d %4d %4d %9s %9s", target, condition, pattern,
                  tally.runs, tally.scored, percent(tally.ReportedShare()).c_str(), percent(tally.RightShare()).c_str(),
                  tally.gcdViolations, tally.jugacyMismatches, tally.offTruth, runs, error);
    return line;
}
