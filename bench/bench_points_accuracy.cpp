// How often the analysis of measured points reads heads of known truth
// right: Vogel spirals at noble and rational divergences and a bijugate head
// of 2000 points, spoilt by jitter, lost and stray points (the table in
// tests/analysis/PointsAccuracy.h), each run with several seeds. Prints one
// row per condition and pattern, the calibration of the confidence, and
// whether each target is met; exits with 1 when one is not.
//
//   bench_points_accuracy [--seeds N]     (10 seeds unless told)
//
// Columns: runs; annuli scored (clear of branches and of changes of pair);
// the share of those with a pair; the share of those pairs that are right;
// reported pairs whose common factor is not the pattern's jugacy, and those
// whose stated jugacy is not (any annulus); reported pairs on
// unscored annuli that the lattice never comes near there; runs with a
// divergence; the largest divergence error (degrees).

#include "PointsAccuracy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    int seeds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seeds") == 0 && i + 1 < argc) {
            seeds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seeds N]\n", argv[0]);
            return 2;
        }
    }
    if (seeds < 1) {
        std::fprintf(stderr, "--seeds must be at least 1\n");
        return 2;
    }

    std::printf("%d points, %d annuli, %d seeds per degraded case\n\n", ACCURACY_POINTS, ACCURACY_ANNULI, seeds);
    std::printf("%s\n", AccuracyHeader().c_str());
    AccuracyTally mild;
    AccuracyTally hard;
    AccuracyTally beyond;
    ConfidenceCalibration calibration;
    for (const AccuracyCase& c : AccuracyCases()) {
        AccuracyTally row;
        for (int s = 0; s < SeedsFor(c, seeds); ++s) {
            const RunScore score = RunAccuracyCase(c, static_cast<std::uint64_t>(s + 1));
            row.Add(score);
            calibration.Add(score);
        }
        (c.target == AccuracyTarget::Mild ? mild : c.target == AccuracyTarget::Hard ? hard : beyond).Add(row);
        std::printf("%s\n", AccuracyRow(AccuracyTargetName(c.target), c.condition, c.pattern.name, row).c_str());
        std::fflush(stdout);
    }
    std::printf("%s\n", AccuracyRow("mild", "all", "all", mild).c_str());
    std::printf("%s\n", AccuracyRow("hard", "all", "all", hard).c_str());
    std::printf("%s\n", AccuracyRow("beyond", "all", "all", beyond).c_str());

    std::printf("\ncandidates of scored annuli by confidence\n%-12s %8s %8s\n", "confidence", "annuli", "right");
    for (const ConfidenceBucket& bucket : calibration.buckets) {
        char range[24];
        std::snprintf(range, sizeof range, "[%.1f, %.1f%c", bucket.from, bucket.to,
                      &bucket == &calibration.buckets.back() ? ']' : ')');
        if (bucket.guesses > 0)
            std::printf("%-12s %8d %7.1f%%\n", range, bucket.guesses, 100.0 * bucket.right / bucket.guesses);
        else
            std::printf("%-12s %8d %8s\n", range, 0, "-");
    }

    bool met = true;
    std::printf("\n");
    for (const auto& [target, tally] : {std::pair{AccuracyTarget::Mild, mild}, std::pair{AccuracyTarget::Hard, hard}}) {
        const std::vector<std::string> failures = TargetFailures(target, tally);
        std::string verdict = failures.empty() ? "met" : "missed:";
        for (std::size_t i = 0; i < failures.size(); ++i)
            verdict += (i == 0 ? " " : "; ") + failures[i];
        std::printf("%s target %s\n", AccuracyTargetName(target), verdict.c_str());
        // The figures behind a verdict, met or not, to see how near it came.
        std::printf(
            "  %d of %d reported pairs right, %d of %d scored annuli with a pair, a divergence in %d of %d "
            "runs, at most %.4f degrees off; %d pairs of the wrong common factor, %d of the wrong stated "
            "jugacy\n",
            tally.right, tally.reported, tally.reported, tally.scored, tally.divergenceRuns, tally.runs,
            tally.maxDivergenceError, tally.gcdViolations, tally.jugacyMismatches);
        met = met && failures.empty();
    }
    return met ? 0 : 1;
}
