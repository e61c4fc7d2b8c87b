#include "GrowPicture.h"

#include "PairColouring.h"
#include "Palette.h"
#include "VanItersonBranches.h"

#include "growth/TurnTrig.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// The front's disks.
const QColor DISK_FILL(0, 114, 178, 60);
const QColor DISK_EDGE(0, 90, 150);
const QColor NO_PAIR(200, 200, 200);
constexpr double UNSETTLED_RING_WIDTH = 1.5;
constexpr int MOST_PRIMORDIA_SHOWN = 300;
constexpr double LARGEST_LOG_DISTANCE_SHOWN = 5.0;

QFont TextFont(int pixels, bool bold = false)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The overlay's key: "m = 8" and "n = 13" beside their colours, or that
// there is no pair.
void DrawKey(QPainter& painter, ParastichyPair pair)
{
    painter.setFont(TextFont(12, true));
    const QRect box(8, 8, 90, pair.Empty() ? 22 : 40);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(box);
    if (pair.Empty()) {
        painter.drawText(box, Qt::AlignCenter, "no pair");
        return;
    }
    const int numbers[2] = {pair.m, pair.n};
    const QColor colours[2] = {FirstFamilyColour(), SecondFamilyColour()};
    for (int k = 0; k < 2; ++k) {
        const int y = box.top() + 12 + 18 * k;
        painter.setPen(QPen(colours[k], 3));
        painter.drawLine(box.left() + 6, y, box.left() + 26, y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(box.left() + 32, y - 8, 56, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QString("%1 = %2").arg(k == 0 ? "m" : "n").arg(numbers[k]));
    }
}

} // namespace

void PaintInhibitionPicture(QPainter& painter, int width, int height, const InhibitionRun& run, ParastichyPair pair)
{
    const int count = static_cast<int>(run.primordia.size());
    // The newest few hundred, out to where the distances have grown some
    // fifty-fold: further out the newest would shrink below a pixel.
    int oldest = std::max(0, count - MOST_PRIMORDIA_SHOWN);
    while (oldest < count - 1 && run.primordia[oldest].logDistance > LARGEST_LOG_DISTANCE_SHOWN)
        ++oldest;
    const double reach = std::max(1.0, run.primordia[oldest].distance);
    const double scale = 0.45 * std::min(width, height) / reach;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    auto place = [&](const Primordium& p) { return QPointF(cx + p.x * scale, cy - p.y * scale); };

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::gray, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(cx, cy), scale, scale);

    if (!pair.Empty()) {
        const int numbers[2] = {pair.m, pair.n};
        const QColor colours[2] = {FirstFamilyColour(), SecondFamilyColour()};
        for (int k = 0; k < 2; ++k) {
            painter.setPen(QPen(colours[k], 1));
            for (int i = oldest + numbers[k]; i < count; ++i)
                painter.drawLine(place(run.primordia[i]), place(run.primordia[i - numbers[k]]));
        }
    }
    painter.setPen(QPen(DISK_EDGE, 1));
    painter.setBrush(DISK_FILL);
    for (int i = oldest; i < count; ++i) {
        const Primordium& p = run.primordia[i];
        // A primordium grows with the apex: its size is its distance's share.
        const double g = std::isfinite(p.g) ? p.g : run.settings.gLast;
        const double r = std::max(1.5, 0.5 * std::min(0.6, std::max(0.05, -std::expm1(-g))) * p.distance * scale);
        if (std::isfinite(p.distance))
            painter.drawEllipse(place(p), r, r);
    }
    painter.setBrush(Qt::NoBrush);
    DrawKey(painter, pair);
}

