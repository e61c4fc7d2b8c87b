/*
 * Draws a measured point pattern over its photograph and turns mouse and key input into edits of
 * the document. The points, the centre and the analysis belong to CMeasureDocument; the canvas
 * keeps the view (scale and origin), the drag under way, and caches of the photograph's image and
 * the Voronoi cells. A press decides what is dragged, moves change only the canvas's own state,
 * and the release makes the edit. ViewPosition and PlanePosition convert between the plane, whose
 * y runs up, and the window, whose y runs down.
 */
#include "MeasureCanvas.h"

#include "MeasureDocument.h"

#include "analysis/PointsAnalysis.h"
#include "analysis/VoronoiStatistics.h"
#include "figures/Palette.h"
#include "figures/PhotoImage.h"
#include "photo/Photo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// How near (pixels) a press must be to a centre or the marker to take it.
constexpr double HIT_PIXELS = 7.0;
// Both the reach within which a press takes the marker and the measure for its ring (0.6 of it)
// and its cross arms (1.4 of it).
constexpr double MARKER_PIXELS = 9.0;
constexpr double MARGIN_PIXELS = 12.0;
// How far zooming may go from the fitted scale, either way.
constexpr double ZOOM_RANGE = 400.0;
constexpr double ZOOM_STEP = 1.25;

// Seen centres as blue discs, inferred ones as reddish purple rings: both
// Okabe-Ito colours, apart from each other and from the orange and sky blue
// of the two spiral families drawn under them.
const QColor& SeenColour()
{
    return PaletteColour(4);
}

const QColor& InferredColour()
{
    return PaletteColour(6);
}

// Light shades by the number of sides, so that pentagons and heptagons in a
// field of hexagons stand out and the lines stay readable over them.
QColor CellShade(int sides)
{
    switch (sides) {
    case 5:
        return QColor(230, 159, 0, 70);
    case 6:
        return QColor(160, 160, 160, 45);
    case 7:
        return QColor(86, 180, 233, 80);
    default:
        return QColor(0, 158, 115, 70);
    }
}

double Distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

CMeasureCanvas::CMeasureCanvas(CMeasureDocument& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setFocusPolicy(Qt::StrongFocus);
    // Moves are needed only while a button is held, since only drags use them.
    setMouseTracking(false);
    // Promises Qt that paintEvent covers every pixel, which its opening fillRect does; without
    // that fill, stale contents would show.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Seed centres and counted spirals"));
    setAccessibleDescription(
        tr("Click on empty ground to add a centre, click on a centre to remove it, drag a centre "
           "to move it, drag the red marker to set the pattern's centre"));
    setToolTip(accessibleDescription());
    connect(&m_document, &CMeasureDocument::analysisShown, this, &CMeasureCanvas::OnAnalysisShown);
    connect(&m_document, &CMeasureDocument::stateChanged, this, &CMeasureCanvas::OnStateChanged);
}

QPointF CMeasureCanvas::ViewPosition(PlanePoint point) const
{
    // m_origin is where the plane's (0, 0) falls in the window. With the origin at (100, 200) and
    // a scale of 2, the plane point (10, 30) lands at (120, 140).
    return {m_origin.x() + point.x * m_scale, m_origin.y() - point.y * m_scale};
}

PlanePoint CMeasureCanvas::PlanePosition(QPointF view) const
{
    // The inverse of ViewPosition. It divides by m_scale, which FitToWindow never leaves at 0 or
    // below.
    return {(view.x() - m_origin.x()) / m_scale, (m_origin.y() - view.y()) / m_scale};
}

