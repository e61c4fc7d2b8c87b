#include "growth/GrowthRules.h"

#include "export/NumberText.h"
#include "model/InputLimits.h"

#include <cmath>

namespace {

std::string Text(double value)
{
    return PlainNumberText(value);
}

} // namespace

std::string GrowthCountProblem(long long count, int most)
{
    if (count < MIN_GROWTH_COUNT || count > most)
        return "--count: the count must be between " + std::to_string(MIN_GROWTH_COUNT) + " and " +
               std::to_string(most);
    return {};
}

std::string GrowthRateProblem(double g)
{
    if (!std::isfinite(g) || !(g > 0.0) || g > MAX_INHIBITION_G)
        return "--g: G must be a finite number above 0 and at most " + Text(MAX_INHIBITION_G) + ", not " +
               ShortestNumberText(g);
    return {};
}

std::string ExponentProblem(double exponent)
{
    if (!(exponent >= MIN_INHIBITION_EXPONENT && exponent <= MAX_INHIBITION_EXPONENT))
        return "--exponent: the exponent must be between " + Text(MIN_INHIBITION_EXPONENT) + " and " +
               Text(MAX_INHIBITION_EXPONENT) + ", not " + ShortestNumberText(exponent);
    return {};
}

std::string StartProblem(long long startCount, double divergence, int count)
{
    if (startCount < 1 || startCount > count)
        return "--start: the number of start primordia must be between 1 and the count (" + std::to_string(count) + ")";
    if (!(std::fabs(divergence) <= MAX_START_DIVERGENCE))
        return "--start: the start divergence must be between -" + Text(MAX_START_DIVERGENCE) + " and " +
               Text(MAX_START_DIVERGENCE) + " turns, not " + ShortestNumberText(divergence);
    return {};
}

std::string InhibitionProblem(const InhibitionSettings& s)
{
    std::string problem = GrowthCountProblem(s.count, MAX_INHIBITION_COUNT);
    if (problem.empty())
        problem = GrowthRateProblem(s.gFirst);
    if (problem.empty())
        problem = GrowthRateProblem(s.gLast);
    if (problem.empty())
        problem = ExponentProblem(s.exponent);
    if (problem.empty())
        problem = StartProblem(s.startCount, s.startDivergence, s.count);
    return problem;
}

std::string DiskProblem(const DiskSettings& s)
{
    if (std::string problem = GrowthCountProblem(s.count, MAX_DISK_COUNT); !problem.empty())
        return problem;
    if (!(s.startRadius > 0.0 && s.startRadius <= MAX_DISK_START_RADIUS))
        return "--radius: START must be above 0 and at most " + Text(MAX_DISK_START_RADIUS) +
               " (half the cylinder's circumference), not " + ShortestNumberText(s.startRadius);
    if (!(s.endRadius >= MIN_DISK_END_RADIUS))
        return "--radius: END must be at least " + Text(MIN_DISK_END_RADIUS) + ", not " +
               ShortestNumberText(s.endRadius);
    if (!(s.endRadius < s.startRadius))
        return "--radius: END must be less than START";
    if (!(s.slope >= 0.0 && s.slope <= MAX_DISK_SLOPE))
        return "--slope: the slope must be between 0 and " + Text(MAX_DISK_SLOPE) + ", not " +
               ShortestNumberText(s.slope);
    if (!(s.noise >= 0.0 && s.noise < MAX_DISK_NOISE))
        return "--noise: the noise must be at least 0 and less than " + Text(MAX_DISK_NOISE) + ", not " +
               ShortestNumberText(s.noise);
    // Disk 1 rests on disk 0 from both sides only when the two reach round
    // the cylinder; otherwise it would fall past it.
    const double least = 0.5 / (2.0 - s.noise);
    if (s.startRadius < least)
        return "--radius: START must be at least " + ShortestNumberText(least) +
               " (0.5 / (2 - noise)) for the first two disks to reach round the cylinder";
    return {};
}
