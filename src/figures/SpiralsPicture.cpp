#include "SpiralsPicture.h"

#include "Palette.h"
#include "PhotoImage.h"

#include "analysis/AnnulusPairs.h"
#include "analysis/PatternAnalysis.h"
#include "analysis/PointsAnalysis.h"
#include "analysis/VoronoiStatistics.h"
#include "model/PatternEngine.h"
#include "photo/Photo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MARGIN = 16.0;

std::string PairText(ParastichyPair pair)
{
    return pair.Empty() ? std::string("no pair") : std::to_string(pair.m) + " and " + std::to_string(pair.n);
}

std::vector<SpiralsPicture::Cell> CountedCells(const std::vector<PlanePoint>& points, const DelaunayGraph& graph,
                                               const std::vector<int>& counted)
{
    std::vector<SpiralsPicture::Cell> cells;
    for (const int i : counted) {
        VoronoiCell cell = MeasureVoronoiCell(points, graph, i, true);
        if (cell.bounded)
            cells.push_back({std::move(cell.corners), cell.sides});
    }
    return cells;
}

// The shade of a cell of `sides` sides: pentagons warm, hexagons neutral,
// heptagons cool, the rest green, all light enough for the lines to show.
QColor CellColour(int sides)
{
    switch (sides) {
    case 5:
        return QColor(246, 196, 186);
    case 6:
        return QColor(226, 226, 226);
    case 7:
        return QColor(196, 208, 244);
    default:
        return QColor(194, 230, 190);
    }
}

// Plane to picture: the points' bounding box fitted into the plot, y up.
struct Frame
{
    double scale = 1.0;
    double left = 0.0;
    double top = 0.0;
    QPointF operator()(const PlanePoint& p) const { return {left + p.x * scale, top - p.y * scale}; }
};

Frame FitFrame(const SpiralsPicture& picture)
{
    double x0 = HUGE_VAL;
    double x1 = -HUGE_VAL;
    double y0 = HUGE_VAL;
    double y1 = -HUGE_VAL;
    for (std::size_t i = 0; i < picture.points.size(); ++i) {
        const double r = picture.radii.empty() ? 0.0 : std::max(picture.radii[i], 0.0);
        x0 = std::min(x0, picture.points[i].x - r);
        x1 = std::max(x1, picture.points[i].x + r);
        y0 = std::min(y0, picture.points[i].y - r);
        y1 = std::max(y1, picture.points[i].y + r);
    }
    Frame frame;
    if (!(x1 >= x0) || !(y1 >= y0))
        return frame;
    const double span = std::max({x1 - x0, y1 - y0, 1e-300});
    frame.scale = (SPIRALS_PLOT_SIZE - 2.0 * MARGIN) / span;
    frame.left = SPIRALS_PLOT_SIZE / 2.0 - 0.5 * (x0 + x1) * frame.scale;
    frame.top = SPIRALS_PLOT_SIZE / 2.0 + 0.5 * (y0 + y1) * frame.scale;
    return frame;
}

void DrawLines(QPainter& painter, const Frame& frame, const SpiralsPicture& picture,
               const std::vector<std::pair<int, int>>& lines, const QColor& colour, double width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    QPainterPath path;
    for (const auto& [a, b] : lines) {
        path.moveTo(frame(picture.points[a]));
        path.lineTo(frame(picture.points[b]));
    }
    painter.drawPath(path);
}

