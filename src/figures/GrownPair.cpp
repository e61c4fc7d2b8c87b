#include "GrownPair.h"

#include "growth/GrowthAnalysis.h"

ParastichyPair DrawnPair(const InhibitionRun& run)
{
    const PatternAnalysis analysis = AnalyseGrown(InhibitionPattern(run), GROWN_ANNULI);
    return analysis.annuli.empty() ? ParastichyPair{} : analysis.annuli.front().summary.pair;
}

ParastichyPair DrawnPair(const DiskRun& run)
{
    return AnalyseGrown(DiskPattern(run), GROWN_ANNULI).OuterPair();
}
