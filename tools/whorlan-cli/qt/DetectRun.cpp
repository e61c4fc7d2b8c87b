// `detect --picture`: the seeds found, printed or written as `detect` does,
// and drawn over the photograph into a PNG, SVG or PDF file.

#include "DetectCommand.h"

#include "CommandStatus.h"
#include "HeadlessView.h"
#include "OutputDevice.h"
#include "OutputOption.h"

#include "figures/SeedPicture.h"
#include "render/qt/PatternPicture.h"

#include <QGuiApplication>

#include <memory>

int RunDetectWithPicture(const DetectOptions& options, int argc, char** argv)
{
    // The options checked the extension.
    const PictureFormat format = HasExtension(options.picture, ".png")   ? PictureFormat::Png
                                 : HasExtension(options.picture, ".svg") ? PictureFormat::Svg
                                                                         : PictureFormat::Pdf;
    std::unique_ptr<QGuiApplication> app;
    return RunDetect(options, [&](const Photo& photo, const SeedFinding& finding) {
        // Started only once the photograph has been read and its seeds found.
        app = StartHeadlessGui(argc, argv);
        const QSize size = SeedPictureSize(photo);
        return WriteOutputFile(options.picture, [&](QIODevice& device) {
            return WritePatternPicture(format, device, size.width(), size.height(),
                                       [&](QPainter& painter) { PaintSeedPicture(painter, photo, finding); });
        });
    });
}
