#include "SeedPicture.h"

#include "Palette.h"
#include "PhotoImage.h"

#include "photo/Photo.h"
#include "photo/SeedFinder.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

double PictureScale(const Photo& photo)
{
    const int side = std::max(photo.width, photo.height);
    return side > MAX_SEED_PICTURE_SIDE ? double(MAX_SEED_PICTURE_SIDE) / side : 1.0;
}

} // namespace

QSize SeedPictureSize(const Photo& photo)
{
    const double scale = PictureScale(photo);
    return {std::max(1, int(std::lround(photo.width * scale))), std::max(1, int(std::lround(photo.height * scale)))};
}

void PaintSeedPicture(QPainter& painter, const Photo& photo, const SeedFinding& finding)
{
    const double scale = PictureScale(photo);
    const QSize size = SeedPictureSize(photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(0, 0, size.width(), size.height()), PhotoImage(photo));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The finder's axes have y up from the lower edge.
    const auto at = [&](double x, double y) { return QPointF(x * scale, (photo.height - y) * scale); };

    const SeedHead& head = finding.head;
    const QPointF centre = at(head.centre.x, head.centre.y);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(PaletteColour(4), std::max(1.5, 0.1 * head.spacing * scale)));
    painter.drawEllipse(centre, head.radius * scale, head.radius * scale);
    const double cross = std::max(4.0, head.spacing * scale);
    painter.drawLine(centre - QPointF(cross, 0), centre + QPointF(cross, 0));
    painter.drawLine(centre - QPointF(0, cross), centre + QPointF(0, cross));

    // A mark a third of the seed across, never so small that its colour
    // cannot be read at its centre.
    for (const FoundSeed& seed : finding.seeds) {
        const double radius = std::max(2.0, seed.size * scale / 6.0);
        const QPointF position = at(seed.x, seed.y);
        if (seed.inferred) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(SecondFamilyColour(), std::max(1.0, radius / 2.0)));
            painter.drawEllipse(position, radius * 1.5, radius * 1.5);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(FirstFamilyColour());
            painter.drawEllipse(position, radius, radius);
        }
    }
}