void DrawKey(QPainter& painter, const SpiralsPicture& picture)
{
    const int left = SPIRALS_PLOT_SIZE + 8;
    int y = 20;
    const int line = 18;
    QFont font("Helvetica");
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(left, y, "Counted spirals");
    font.setBold(false);
    painter.setFont(font);
    y += line + 4;

    const auto swatchLine = [&](const QColor& colour, const QString& text) {
        painter.setPen(QPen(colour, 3.0));
        painter.drawLine(left, y - 4, left + 22, y - 4);
        painter.setPen(Qt::black);
        painter.drawText(left + 30, y, text);
        y += line;
    };
    swatchLine(FirstFamilyColour(), "family of m");
    swatchLine(SecondFamilyColour(), "family of n");
    painter.setPen(QPen(QColor(150, 150, 150), 1.0, Qt::DashLine));
    painter.drawLine(left, y - 4, left + 22, y - 4);
    painter.setPen(Qt::black);
    painter.drawText(left + 30, y, "circles counted on");
    y += line + 6;

    painter.drawText(left, y, "annulus: m and n");
    y += line;
    // Long lists are cut: the outer annuli matter most, but all fit up to
    // the Voronoi key.
    const int room = (SPIRALS_PICTURE_HEIGHT - y - (picture.voronoi ? 6 * line : line)) / line;
    const int count = static_cast<int>(picture.pairs.size());
    const int first = std::max(0, count - std::max(room, 1));
    if (first > 0) {
        painter.drawText(left, y, QString::fromStdString("(" + std::to_string(first) + " inner annuli left out)"));
        y += line;
    }
    for (int g = first; g < count; ++g) {
        painter.drawText(left, y, QString::fromStdString(std::to_string(g + 1) + ": " + picture.pairs[g]));
        y += line;
    }
    if (!picture.voronoi)
        return;
    y += 6;
    painter.drawText(left, y, "Voronoi cells");
    y += line;
    const std::pair<int, const char*> kinds[] = {{5, "5 sides"}, {6, "6 sides"}, {7, "7 sides"}, {0, "other"}};
    for (const auto& [sides, text] : kinds) {
        painter.fillRect(QRectF(left, y - 12, 22, 14), CellColour(sides));
        painter.setPen(QPen(QColor(160, 160, 160), 1.0));
        painter.drawRect(QRectF(left, y - 12, 22, 14));
        painter.setPen(Qt::black);
        painter.drawText(left + 30, y, text);
        y += line;
    }
}

} // namespace

SpiralsPicture PointsPicture(const PointsAnalysis& a, bool voronoi)
{
    SpiralsPicture picture;
    picture.points = a.points;
    picture.centre = a.centre;
    for (const PointsAnnulus& ring : a.annuli) {
        picture.circles.push_back(ring.middle);
        picture.pairs.push_back(PairText(ring.pair));
        picture.first.insert(picture.first.end(), ring.edgesM.begin(), ring.edgesM.end());
        picture.second.insert(picture.second.end(), ring.edgesN.begin(), ring.edgesN.end());
    }
    picture.voronoi = voronoi;
    if (voronoi)
        picture.cells = CountedCells(a.points, a.graph, a.counted);
    return picture;
}

SpiralsPicture PatternPicture(const CPatternEngine& pattern, const PatternAnalysis& a, bool voronoi)
{
    // The view's y axis points down; the picture's up, so flipping it shows
    // the pattern as the view does.
    SpiralsPicture picture;
    const int count = pattern.m_nLoci;
    double reach = 0.0;
    for (int i = 0; i < count; ++i) {
        picture.points.push_back({pattern.m_loci[i].x, -pattern.m_loci[i].y});
        picture.radii.push_back(pattern.m_loci[i].radius);
        reach = std::max(reach, pattern.m_loci[i].distance);
    }
    picture.centre = {pattern.Inputs().centreX, -pattern.Inputs().centreY};

    const std::vector<int> order = OrderByDistance(pattern.m_loci, count);
    const int rings = static_cast<int>(a.annuli.size());
    for (int g = 0; g < rings; ++g) {
        const AnnulusSummary& ring = a.annuli[g].summary;
        picture.circles.push_back(0.5 * (ring.fromDistance + ring.toDistance));
        picture.pairs.push_back(PairText(ring.pair));
        if (ring.pair.Empty())
            continue;
        for (int k = AnnulusStart(g, count, rings); k < AnnulusStart(g + 1, count, rings); ++k) {
            const int i = order[k];
            if (i - ring.pair.m >= 0)
                picture.first.emplace_back(i, i - ring.pair.m);
            if (i - ring.pair.n >= 0)
                picture.second.emplace_back(i, i - ring.pair.n);
        }
    }
    picture.voronoi = voronoi;
    if (voronoi) {
        std::vector<int> counted;
        for (int i = 0; i < count; ++i)
            if (pattern.m_loci[i].distance <= VORONOI_COUNTED_SHARE * reach)
                counted.push_back(i);
        picture.cells = CountedCells(picture.points, TriangulatePoints(picture.points), counted);
    }
    return picture;
}