void PaintDiskPicture(QPainter& painter, int width, int height, const DiskRun& run, ParastichyPair pair)
{
    const double scale = width; // pixels a unit: the circumference across
    double top = 0.0;
    for (const StackedDisk& d : run.disks)
        top = std::max(top, d.z + d.radius);
    // Room above the front for the key and the count.
    top += 60.0 / scale;
    const double bottom = top - static_cast<double>(height) / scale;
    auto place = [&](double x, double z) { return QPointF(x * scale, (top - z) * scale); };
    const int count = static_cast<int>(run.disks.size());
    auto visible = [&](const StackedDisk& d) { return d.z + d.radius >= bottom; };

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(0, 0, width, height);
    // The disks, with their images across the seam.
    painter.setPen(QPen(DISK_EDGE, 1));
    painter.setBrush(DISK_FILL);
    for (const StackedDisk& d : run.disks) {
        if (!visible(d))
            continue;
        for (int shift = -1; shift <= 1; ++shift)
            painter.drawEllipse(place(d.x + shift, d.z), d.radius * scale, d.radius * scale);
    }
    painter.setBrush(Qt::NoBrush);
    auto link = [&](const StackedDisk& a, const StackedDisk& b, const QPen& pen) {
        double dx = b.x - a.x;
        dx -= std::round(dx);
        painter.setPen(pen);
        for (int shift = -1; shift <= 1; ++shift)
            painter.drawLine(place(a.x + shift, a.z), place(a.x + shift + dx, b.z));
    };
    if (!pair.Empty()) {
        const int numbers[2] = {pair.m, pair.n};
        const QColor colours[2] = {FirstFamilyColour(), SecondFamilyColour()};
        for (int k = 0; k < 2; ++k) {
            for (int i = numbers[k]; i < count; ++i) {
                if (visible(run.disks[i]))
                    link(run.disks[i], run.disks[i - numbers[k]], QPen(colours[k], 0.8));
            }
        }
    }
    // The front, thick: up links orange, down links sky blue.
    const std::size_t links = run.front.size();
    for (std::size_t k = 0; k < links; ++k) {
        const StackedDisk& a = run.disks[run.front[k]];
        const StackedDisk& b = run.disks[run.front[(k + 1) % links]];
        double dx = b.x - a.x;
        dx -= std::floor(dx);
        if (links == 1)
            dx = 1.0;
        painter.setPen(QPen(b.z > a.z ? FirstFamilyColour() : SecondFamilyColour(), 3));
        for (int shift = -1; shift <= 0; ++shift)
            painter.drawLine(place(a.x + shift, a.z), place(a.x + shift + dx, b.z));
    }
    painter.setClipping(false);
    DrawKey(painter, pair);
    painter.setFont(TextFont(12));
    painter.setPen(Qt::black);
    const FrontCount front = run.disks.back().front;
    painter.drawText(QRect(width - 260, 8, 252, 16), Qt::AlignRight,
                     QString("front: %1 up, %2 down").arg(front.up).arg(front.down));
}

namespace {

constexpr int LEFT = 70;
constexpr int TOP = 40;
constexpr int PLOT_WIDTH = 620;
constexpr int PLOT_HEIGHT = 460;
constexpr int KEY_X = LEFT + PLOT_WIDTH + 20;

// The plot's axes: G across from gLow to gHigh, the divergence (degrees)
// up, to the tens around the runs' divergences with ten to spare.
struct BifurcationAxes
{
    double gLow, gHigh, low, high;

    double X(double g) const { return LEFT + (g - gLow) / (gHigh - gLow) * PLOT_WIDTH; }
    double Y(double degrees) const { return TOP + PLOT_HEIGHT - (degrees - low) / (high - low) * PLOT_HEIGHT; }
};

BifurcationAxes AxesOf(const std::vector<BifurcationPoint>& points, double gLow, double gHigh)
{
    double low = 180.0;
    double high = 0.0;
    for (const BifurcationPoint& p : points) {
        if (std::isfinite(p.divergence)) {
            low = std::min(low, p.divergence);
            high = std::max(high, p.divergence);
        }
    }
    low = std::max(0.0, std::floor(low / 10.0) * 10.0 - 10.0);
    high = std::min(180.0, std::ceil(high / 10.0) * 10.0 + 10.0);
    if (!(low < high)) {
        low = 0.0;
        high = 180.0;
    }
    return {gLow, gHigh, low, high};
}

} // namespace

QPointF BifurcationPosition(const std::vector<BifurcationPoint>& points, double gLow, double gHigh, double g,
                            double degrees)
{
    const BifurcationAxes axes = AxesOf(points, gLow, gHigh);
    return {axes.X(g), axes.Y(degrees)};
}

