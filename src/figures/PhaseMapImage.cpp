#include "PhaseMapImage.h"

#include "PairColouring.h"
#include "Palette.h"
#include "VanItersonBranches.h"

#include "export/SurfacePlotSettings.h"
#include "model/InputLimits.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LEFT = 80;
constexpr int TOP = 40;
constexpr int BOTTOM = 60;
constexpr int KEY_GAP = 20;
constexpr int KEY_WIDTH = 170;
constexpr int ENTRY_HEIGHT = 18;
constexpr int PLOT_WIDTH = 600;
constexpr int PLOT_HEIGHT = 450;
// The key's height for its title and `entries` lines.
constexpr int KeyHeight(int entries)
{
    return 30 + entries * ENTRY_HEIGHT;
}

// The largest picture: a cell is at least a pixel a side, and the key holds
// at most every colour, the other pairs, "no pair" and the branch line. It
// is far within the limit of every picture the command line writes, so
// no grid the options accept is refused for its size.
constexpr int MAX_PLOT_SIDE = std::max({PLOT_WIDTH, PLOT_HEIGHT, MAX_PLOT_INCREMENTS});
static_assert(static_cast<long long>(LEFT + MAX_PLOT_SIDE + KEY_GAP + KEY_WIDTH) *
                      std::max(TOP + MAX_PLOT_SIDE + BOTTOM, TOP + KeyHeight(PALETTE_SIZE + 3) + 10) <=
                  MAX_IMAGE_PIXELS,
              "a phase map of the most increments fits the picture limit");
const QColor NO_PAIR(235, 235, 235);

QString Number(double value)
{
    return QString::number(value, 'g', 4);
}

struct Plot
{
    int cellWidth;
    int cellHeight;
    int width;
    int height;
    double angleLow, angleHigh, radiusLow, radiusHigh;

    double X(double angle) const
    {
        return LEFT + cellWidth * 0.5 + (angle - angleLow) / (angleHigh - angleLow) * (width - cellWidth);
    }
    double Y(double radius) const
    {
        return TOP + height - cellHeight * 0.5 -
               (radius - radiusLow) / (radiusHigh - radiusLow) * (height - cellHeight);
    }
    double AngleAt(double x) const
    {
        return angleLow + (x - LEFT - cellWidth * 0.5) / (width - cellWidth) * (angleHigh - angleLow);
    }
};

// The plot of a grid of `angles` x `radii` (at least two of each).
Plot PlotOf(const std::vector<double>& angles, const std::vector<double>& radii)
{
    const int columns = static_cast<int>(angles.size());
    const int rows = static_cast<int>(radii.size());
    Plot plot{};
    plot.cellWidth = std::max(1, PLOT_WIDTH / columns);
    plot.cellHeight = std::max(1, PLOT_HEIGHT / rows);
    plot.width = plot.cellWidth * columns;
    plot.height = plot.cellHeight * rows;
    plot.angleLow = angles.front();
    plot.angleHigh = angles.back();
    plot.radiusLow = radii.front();
    plot.radiusHigh = radii.back();
    return plot;
}

