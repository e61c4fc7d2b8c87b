#include "VanItersonBranches.h"

#include "analysis/CylinderLattice.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Longest parastichy number whose branches are drawn; the lowest drawn
// even when the figure shows only small pairs, so that the diagram's shape
// shows.
constexpr int MAX_BRANCH_NUMBER = 89;
constexpr int MIN_BRANCH_NUMBER = 13;

} // namespace

void DrawVanItersonBranches(QPainter& painter, int largest, const std::vector<BranchStep>& steps,
                            const std::function<std::optional<double>(double rise)>& across, bool divergenceAcross)
{
    const int limit = std::clamp(largest, MIN_BRANCH_NUMBER, MAX_BRANCH_NUMBER);
    for (int m = 1; m < limit; ++m) {
        for (int n = m + 1; n <= limit; ++n) {
            if (std::gcd(m, n) != 1)
                continue;
            QPainterPath path;
            bool open = false;
            for (const BranchStep& step : steps) {
                const double h2 = step.inside ? VanItersonRiseSquared(step.divergence, m, n) : -1.0;
                bool on = false;
                double place = 0.0;
                if (h2 > 0.0) {
                    const double h = std::sqrt(h2);
                    if (const std::optional<double> at = across(h)) {
                        // A real branch: the two equal parastichies are the
                        // shortest.
                        const LatticeReduction r =
                            ReduceCylinderLattice(step.divergence - std::floor(step.divergence), h);
                        on = r.m == m && r.n == n;
                        place = *at;
                    }
                }
                const QPointF point = divergenceAcross ? QPointF(step.along, place) : QPointF(place, step.along);
                if (on && open)
                    path.lineTo(point);
                else if (on)
                    path.moveTo(point);
                open = on;
            }
            if (!path.isEmpty())
                painter.drawPath(path);
        }
    }
}