void PaintBifurcation(QPainter& painter, const std::vector<BifurcationPoint>& points, double gLow, double gHigh)
{
    const BifurcationAxes axes = AxesOf(points, gLow, gHigh);
    const double low = axes.low;
    const double high = axes.high;
    auto X = [&](double g) { return axes.X(g); };
    auto Y = [&](double degrees) { return axes.Y(degrees); };

    std::vector<ParastichyPair> pairs;
    for (const BifurcationPoint& p : points)
        pairs.push_back(p.pair);
    const CPairColouring colours(pairs);

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(LEFT, TOP, PLOT_WIDTH, PLOT_HEIGHT);
    painter.setPen(QPen(Qt::black, 1.2));
    std::vector<BranchStep> steps;
    for (int row = 0; row <= PLOT_HEIGHT; ++row) {
        const double degrees = high - (high - low) * row / PLOT_HEIGHT;
        steps.push_back({degrees / 360.0, Y(degrees)});
    }
    DrawVanItersonBranches(
        painter, colours.Largest(), steps,
        [&](double rise) -> std::optional<double> {
            const double g = rise * GROWTH_TWO_PI;
            if (g >= gLow && g <= gHigh)
                return X(g);
            return std::nullopt;
        },
        false);
    // A run that has not settled is a ring: its mean is no divergence of
    // the pattern, only where the run happened to be.
    bool anyUnsettled = false;
    for (const BifurcationPoint& p : points) {
        if (!std::isfinite(p.divergence))
            continue;
        const QColor colour = p.pair.Empty() ? NO_PAIR : colours.Colour(p.pair);
        if (p.settled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(QPointF(X(p.g), Y(p.divergence)), 3.0, 3.0);
        } else {
            anyUnsettled = true;
            painter.setPen(QPen(colour, UNSETTLED_RING_WIDTH));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(X(p.g), Y(p.divergence)), 3.0, 3.0);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setFont(TextFont(12));
    painter.setPen(Qt::black);
    painter.drawRect(LEFT - 1, TOP - 1, PLOT_WIDTH + 1, PLOT_HEIGHT + 1);
    for (int k = 0; k <= 4; ++k) {
        const double g = gLow + (gHigh - gLow) * k / 4.0;
        const int x = static_cast<int>(X(g));
        painter.drawLine(x, TOP + PLOT_HEIGHT, x, TOP + PLOT_HEIGHT + 4);
        painter.drawText(QRect(x - 40, TOP + PLOT_HEIGHT + 6, 80, 16), Qt::AlignHCenter, QString::number(g, 'g', 4));
        const double degrees = low + (high - low) * k / 4.0;
        const int y = static_cast<int>(Y(degrees));
        painter.drawLine(LEFT - 5, y, LEFT - 1, y);
        painter.drawText(QRect(0, y - 8, LEFT - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(degrees, 'g', 4));
    }
    painter.drawText(QRect(LEFT, TOP + PLOT_HEIGHT + 24, PLOT_WIDTH, 16), Qt::AlignHCenter, "G (growth per period)");
    painter.save();
    painter.translate(16, TOP + PLOT_HEIGHT / 2);
    painter.rotate(-90);
    painter.drawText(QRect(-PLOT_HEIGHT / 2, -10, PLOT_HEIGHT, 16), Qt::AlignHCenter, "divergence (degrees)");
    painter.restore();
    painter.setFont(TextFont(12, true));
    painter.drawText(QRect(LEFT, 8, PLOT_WIDTH, 20), Qt::AlignHCenter, "Inhibition model: divergence against G");

    // The key.
    int y = TOP;
    painter.drawText(QRect(KEY_X, y, 160, 16), Qt::AlignLeft, "pair m, n");
    painter.setFont(TextFont(12));
    y += 22;
    for (const ParastichyPair& pair : colours.Keyed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.Colour(pair));
        painter.drawEllipse(QPointF(KEY_X + 7, y + 8), 5.0, 5.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        painter.drawText(QRect(KEY_X + 20, y, 140, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QString("%1, %2").arg(pair.m).arg(pair.n));
        y += 18;
    }
    if (colours.Others() > 0) {
        painter.drawText(QRect(KEY_X + 20, y, 140, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QString("%1 other pairs").arg(colours.Others()));
        y += 18;
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(KEY_X, y + 8, KEY_X + 14, y + 8);
    painter.setPen(Qt::black);
    painter.drawText(QRect(KEY_X + 20, y, 140, 16), Qt::AlignLeft | Qt::AlignVCenter, "Van Iterson branch");
    if (anyUnsettled) {
        y += 18;
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, UNSETTLED_RING_WIDTH));
        painter.drawEllipse(QPointF(KEY_X + 7, y + 8), 4.0, 4.0);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::black);
        painter.drawText(QRect(KEY_X + 20, y, 170, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QString("not settled: sd > %1%2").arg(SETTLED_SD_DEGREES).arg(QChar(0x00B0)));
    }
}
