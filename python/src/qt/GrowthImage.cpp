#include "GrowthImage.h"

#include "PatternImage.h"

#include "figures/GrowPicture.h"
#include "figures/GrownPair.h"

#include <QBuffer>

#include <functional>

namespace {

// The painting of one run, as the command line's module paints it.
std::function<void(QPainter&)> Painting(const InhibitionSettings* inhibition, const DiskSettings* disks, int width,
                                        int height)
{
    if (disks) {
        auto run = std::make_shared<DiskRun>(StackDisks(*disks));
        const ParastichyPair pair = DrawnPair(*run);
        return [run, pair, width, height](QPainter& painter) { PaintDiskPicture(painter, width, height, *run, pair); };
    }
    auto run = std::make_shared<InhibitionRun>(RunInhibition(*inhibition));
    const ParastichyPair pair = DrawnPair(*run);
    return
        [run, pair, width, height](QPainter& painter) { PaintInhibitionPicture(painter, width, height, *run, pair); };
}

} // namespace

std::string WriteGrowthImage(const InhibitionSettings* inhibition, const DiskSettings* disks, int width, int height,
                             PictureFormat format, const std::string& path)
{
    const auto paint = Painting(inhibition, disks, width, height);
    return WritePictureFile(
        path, [&](QIODevice& device) { return WritePatternPicture(format, device, width, height, paint); });
}

QByteArray GrowthPng(const InhibitionSettings* inhibition, const DiskSettings* disks, int width, int height)
{
    const auto paint = Painting(inhibition, disks, width, height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!WritePatternPicture(PictureFormat::Png, buffer, width, height, paint))
        return {};
    return bytes;
}
