// `phase-map`: the outer contact parastichy pair over a grid of both
// separations, as a PNG picture or a CSV table.

#include "PhaseMapCommand.h"

#include "CommandStatus.h"
#include "HeadlessView.h"
#include "NumberText.h"
#include "OutputDevice.h"
#include "OutputOption.h"
#include "ProgressBar.h"
#include "SweepOptions.h"

#include "analysis/PatternAnalysis.h"
#include "analysis/PhaseMap.h"
#include "export/MessageText.h"
#include "export/SurfacePlotSettings.h"
#include "export/SweepRules.h"
#include "figures/PhaseMapImage.h"
#include "model/StoredTwoPi.h"

#include <QGuiApplication>
#include <QImage>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <sstream>

namespace {

std::string CsvText(const std::vector<PhasePoint>& points)
{
    std::ostringstream out;
    out << "angle,radius,m,n,share\n";
    for (const PhasePoint& p : points) {
        out << ShortestText(p.angle) << ',' << ShortestText(p.radius) << ',';
        if (!p.pair.Empty())
            out << p.pair.m << ',' << p.pair.n;
        else
            out << ',';
        out << ',' << ShortestText(p.share) << '\n';
    }
    return out.str();
}

std::vector<PhasePoint> Sweep(const PatternInputs& frame, const std::vector<double>& angles,
                              const std::vector<double>& radii, const PhaseMapOptions& options)
{
    CProgressBar progress(stderr, angles.size() * radii.size(), ::isatty(STDERR_FILENO) != 0);
    std::size_t reported = 0;
    std::vector<PhasePoint> points =
        ComputePhaseMap(frame, angles, radii, options.annuli, SweepJobCount(options.jobs), [&](std::size_t done) {
            for (; reported < done; ++reported)
                progress.Advance();
        });
    progress.Finish();
    return points;
}

} // namespace

int RunPhaseMap(const PhaseMapOptions& options, int argc, char** argv)
{
    const bool png = HasExtension(options.output, ".png");
    if (!png && !HasExtension(options.output, ".csv"))
        return BadUsage("--output: " + SingleQuoted(options.output) + " has an unknown extension (use .png or .csv)");
    SurfaceGrid grid;
    const std::string problem = MakeGrid(options.grid, grid);
    if (!problem.empty())
        return BadUsage(problem);

    // A reader that goes away must show up as a write error, not end the
    // process with an incomplete file.
    std::signal(SIGPIPE, SIG_IGN);
    // Fonts need a GUI application; no display is needed.
    std::unique_ptr<QGuiApplication> app;
    if (png)
        app = StartHeadlessGui(argc, argv);

    const PatternInputs frame = PhaseMapFrame(options.arithmetic, options.width, options.height);
    // The file is opened before the sweep, as the surface file is: a folder
    // that cannot be written is said at once, not after the whole sweep.
    return WriteOutputFile(options.output, [&](QIODevice& device) {
        const std::vector<PhasePoint> points = Sweep(frame, grid.angles, grid.radii, options);
        if (!png) {
            const std::string text = CsvText(points);
            return device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
        }
        const QImage image = PaintPhaseMap(grid.angles, grid.radii, points, options.arithmetic, STORED_TWO_PI);
        if (image.isNull())
            throw std::bad_alloc();
        return image.save(&device, "PNG");
    });
}
