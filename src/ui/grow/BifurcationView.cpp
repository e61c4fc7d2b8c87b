#include "BifurcationView.h"

#include "figures/GrowPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// How far from a drawn point a click still picks it, in pixels.
constexpr double PICK_RADIUS = 6.0;

} // namespace

CBifurcationView::CBifurcationView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Bifurcation diagram"));
    setAccessibleDescription(
        tr("Divergence against G, a point a run. Left and Right choose a run, Enter opens it "
           "in the inhibition model"));
}

void CBifurcationView::SetRange(double gLow, double gHigh)
{
    m_gLow = gLow;
    m_gHigh = gHigh;
    update();
}

void CBifurcationView::SetPoints(const std::vector<BifurcationPoint>& points)
{
    m_points = points;
    if (m_selected >= static_cast<int>(m_points.size()))
        m_selected = -1;
    update();
}

QTransform CBifurcationView::PictureTransform() const
{
    const double scale =
        std::min(static_cast<double>(width()) / BIFURCATION_WIDTH, static_cast<double>(height()) / BIFURCATION_HEIGHT);
    QTransform transform;
    transform.translate((width() - BIFURCATION_WIDTH * scale) / 2.0, (height() - BIFURCATION_HEIGHT * scale) / 2.0);
    transform.scale(scale, scale);
    return transform;
}

QPointF CBifurcationView::PointPosition(int index) const
{
    const BifurcationPoint& p = m_points.at(static_cast<std::size_t>(index));
    return PictureTransform().map(BifurcationPosition(m_points, m_gLow, m_gHigh, p.g, p.divergence));
}

int CBifurcationView::PointAt(QPointF position) const
{
    int nearest = -1;
    double best = PICK_RADIUS;
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
        if (!std::isfinite(m_points[i].divergence))
            continue;
        const QPointF d = PointPosition(i) - position;
        const double distance = std::hypot(d.x(), d.y());
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

QSize CBifurcationView::sizeHint() const
{
    return {BIFURCATION_WIDTH * 2 / 3, BIFURCATION_HEIGHT * 2 / 3};
}

QSize CBifurcationView::minimumSizeHint() const
{
    return {BIFURCATION_WIDTH / 5, BIFURCATION_HEIGHT / 5};
}

void CBifurcationView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.save();
    painter.setTransform(PictureTransform());
    PaintBifurcation(painter, m_points, m_gLow, m_gHigh);
    painter.restore();
    if (m_selected >= 0) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(PointPosition(m_selected), PICK_RADIUS, PICK_RADIUS);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CBifurcationView::mousePressEvent(QMouseEvent* event)
{
    const int index = PointAt(event->position());
    if (index < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_selected = index;
    update();
    emit pointChosen(index);
}

void CBifurcationView::keyPressEvent(QKeyEvent* event)
{
    const int last = static_cast<int>(m_points.size()) - 1;
    int selected = m_selected;
    switch (event->key()) {
    case Qt::Key_Left:
        selected = std::max(0, m_selected - 1);
        break;
    case Qt::Key_Right:
        selected = std::min(last, m_selected + 1);
        break;
    case Qt::Key_Home:
        selected = 0;
        break;
    case Qt::Key_End:
        selected = last;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selected >= 0)
            emit pointChosen(m_selected);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    m_selected = last >= 0 ? selected : -1;
    update();
}
