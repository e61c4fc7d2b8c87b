// `grow` and `bifurcation` when they write a picture.

#include "BifurcationCommand.h"
#include "CommandStatus.h"
#include "GrowCommand.h"
#include "HeadlessView.h"
#include "OutputDevice.h"
#include "OutputOption.h"

#include "figures/GrowPicture.h"
#include "figures/GrownPair.h"
#include "render/qt/PatternPicture.h"

#include <QGuiApplication>
#include <QImage>

#include <csignal>
#include <new>

int RunGrowPicture(const GrowOptions& options, int argc, char** argv)
{
    InhibitionSettings inhibition;
    DiskSettings disks;
    const std::string problem =
        options.disks ? DiskSettingsOf(options, disks) : InhibitionSettingsOf(options, inhibition);
    if (!problem.empty())
        return BadUsage(problem);
    PictureFormat format = PictureFormat::Png;
    if (HasExtension(options.output, ".svg"))
        format = PictureFormat::Svg;
    else if (HasExtension(options.output, ".pdf"))
        format = PictureFormat::Pdf;

    std::signal(SIGPIPE, SIG_IGN);
    const auto app = StartHeadlessGui(argc, argv);
    if (options.disks) {
        const DiskRun run = StackDisks(disks);
        const ParastichyPair pair = DrawnPair(run);
        return WriteOutputFile(options.output, [&](QIODevice& device) {
            return WritePatternPicture(format, device, options.width, options.height, [&](QPainter& painter) {
                PaintDiskPicture(painter, options.width, options.height, run, pair);
            });
        });
    }
    const InhibitionRun run = RunInhibition(inhibition);
    const ParastichyPair pair = DrawnPair(run);
    return WriteOutputFile(options.output, [&](QIODevice& device) {
        return WritePatternPicture(format, device, options.width, options.height, [&](QPainter& painter) {
            PaintInhibitionPicture(painter, options.width, options.height, run, pair);
        });
    });
}

int RunBifurcationPicture(const BifurcationOptions& options, int argc, char** argv)
{
    BifurcationSettings settings;
    std::vector<double> axis;
    if (std::string problem = BifurcationSettingsOf(options, settings, axis); !problem.empty())
        return BadUsage(problem);
    std::signal(SIGPIPE, SIG_IGN);
    const auto app = StartHeadlessGui(argc, argv);
    return WriteOutputFile(options.output, [&](QIODevice& device) {
        std::vector<BifurcationPoint> points;
        SweepBifurcation(settings, axis, options.jobs, [&](const BifurcationPoint& p) {
            points.push_back(p);
            return true;
        });
        QImage image(BIFURCATION_WIDTH, BIFURCATION_HEIGHT, QImage::Format_RGB32);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintBifurcation(painter, points, settings.gLow, settings.gHigh);
        painter.end();
        return image.save(&device, "PNG");
    });
}
