#include "growth/Bifurcation.h"

#include "export/OrderedWork.h"
#include "export/SurfaceGrid.h"
#include "growth/GrowthAnalysis.h"
#include "growth/InhibitionModel.h"

std::vector<double> BifurcationSettings::DefaultBifurcationStarts()
{
    return {0.5, 0.42, 0.382, 0.35, 0.3, 0.276};
}

std::vector<double> BifurcationAxis(const BifurcationSettings& settings)
{
    return SweepAxisValues(settings.gLow, settings.gHigh, settings.increments);
}

bool SettledDivergence(double sdDegrees)
{
    return sdDegrees <= SETTLED_SD_DEGREES;
}

BifurcationPoint ComputeBifurcationPoint(double g, double start, int count, double exponent)
{
    InhibitionSettings settings;
    settings.count = count;
    settings.gFirst = settings.gLast = g;
    settings.exponent = exponent;
    settings.startCount = 2;
    settings.startDivergence = start;
    const InhibitionRun run = RunInhibition(settings);
    BifurcationPoint point;
    point.g = g;
    point.start = start;
    point.divergence = run.meanDivergenceDegrees;
    point.sd = run.sdDivergenceDegrees;
    point.settled = SettledDivergence(point.sd);
    point.pair = AnalyseGrown(InhibitionPattern(run), GROWN_ANNULI).OuterPair();
    return point;
}

bool ComputeBifurcation(const BifurcationSettings& settings, const std::vector<double>& axis, int jobs,
                        const std::function<bool(const BifurcationPoint&)>& consume)
{
    const std::size_t starts = settings.starts.size();
    std::vector<BifurcationPoint> points(axis.size() * starts);
    return RunOrderedWork(
        points.size(), jobs,
        [&](std::size_t i) {
            points[i] = ComputeBifurcationPoint(axis[i / starts], settings.starts[i % starts], settings.count,
                                                settings.exponent);
        },
        [&](std::size_t i) { return consume(points[i]); });
}
