// `analyze --picture`: the analysis as `analyze` prints it, and the counted
// spirals drawn into a PNG, SVG or PDF file.

#include "AnalyzeCommand.h"

#include "CommandStatus.h"
#include "HeadlessView.h"
#include "OutputDevice.h"
#include "OutputOption.h"

#include "figures/SpiralsPicture.h"
#include "render/qt/PatternPicture.h"

#include <QGuiApplication>

#include <memory>

int RunAnalyzeWithPicture(const PatternOptions& pattern, const AnalyzeOptions& options, int argc, char** argv)
{
    // The options checked the extension.
    const PictureFormat format = HasExtension(options.picture, ".png")   ? PictureFormat::Png
                                 : HasExtension(options.picture, ".svg") ? PictureFormat::Svg
                                                                         : PictureFormat::Pdf;
    std::unique_ptr<QGuiApplication> app;
    return RunAnalyze(pattern, options, [&](const AnalysisResults& results) {
        // Fonts need a GUI application; no display is needed. Started only
        // once the input has been read and analysed.
        app = StartHeadlessGui(argc, argv);
        SpiralsPicture picture = results.points ? PointsPicture(*results.points, options.voronoi)
                                                : PatternPicture(*results.engine, *results.pattern, options.voronoi);
        picture.photo = results.photo;
        return WriteOutputFile(options.picture, [&](QIODevice& device) {
            return WritePatternPicture(format, device, SPIRALS_PICTURE_WIDTH, SPIRALS_PICTURE_HEIGHT,
                                       [&](QPainter& painter) { PaintSpiralsPicture(painter, picture); });
        });
    });
}