void CMeasureCanvas::ZoomBy(double factor, QPointF about)
{
    // The fitted scale is the measure of how far is too far.
    const PlanePoint fixed = PlanePosition(about);
    m_scale = std::clamp(m_scale * factor, m_fitScale / ZOOM_RANGE, m_fitScale * ZOOM_RANGE);
    // Solved so that the plane point found under `about` before the change stays there. With the
    // origin at (100, 200), scale 2 and `about` (120, 140), that point is (10, 30); a factor of
    // 1.25 gives scale 2.5 and origin (95, 215). Using the clamped scale keeps the picture still
    // once the limit is reached.
    m_origin = about - QPointF(fixed.x * m_scale, -fixed.y * m_scale);
    // A view chosen by hand survives resizing; FitToWindow turns following on again.
    m_bFollowsWindow = false;
    update();
}

void CMeasureCanvas::ZoomIn()
{
    ZoomBy(ZOOM_STEP, rect().center());
}

void CMeasureCanvas::ZoomOut()
{
    ZoomBy(1.0 / ZOOM_STEP, rect().center());
}

void CMeasureCanvas::FitToWindow()
{
    // The bounds start inside out, so that the first point sets all four. With neither points nor
    // a photograph they stay so, and the square from -1 to 1 is used instead.
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (const MeasuredPoint& p : m_document.Points()) {
        x0 = std::min(x0, p.at.x);
        x1 = std::max(x1, p.at.x);
        y0 = std::min(y0, p.at.y);
        y1 = std::max(y1, p.at.y);
    }
    if (const Photo* photo = m_document.PhotoShown().get()) {
        x0 = std::min(x0, 0.0);
        y0 = std::min(y0, 0.0);
        x1 = std::max(x1, double(photo->width));
        y1 = std::max(y1, double(photo->height));
    }
    if (!(x1 >= x0) || !(y1 >= y0)) {
        x0 = y0 = -1.0;
        x1 = y1 = 1.0;
    }
    const double wide = std::max(1.0, width() - 2.0 * MARGIN_PIXELS);
    const double high = std::max(1.0, height() - 2.0 * MARGIN_PIXELS);
    // The tighter direction decides. A 200 by 100 pattern in an 800 by 424 window has 776 by 400
    // between the margins, so the scale is the smaller of 3.88 and 4.
    m_scale = std::min(wide / std::max(x1 - x0, 1e-300), high / std::max(y1 - y0, 1e-300));
    if (!std::isfinite(m_scale) || !(m_scale > 0.0))
        m_scale = 1.0;
    m_fitScale = m_scale;
    // Puts the middle of the bounds in the middle of the window; the signs differ because y is
    // flipped.
    m_origin = QPointF(width() / 2.0 - 0.5 * (x0 + x1) * m_scale, height() / 2.0 + 0.5 * (y0 + y1) * m_scale);
    m_bFollowsWindow = true;
    update();
}

void CMeasureCanvas::SetVoronoiShown(bool shown)
{
    m_bVoronoi = shown;
    update();
}

void CMeasureCanvas::SetAnnuliShown(bool shown)
{
    m_bAnnuli = shown;
    update();
}

PlanePoint CMeasureCanvas::CentreShown() const
{
    // A centre held in the document's state goes before the analysis's own. With neither there is
    // no marker, which callers check for themselves.
    if (m_document.State().centre)
        return *m_document.State().centre;
    if (const PointsAnalysis* analysis = m_document.Analysis())
        return analysis->centre;
    return {};
}

