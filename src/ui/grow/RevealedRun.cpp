#include "RevealedRun.h"

#include "growth/DiskFront.h"
#include "growth/TurnTrig.h"

#include <algorithm>
#include <cmath>

namespace {

// The log distance primordium `i` has grown by when primordium `newest` is
// born, summed period by period as the model sums it so that the revealed
// places are the ones the model saw.
std::vector<double> LogDistancesAt(const InhibitionSettings& settings, int newest)
{
    std::vector<double> grown(static_cast<std::size_t>(newest) + 1, 0.0);
    for (int j = 1; j <= newest; ++j)
        grown[j] = grown[j - 1] + PeriodG(settings, j);
    std::vector<double> logs(grown.size());
    const bool constant = settings.gFirst == settings.gLast;
    for (int i = 0; i <= newest; ++i)
        logs[i] = constant ? settings.gFirst * (newest - i) : grown[newest] - grown[i];
    return logs;
}

// The mean and spread of |divergence| over the last tenth, and the signed
// mean, as the model reports them for a whole run.
void SummariseLastTenth(InhibitionRun& run)
{
    const int born = static_cast<int>(run.primordia.size());
    const int first = std::max(1, born - LastTenth(born));
    const int n = born - first;
    if (n <= 0) {
        run.meanDivergenceDegrees = run.sdDivergenceDegrees = run.meanDivergence = std::nan("");
        return;
    }
    double sum = 0.0;
    double signedSum = 0.0;
    for (int k = first; k < born; ++k) {
        sum += std::fabs(run.primordia[k].divergence);
        signedSum += run.primordia[k].divergence;
    }
    const double mean = sum / n;
    double squares = 0.0;
    for (int k = first; k < born; ++k) {
        const double e = std::fabs(run.primordia[k].divergence) - mean;
        squares += e * e;
    }
    run.meanDivergenceDegrees = TurnsToDegrees(mean);
    run.sdDivergenceDegrees = TurnsToDegrees(std::sqrt(squares / n));
    run.meanDivergence = signedSum / n;
}

// `count` within a run of `size` births: at least the first, at most all.
int RevealedCount(int count, int size)
{
    return std::clamp(count, std::min(1, size), size);
}

} // namespace

InhibitionRun RevealedInhibition(const InhibitionRun& run, int count)
{
    count = RevealedCount(count, static_cast<int>(run.primordia.size()));
    if (count == static_cast<int>(run.primordia.size()))
        return run;
    InhibitionRun revealed;
    revealed.settings = run.settings;
    revealed.primordia.assign(run.primordia.begin(), run.primordia.begin() + count);
    const std::vector<double> logs = LogDistancesAt(run.settings, count - 1);
    for (Primordium& p : revealed.primordia) {
        const TurnCosSin unit = CosSinOfTurns(p.angle);
        p.logDistance = logs[p.index];
        p.distance = std::exp(p.logDistance);
        p.x = p.distance * unit.cos;
        p.y = p.distance * unit.sin;
    }
    SummariseLastTenth(revealed);
    // Only the whole run's count of energy intervals is known.
    revealed.intervalsVisited = 0;
    return revealed;
}

DiskRun RevealedDisks(const DiskRun& run, int count, const std::vector<int>& front)
{
    count = RevealedCount(count, static_cast<int>(run.disks.size()));
    if (count == static_cast<int>(run.disks.size()))
        return run;
    DiskRun revealed;
    revealed.settings = run.settings;
    revealed.disks.assign(run.disks.begin(), run.disks.begin() + count);
    for (const FrontTransition& t : run.transitions) {
        if (t.index < count)
            revealed.transitions.push_back(t);
    }
    revealed.front = front;
    return revealed;
}

std::vector<int> FrontAfter(const std::vector<StackedDisk>& disks, int newest, const std::vector<int>& before)
{
    std::vector<int> candidates = before;
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    candidates.push_back(newest);
    FrontCount counted;
    return VisibleFront(disks, candidates, counted);
}