QPointF SpiralsPosition(const SpiralsPicture& picture, PlanePoint point)
{
    return FitFrame(picture)(point);
}

void PaintSpiralsPicture(QPainter& painter, const SpiralsPicture& picture)
{
    painter.fillRect(QRect(0, 0, SPIRALS_PICTURE_WIDTH, SPIRALS_PICTURE_HEIGHT), Qt::white);
    const Frame frame = FitFrame(picture);
    // Cells of the outermost counted points may reach far out.
    painter.setClipRect(QRect(0, 0, SPIRALS_PLOT_SIZE, SPIRALS_PICTURE_HEIGHT));
    if (picture.photo) {
        // The photograph covers [0, width] x [0, height] of the points' plane.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QRectF(frame(PlanePoint{0.0, double(picture.photo->height)}),
                                 frame(PlanePoint{double(picture.photo->width), 0.0})),
                          PhotoImage(*picture.photo));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(QPen(QColor(255, 255, 255), 0.75));
    for (const SpiralsPicture::Cell& cell : picture.cells) {
        QPolygonF polygon;
        for (const PlanePoint& corner : cell.corners)
            polygon << frame(corner);
        painter.setBrush(CellColour(cell.sides));
        painter.drawPolygon(polygon);
    }
    painter.setBrush(Qt::NoBrush);

    painter.setPen(QPen(QColor(150, 150, 150), 1.0, Qt::DashLine));
    const QPointF centre = frame(picture.centre);
    for (const double r : picture.circles)
        painter.drawEllipse(centre, r * frame.scale, r * frame.scale);

    if (!picture.radii.empty()) {
        painter.setPen(QPen(QColor(170, 170, 170), 0.75));
        for (std::size_t i = 0; i < picture.points.size(); ++i)
            if (picture.radii[i] > 0.0)
                painter.drawEllipse(frame(picture.points[i]), picture.radii[i] * frame.scale,
                                    picture.radii[i] * frame.scale);
    }

    DrawLines(painter, frame, picture, picture.first, FirstFamilyColour(), 1.5);
    DrawLines(painter, frame, picture, picture.second, SecondFamilyColour(), 1.5);

    // Dots a quarter of the typical spacing across, within 1 to 3 pixels.
    std::vector<double> spacing;
    for (const auto& lines : {&picture.first, &picture.second})
        for (const auto& [a, b] : *lines)
            spacing.push_back(
                std::hypot(picture.points[a].x - picture.points[b].x, picture.points[a].y - picture.points[b].y));
    double dot = 2.0;
    if (!spacing.empty()) {
        std::nth_element(spacing.begin(), spacing.begin() + static_cast<std::ptrdiff_t>(spacing.size() / 2),
                         spacing.end());
        dot = std::clamp(0.25 * spacing[spacing.size() / 2] * frame.scale, 1.0, 3.0);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const PlanePoint& p : picture.points)
        painter.drawEllipse(frame(p), dot, dot);
    painter.setBrush(Qt::NoBrush);

    painter.setPen(QPen(QColor(200, 0, 0), 1.5));
    painter.drawLine(centre - QPointF(6, 0), centre + QPointF(6, 0));
    painter.drawLine(centre - QPointF(0, 6), centre + QPointF(0, 6));

    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1.0));
    painter.drawLine(SPIRALS_PLOT_SIZE, 0, SPIRALS_PLOT_SIZE, SPIRALS_PICTURE_HEIGHT);
    DrawKey(painter, picture);
}
