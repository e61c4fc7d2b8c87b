#include "InhibitionPlane.h"

#include "figures/GrowPicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// PaintInhibitionPicture's own framing: the rim (distance 1, where the
// newest is born) at 0.45 of the shorter side unless the oldest primordia
// it shows lie further out. Followed here so that the ring falls on the
// newest primordium.
constexpr int MOST_PRIMORDIA_SHOWN = 300;
constexpr double LARGEST_LOG_DISTANCE_SHOWN = 5.0;

double PictureScale(const InhibitionRun& run, int width, int height)
{
    const int count = static_cast<int>(run.primordia.size());
    int oldest = std::max(0, count - MOST_PRIMORDIA_SHOWN);
    while (oldest < count - 1 && run.primordia[oldest].logDistance > LARGEST_LOG_DISTANCE_SHOWN)
        ++oldest;
    return 0.45 * std::min(width, height) / std::max(1.0, run.primordia[oldest].distance);
}

const QColor NEWEST(213, 94, 0);

} // namespace

CInhibitionPlane::CInhibitionPlane(QWidget* parent) : CRunPicture({400, 400}, parent)
{
    setAccessibleName(tr("Primordia on the apex"));
    setAccessibleDescription(tr("The revealed primordia seen from above, the newest ringed"));
}

void CInhibitionPlane::SetRun(std::shared_ptr<const InhibitionRun> run, ParastichyPair pair)
{
    m_run = std::move(run);
    SetPair(pair);
}

bool CInhibitionPlane::HasRun() const
{
    return m_run && !m_run->primordia.empty();
}

void CInhibitionPlane::PaintRun(QPainter& painter, int width, int height)
{
    PaintInhibitionPicture(painter, width, height, *m_run, Pair());
    const Primordium& newest = m_run->primordia.back();
    if (!std::isfinite(newest.x) || !std::isfinite(newest.y))
        return;
    const double scale = PictureScale(*m_run, width, height);
    const QPointF at(width / 2.0 + newest.x * scale, height / 2.0 - newest.y * scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(NEWEST, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 7.0, 7.0);
}
