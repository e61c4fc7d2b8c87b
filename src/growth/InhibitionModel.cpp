#include "growth/InhibitionModel.h"

#include "growth/InhibitionEnergy.h"
#include "growth/TurnTrig.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The oldest primordia are left out of the energy where all of them
// together could move it by no more than this share of its least value:
// below the rounding of the sum.
constexpr double NEGLIGIBLE_SHARE = 1e-17;

// Whether primordium k, at `angle`, is primordium 1 on the line through
// primordium 0 (at angle 0) and the centre: the one place where a run
// could stay mirror-symmetric.
bool OnTheMirrorLine(int k, double angle)
{
    return k == 1 && (angle == 0.0 || angle == 0.5);
}

} // namespace

double PeriodG(const InhibitionSettings& settings, int period)
{
    if (settings.gFirst == settings.gLast || settings.count <= 2)
        return settings.gFirst;
    return settings.gFirst + (settings.gLast - settings.gFirst) * (period - 1) / (settings.count - 2);
}

int LastTenth(int count)
{
    return std::max(1, count / 10);
}

double TurnsToDegrees(double turns)
{
    return turns * 360.0;
}

double ReducedDivergence(double from, double to)
{
    double d = to - from;
    d -= std::floor(d);
    return d > 0.5 ? d - 1.0 : d;
}

InhibitionRun RunInhibition(const InhibitionSettings& settings, const std::function<bool()>& stop)
{
    InhibitionRun run;
    run.settings = settings;
    const int count = settings.count;
    const bool constant = settings.gFirst == settings.gLast;
    const double eta = settings.exponent;

    // Cumulative growth up to each period, for a changing G.
    std::vector<double> grown(static_cast<std::size_t>(count), 0.0);
    double leastG = std::numeric_limits<double>::infinity();
    for (int j = 1; j < count; ++j) {
        const double g = PeriodG(settings, j);
        grown[j] = grown[j - 1] + g;
        leastG = std::min(leastG, g);
    }
    // How the energy of the primordia older than one compares with its own
    // at most: their distances grow by at least exp(leastG) a period.
    const double tailFactor = std::isfinite(leastG) ? 1.0 / -std::expm1(-leastG * eta) : 1.0;
    auto logDistance = [&](int i, int k) { return constant ? settings.gFirst * (k - i) : grown[k] - grown[i]; };

    std::vector<TurnCosSin> unit;
    run.primordia.reserve(static_cast<std::size_t>(count));
    std::vector<EnergySource> sources;
    for (int k = 0; k < count; ++k) {
        if (stop && stop())
            break;
        Primordium p;
        p.index = k;
        p.g = k == 0 ? std::nan("") : PeriodG(settings, k);
        p.energy = std::nan("");
        if (k < settings.startCount) {
            const double a = k * settings.startDivergence;
            p.angle = a - std::floor(a);
            if (p.angle >= 1.0)
                p.angle = 0.0;
            if (OnTheMirrorLine(k, p.angle))
                p.angle += SYMMETRY_BREAKING_TURNS;
        } else {
            // The newest first; the oldest are left out once all of them
            // could not change the sum.
            sources.clear();
            const double floorEnergy = std::pow(std::exp(logDistance(k - 1, k)) + 1.0, -eta);
            for (int i = k - 1; i >= 0; --i) {
                const double rho = std::exp(logDistance(i, k));
                if (i < k - 1 && std::pow(rho - 1.0, -eta) * tailFactor <= NEGLIGIBLE_SHARE * floorEnergy)
                    break;
                sources.push_back({rho * unit[i].cos, rho * unit[i].sin, rho, run.primordia[i].angle});
            }
            const CInhibitionEnergy energy(eta, sources);
            const EnergyMinimum minimum = energy.GlobalMinimum();
            run.intervalsVisited += energy.IntervalsVisited();
            p.angle = minimum.turns;
            p.energy = minimum.energy;
            if (OnTheMirrorLine(k, p.angle)) {
                p.angle += SYMMETRY_BREAKING_TURNS;
                p.energy = energy.Energy(p.angle);
            }
        }
        p.divergence = k == 0 ? std::nan("") : ReducedDivergence(run.primordia[k - 1].angle, p.angle);
        unit.push_back(CosSinOfTurns(p.angle));
        run.primordia.push_back(p);
    }

    const int born = static_cast<int>(run.primordia.size());
    for (Primordium& p : run.primordia) {
        p.logDistance = logDistance(p.index, born - 1);
        p.distance = std::exp(p.logDistance);
        p.x = p.distance * unit[p.index].cos;
        p.y = p.distance * unit[p.index].sin;
    }

    const int tenth = LastTenth(born);
    double sum = 0.0;
    double signedSum = 0.0;
    int n = 0;
    for (int k = std::max(1, born - tenth); k < born; ++k) {
        sum += std::fabs(run.primordia[k].divergence);
        signedSum += run.primordia[k].divergence;
        ++n;
    }
    if (n > 0) {
        const double mean = sum / n;
        double squares = 0.0;
        for (int k = std::max(1, born - tenth); k < born; ++k) {
            const double e = std::fabs(run.primordia[k].divergence) - mean;
            squares += e * e;
        }
        run.meanDivergenceDegrees = TurnsToDegrees(mean);
        run.sdDivergenceDegrees = TurnsToDegrees(std::sqrt(squares / n));
        run.meanDivergence = signedSum / n;
    } else {
        run.meanDivergenceDegrees = run.sdDivergenceDegrees = std::nan("");
        run.meanDivergence = std::nan("");
    }
    return run;
}