void DrawBranches(QPainter& painter, const Plot& plot, int largest, double twoPi)
{
    painter.setPen(QPen(Qt::black, 1.6));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(LEFT, TOP, plot.width, plot.height);
    std::vector<BranchStep> steps;
    for (int column = 0; column < plot.width; ++column) {
        const double x = LEFT + column + 0.5;
        const double d = plot.AngleAt(x);
        steps.push_back({d, x, d >= plot.angleLow && d <= plot.angleHigh});
    }
    DrawVanItersonBranches(
        painter, largest, steps,
        [&](double rise) -> std::optional<double> {
            const double ratio = std::expm1(rise * twoPi);
            if (ratio >= plot.radiusLow && ratio <= plot.radiusHigh)
                return plot.Y(ratio);
            return std::nullopt;
        },
        true);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

QPointF PhaseMapPosition(const std::vector<double>& angles, const std::vector<double>& radii, double angle,
                         double radius)
{
    const Plot plot = PlotOf(angles, radii);
    return {plot.X(angle), plot.Y(radius)};
}

QImage PaintPhaseMap(const std::vector<double>& angles, const std::vector<double>& radii,
                     const std::vector<PhasePoint>& points, bool arithmetic, double twoPi)
{
    const int columns = static_cast<int>(angles.size());
    const int rows = static_cast<int>(radii.size());
    if (columns < 2 || rows < 2 || points.size() != angles.size() * radii.size())
        return {};

    const Plot plot = PlotOf(angles, radii);

    std::vector<ParastichyPair> pairs;
    bool empty = false;
    for (const PhasePoint& p : points) {
        pairs.push_back(p.pair);
        empty = empty || p.pair.Empty();
    }
    const CPairColouring colours(pairs);
    const bool others = colours.Others() > 0;
    const std::vector<ParastichyPair> keyed = colours.Keyed();

    const int entries = static_cast<int>(keyed.size()) + (others ? 1 : 0) + (empty ? 1 : 0) + (arithmetic ? 0 : 1);
    const int keyHeight = KeyHeight(entries);
    const int imageWidth = LEFT + plot.width + KEY_GAP + KEY_WIDTH;
    const int imageHeight = std::max(TOP + plot.height + BOTTOM, TOP + keyHeight + 10);

    QImage image(imageWidth, imageHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    // The face of the view's own text.
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    painter.setFont(font);

    for (std::size_t i = 0; i < points.size(); ++i) {
        const int a = static_cast<int>(i / radii.size());
        const int r = static_cast<int>(i % radii.size());
        const QColor colour = points[i].pair.Empty() ? NO_PAIR : colours.Colour(points[i].pair);
        painter.fillRect(LEFT + a * plot.cellWidth, TOP + plot.height - (r + 1) * plot.cellHeight, plot.cellWidth,
                         plot.cellHeight, colour);
    }

    if (!arithmetic)
        DrawBranches(painter, plot, colours.Largest(), twoPi);

    // Frame, ticks and labels.
    painter.setPen(Qt::black);
    painter.drawRect(LEFT - 1, TOP - 1, plot.width + 1, plot.height + 1);
    for (int k = 0; k <= 4; ++k) {
        const double angle = plot.angleLow + (plot.angleHigh - plot.angleLow) * k / 4.0;
        const int x = static_cast<int>(plot.X(angle));
        painter.drawLine(x, TOP + plot.height, x, TOP + plot.height + 4);
        painter.drawText(QRect(x - 40, TOP + plot.height + 6, 80, 16), Qt::AlignHCenter, Number(angle));
        const double radius = plot.radiusLow + (plot.radiusHigh - plot.radiusLow) * k / 4.0;
        const int y = static_cast<int>(plot.Y(radius));
        painter.drawLine(LEFT - 5, y, LEFT - 1, y);
        painter.drawText(QRect(0, y - 8, LEFT - 8, 16), Qt::AlignRight | Qt::AlignVCenter, Number(radius));
    }
    painter.drawText(QRect(LEFT, TOP + plot.height + 24, plot.width, 16), Qt::AlignHCenter,
                     "divergence (fraction of a turn)");
    painter.save();
    painter.translate(16, TOP + plot.height / 2);
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height / 2, -10, plot.height, 16), Qt::AlignHCenter,
                     arithmetic ? "radial separation (pixels)" : "geometric ratio");
    painter.restore();
    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(LEFT, 8, plot.width, 20), Qt::AlignHCenter, "Contact parastichy pair of the outer annulus");

    // The key.
    const int keyX = LEFT + plot.width + KEY_GAP;
    int y = TOP;
    painter.drawText(QRect(keyX, y, KEY_WIDTH, 16), Qt::AlignLeft, "pair m, n");
    painter.setFont(font);
    y += 22;
    auto entry = [&](const QColor& colour, const QString& text) {
        painter.fillRect(keyX, y + 2, 14, 12, colour);
        painter.setPen(Qt::black);
        painter.drawRect(keyX, y + 2, 13, 11);
        painter.drawText(QRect(keyX + 20, y, KEY_WIDTH - 20, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
        y += ENTRY_HEIGHT;
    };
    for (const ParastichyPair& pair : keyed)
        entry(colours.Colour(pair), QString("%1, %2").arg(pair.m).arg(pair.n));
    if (others)
        entry(CPairColouring::OTHER_PAIRS, QString("%1 other pairs").arg(colours.Others()));
    if (empty)
        entry(NO_PAIR, "no pair");
    if (!arithmetic) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(keyX, y + 8, keyX + 14, y + 8);
        painter.setPen(Qt::black);
        painter.drawText(QRect(keyX + 20, y, KEY_WIDTH - 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         "Van Iterson branch");
    }
    painter.end();
    return image;
}