int CMeasureCanvas::PointNear(QPointF view) const
{
    // Stays -1 when no centre is within reach. Distances are taken in window pixels, so the reach
    // is the same at every zoom. Of two equally near, the later wins, which is the one painted on
    // top.
    int best = -1;
    double nearest = HIT_PIXELS;
    const std::vector<MeasuredPoint>& points = m_document.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = Distance(ViewPosition(points[i].at), view);
        if (d <= nearest) {
            nearest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Seeds 20 pixels apart on the screen get a radius of 4.4; at 40 apart, 8.8 is held down to 7.
// Without a spacing the radius is 3.
double CMeasureCanvas::DotRadius() const
{
    // A quarter of the spacing of the seeds as shown, kept large enough to
    // hit and small enough not to hide the lines.
    return m_spacing > 0.0 ? std::clamp(0.22 * m_spacing * m_scale, 1.75, 7.0) : 3.0;
}

void CMeasureCanvas::OnAnalysisShown()
{
    const PointsAnalysis* analysis = m_document.Analysis();
    // The cached cells are recognised by the analysis's address alone, and a new analysis could
    // sit at the old address, so the cache is dropped here.
    m_cellsOf = nullptr;
    // Without an analysis the last spacing stays, and the dots keep their size.
    if (analysis) {
        // Each point's nearest neighbour, a Delaunay neighbour: the seeds'
        // spacing, whether or not any spirals were counted.
        const DelaunayGraph& graph = analysis->graph;
        std::vector<double> nearest;
        // The neighbours of point i are the entries of graph.neighbours from first[i] up to but
        // not including first[i + 1]. Adding to i, rather than subtracting from the unsigned size,
        // keeps an empty list from wrapping round.
        for (std::size_t i = 0; i + 1 < graph.first.size(); ++i) {
            double d = HUGE_VAL;
            for (int k = graph.first[i]; k < graph.first[i + 1]; ++k) {
                const PlanePoint& a = analysis->points[i];
                const PlanePoint& b = analysis->points[static_cast<std::size_t>(graph.neighbours[k])];
                d = std::min(d, std::hypot(a.x - b.x, a.y - b.y));
            }
            // A point without neighbours still has HUGE_VAL and must not count towards the median.
            if (std::isfinite(d))
                nearest.push_back(d);
        }
        if (!nearest.empty()) {
            const auto middle = nearest.begin() + static_cast<std::ptrdiff_t>(nearest.size() / 2);
            // Only the middle element is needed in its place, so a full sort is spared. The median
            // is little moved by stray points; of an even number it is the upper of the two middle
            // ones, 5 for 2, 3, 5 and 9.
            std::nth_element(nearest.begin(), middle, nearest.end());
            m_spacing = *middle;
        }
    }
    update();
}

void CMeasureCanvas::OnStateChanged()
{
    // Not fitted again: a centre added beyond the rim must not move the
    // picture under the mouse.
    update();
}

void CMeasureCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The window is often opened before it is shown at its final size.
    if (m_bFollowsWindow)
        FitToWindow();
}

void CMeasureCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // Painted from back to front, so that the centres and the marker, which the mouse can take,
    // end up on top.
    PaintPhoto(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (const PointsAnalysis* analysis = m_document.Analysis()) {
        if (m_bVoronoi)
            PaintCells(painter, *analysis);
        if (m_bAnnuli) {
            // Dashes on a light halo, to be seen on a dark photograph too.
            painter.setBrush(Qt::NoBrush);
            const QPointF centre = ViewPosition(analysis->centre);
            for (const QPen& pen :
                 {QPen(QColor(255, 255, 255, 150), 3.0), QPen(QColor(90, 90, 90), 1.0, Qt::DashLine)}) {
                painter.setPen(pen);
                for (const PointsAnnulus& ring : analysis->annuli)
                    painter.drawEllipse(centre, ring.middle * m_scale, ring.middle * m_scale);
            }
        }
        PaintSpirals(painter, *analysis);
    }
    PaintPoints(painter);
    PaintCentre(painter);
}

void CMeasureCanvas::PaintPhoto(QPainter& painter)
{
    const Photo* photo = m_document.PhotoShown().get();
    if (!photo)
        return;
    // Converted once for each photograph. m_imageOf keeps the photograph alive, so its address
    // cannot pass to another while it is compared here.
    if (m_imageOf.get() != photo) {
        m_image = PhotoImage(*photo);
        m_imageOf = m_document.PhotoShown();
    }
    // The photograph covers [0, width] x [0, height] of the plane, y up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale < 4.0);
    // The rectangle wants its top left corner first, which is (0, height) where y runs up.
    painter.drawImage(QRectF(ViewPosition({0.0, double(photo->height)}), ViewPosition({double(photo->width), 0.0})),
                      m_image);
}

void CMeasureCanvas::PaintCells(QPainter& painter, const PointsAnalysis& analysis)
{
    // Measured once for each analysis and kept in plane coordinates, so that panning and zooming
    // only convert the corners.
    if (m_cellsOf != &analysis) {
        m_cells.clear();
        m_cellSides.clear();
        for (const int i : analysis.counted) {
            VoronoiCell cell = MeasureVoronoiCell(analysis.points, analysis.graph, i, true);
            // Skipped before either list grows: m_cells[c] and m_cellSides[c] must describe the
            // same cell.
            if (!cell.bounded)
                continue;
            m_cells.push_back(std::move(cell.corners));
            m_cellSides.push_back(cell.sides);
        }
        m_cellsOf = &analysis;
    }
    painter.setPen(QPen(QColor(255, 255, 255, 200), 0.75));
    for (std::size_t c = 0; c < m_cells.size(); ++c) {
        QPolygonF polygon;
        for (const PlanePoint& corner : m_cells[c])
            polygon << ViewPosition(corner);
        painter.setBrush(CellShade(m_cellSides[c]));
        painter.drawPolygon(polygon);
    }
    painter.setBrush(Qt::NoBrush);
}

void CMeasureCanvas::PaintSpirals(QPainter& painter, const PointsAnalysis& analysis)
{
    // The edges index the analysis' own list of points, which is the
    // document's in another order.
    QPainterPath first;
    // One path for each family, so that each is stroked once with its own pen, the second over the
    // first.
    QPainterPath second;
    for (const PointsAnnulus& ring : analysis.annuli) {
        for (const auto& [a, b] : ring.edgesM) {
            first.moveTo(ViewPosition(analysis.points[a]));
            first.lineTo(ViewPosition(analysis.points[b]));
        }
        for (const auto& [a, b] : ring.edgesN) {
            second.moveTo(ViewPosition(analysis.points[a]));
            second.lineTo(ViewPosition(analysis.points[b]));
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(FirstFamilyColour(), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(first);
    painter.setPen(QPen(SecondFamilyColour(), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(second);
}

void CMeasureCanvas::PaintPoints(QPainter& painter)
{
    const double r = DotRadius();
    const std::vector<MeasuredPoint>& points = m_document.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The document learns of a move only on release; until then the dragged centre is drawn at
        // the mouse.
        const bool dragged = m_drag == Drag::Point && m_bDragMoved && static_cast<int>(i) == m_dragIndex;
        const QPointF at = dragged ? m_dragAt : ViewPosition(points[i].at);
        if (points[i].inferred) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(InferredColour(), std::max(1.5, r / 2.5)));
            painter.drawEllipse(at, r * 1.3, r * 1.3);
        } else {
            painter.setPen(QPen(Qt::white, 1.0));
            painter.setBrush(SeenColour());
            painter.drawEllipse(at, r, r);
        }
    }
    painter.setBrush(Qt::NoBrush);
}

void CMeasureCanvas::PaintCentre(QPainter& painter)
{
    if (!m_document.Analysis() && !m_document.State().centre)
        return;
    const QPointF at = m_drag == Drag::Centre && m_bDragMoved ? m_dragAt : ViewPosition(CentreShown());
    painter.setBrush(Qt::NoBrush);
    // Drawn twice, wide in white and then narrower in red, which leaves a white rim that sets the
    // marker off from a dark photograph.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(200, 0, 0), 2.0}}) {
        painter.setPen(QPen(colour, width));
        painter.drawEllipse(at, MARKER_PIXELS * 0.6, MARKER_PIXELS * 0.6);
        painter.drawLine(at - QPointF(MARKER_PIXELS * 1.4, 0), at + QPointF(MARKER_PIXELS * 1.4, 0));
        painter.drawLine(at - QPointF(0, MARKER_PIXELS * 1.4), at + QPointF(0, MARKER_PIXELS * 1.4));
    }
}

void CMeasureCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    m_pressAt = at;
    m_dragAt = at;
    m_bDragMoved = false;
    m_dragIndex = -1;
    // Tested before any centre is looked for, so that Space with the left button pans even from on
    // top of one.
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && m_bSpaceHeld)) {
        m_drag = Drag::Pan;
        m_originAtPress = m_origin;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        // Pressing another button during a drag gives the drag up: the release then edits nothing.
        m_drag = Drag::None;
        return;
    }
    const int point = PointNear(at);
    const bool marker = (m_document.Analysis() || m_document.State().centre) &&
                        Distance(ViewPosition(CentreShown()), at) <= MARKER_PIXELS;
    // The marker usually sits among the innermost centres: the nearer of
    // the two is taken.
    if (marker && (point < 0 || Distance(ViewPosition(CentreShown()), at) <
                                    Distance(ViewPosition(m_document.Points()[point].at), at)))
        m_drag = Drag::Centre;
    else if (point >= 0) {
        m_drag = Drag::Point;
        m_dragIndex = point;
    } else {
        // Nothing is added yet, since the release has to show whether this was a click.
        m_drag = Drag::Ground;
    }
}

void CMeasureCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (m_drag == Drag::Pan) {
        // Reckoned from the origin at the press, not from the last move, so that rounding does not
        // add up.
        m_origin = m_originAtPress + (at - m_pressAt);
        m_bFollowsWindow = false;
        update();
        return;
    }
    if (m_drag == Drag::None)
        return;
    // Until the mouse has gone the platform's drag distance the press still counts as a click, so
    // a slight tremble does not move a centre. Once passed, it stays a drag even if the mouse
    // comes back.
    if (!m_bDragMoved && Distance(at, m_pressAt) < QApplication::startDragDistance())
        return;
    m_bDragMoved = true;
    m_dragAt = at;
    update();
}

void CMeasureCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = m_drag;
    // Cleared before the edit, so that a repaint the edit brings about draws the document's points
    // and not the drag.
    m_drag = Drag::None;
    unsetCursor();
    if (drag == Drag::Pan || drag == Drag::None)
        return;
    const QPointF at = event->position();
    // The release can lie further off than the last move reported, so the distance is tested once
    // more.
    if (!m_bDragMoved && Distance(at, m_pressAt) >= QApplication::startDragDistance())
        m_bDragMoved = true;
    const PlanePoint to = PlanePosition(at);
    bool done = true;
    switch (drag) {
    case Drag::Point:
        // A drag moves the centre and a plain click removes it.
        done = m_bDragMoved ? m_document.MovePoint(m_dragIndex, to) : m_document.RemovePoint(m_dragIndex);
        break;
    case Drag::Centre:
        // A click on the marker changes nothing.
        if (m_bDragMoved)
            m_document.SetCentre(to);
        break;
    case Drag::Ground:
        // Only a click adds a centre; a drag begun on empty ground is ignored.
        if (!m_bDragMoved)
            done = m_document.AddPoint(to);
        break;
    default:
        break;
    }
    m_bDragMoved = false;
    if (!done)
        emit editRefused(tr("Not done: two centres would be at the same place"));
    update();
}

void CMeasureCanvas::wheelEvent(QWheelEvent* event)
{
    // One notch of a wheel (120) is one zoom step.
    const double notches = event->angleDelta().y() / 120.0;
    // The power lets parts of a notch count: a delta of 60 zooms by the square root of 1.25, about
    // 1.118, and two of them make one full step. A negative delta zooms out by the inverse.
    if (notches != 0.0)
        ZoomBy(std::pow(ZOOM_STEP, notches), event->position());
    event->accept();
}

void CMeasureCanvas::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_bSpaceHeld = true;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CMeasureCanvas::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send repeated releases too; taking those would end the panning mode while
    // Space is still down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_bSpaceHeld = false;
        unsetCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
