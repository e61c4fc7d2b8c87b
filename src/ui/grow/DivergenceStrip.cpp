/*
 * Paints a scatter plot of a growth run, showing how far round each birth turned from the one
 * before. SetRun stores a shared, read-only run with a revealed count and asks for a repaint;
 * paintEvent derives everything else from those two on each pass. The horizontal scale comes from
 * the whole run, so points already drawn stay put as the count climbs. Without a run, the frame,
 * labels and guide lines are still painted.
 */
#include "DivergenceStrip.h"

#include "figures/Palette.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr double GOLDEN_DEGREES = 137.5;
constexpr double LUCAS_DEGREES = 99.5;
constexpr double TOP_DEGREES = 180.0;
constexpr int LEFT = 42;
constexpr int MARGIN = 6;
constexpr int BOTTOM = 16;

} // namespace

CDivergenceStrip::CDivergenceStrip(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(tr("Divergence of each primordium"));
    setAccessibleDescription(
        tr("Absolute divergence in degrees against the primordium's index, with marks at "
           "137.5 and 99.5 degrees"));
}

void CDivergenceStrip::SetRun(std::shared_ptr<const InhibitionRun> run, int revealed)
{
    m_run = std::move(run);
    m_revealed = revealed;
    update();
}

QSize CDivergenceStrip::sizeHint() const
{
    return {400, 130};
}

QSize CDivergenceStrip::minimumSizeHint() const
{
    return {120, 70};
}

void CDivergenceStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // At least one pixel each way, so a widget smaller than its margins still gives a valid
    // rectangle.
    const QRectF plot(LEFT, MARGIN, std::max(1, width() - LEFT - MARGIN), std::max(1, height() - MARGIN - BOTTOM));
    const int total = m_run ? static_cast<int>(m_run->primordia.size()) : 0;
    // The last index lands on the right edge; the divisor of at least 1 covers a run of one
    // primordium or none.
    auto X = [&](int index) { return plot.left() + plot.width() * index / std::max(1, total - 1); };
    // Widget y grows downwards, so degrees are subtracted from the bottom: 180 reaches the top
    // edge and 99.5 lies about 55% of the way up.
    auto Y = [&](double degrees) { return plot.bottom() - plot.height() * degrees / TOP_DEGREES; };

    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    painter.drawText(QRectF(0, plot.top() - 2, LEFT - 3, 12), Qt::AlignRight, QStringLiteral("180°"));
    painter.drawText(QRectF(0, plot.bottom() - 10, LEFT - 3, 12), Qt::AlignRight, QStringLiteral("0°"));
    painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), 12), Qt::AlignHCenter,
                     tr("|divergence| (°) by primordium, 0 to %1").arg(std::max(0, total - 1)));

    const struct
    {
        double degrees;
        const char* name;
    } marks[] = {{GOLDEN_DEGREES, "137.5°"}, {LUCAS_DEGREES, "99.5°"}};
    for (const auto& mark : marks) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), Y(mark.degrees)), QPointF(plot.right(), Y(mark.degrees)));
        painter.setPen(Qt::darkGray);
        painter.drawText(QRectF(0, Y(mark.degrees) - 6, LEFT - 3, 12), Qt::AlignRight, QString::fromUtf8(mark.name));
    }

    if (!m_run)
        return;
    // One polygon of points rather than a shape a point: a long run plays
    // as smoothly as a short one.
    QPolygonF points;
    // Index 0 is never plotted, and the bound by `total` keeps a revealed count beyond the run
    // from reading past its end.
    for (int k = 1; k < m_revealed && k < total; ++k)
        points << QPointF(X(k), Y(std::fabs(TurnsToDegrees(m_run->primordia[k].divergence))));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(SecondFamilyColour().darker(130), total > 400 ? 2.0 : 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(points);
    painter.setPen(Qt::NoPen);
    // The newest point is painted again, larger and in another colour. It needs two births: with
    // m_revealed at 2, k is 1, the first index plotted.
    if (m_revealed >= 2 && m_revealed <= total) {
        const int k = m_revealed - 1;
        painter.setBrush(FirstFamilyColour());
        painter.drawEllipse(QPointF(X(k), Y(std::fabs(TurnsToDegrees(m_run->primordia[k].divergence)))), 3.5, 3.5);
    }
}
