// The export reuses the angle work between the radius values of one angle
// and finds the maximum density without most arc cosines. The files must be
// those of the straightforward sweep byte for byte: every point computed
// from scratch (its own sines and cosines, every earlier circle scanned,
// every sample's density worked out), one after another on one model.

#include "ExportFixtures.h"
#include "ReferenceComputeLoci.h"
#include "export/ParallelSurfaceSweep.h"
#include "export/SurfacePlot.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceRecordMaker.h"
#include "export/SurfaceStart.h"
#include "export/SurfaceWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The full-pattern test fills this struct by position, so the order of the fields matters: two
// swapped neighbours of the same type, such as angles and radii, would still compile and test
// another grid.
struct SweepCase
{
    bool arithmetic;
    double angleLow;
    double angleHigh;
    double radiusLow;
    double radiusHigh;
    int angles;
    int radii;
    int quantity;
    int fileType;
    int samples;
    int width;
    int height;

    // Names the whole case in a failure message, since a random case can't be read off the source.
    // std::to_string gives the doubles six decimals, so the text shows a case closely but not to
    // the last bit.
    std::string Describe() const
    {
        return std::string(arithmetic ? "arithmetic" : "geometric") + " angle " + std::to_string(angleLow) + ":" +
               std::to_string(angleHigh) + " x" + std::to_string(angles) + " radius " + std::to_string(radiusLow) +
               ":" + std::to_string(radiusHigh) + " x" + std::to_string(radii) + " quantity " +
               std::to_string(quantity) + " file " + std::to_string(fileType) + " samples " + std::to_string(samples) +
               " size " + std::to_string(width) + "x" + std::to_string(height);
    }
};

// Each draw advances the one generator, and later bounds build on earlier draws. Adding, dropping
// or moving a draw therefore changes the rest of this case and the cases after it.
SweepCase RandomCase(std::mt19937_64& rng)
{
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    SweepCase c;
    c.arithmetic = integer(0, 1) == 1;
    // One case in four starts at exactly 0.0, an end of the range that a uniform draw would hardly
    // ever hit; the next line does the same for 1.0.
    c.angleLow = integer(0, 3) == 0 ? 0.0 : uniform(0.0, 0.9);
    // The low angle stays below 0.9, so the lower bound here stays below 0.91 and the range handed
    // to the distribution is never reversed. The high angle ends up at least about 0.01 above the
    // low one.
    c.angleHigh = integer(0, 3) == 0 ? 1.0 : uniform(c.angleLow + 0.01, 1.0);
    // The two radius modes get different scales: arithmetic ranges may reach about 13, geometric
    // ones about 1.3. Both are at least 0.2 wide, so the axis has distinct ends.
    if (c.arithmetic) {
        c.radiusLow = uniform(0.0, 3.0);
        c.radiusHigh = c.radiusLow + uniform(0.2, 10.0);
    } else {
        c.radiusLow = uniform(0.0, 0.3);
        c.radiusHigh = c.radiusLow + uniform(0.2, 1.0);
    }
    c.angles = integer(3, 9);
    c.radii = integer(3, 9);
    c.quantity = integer(0, 2);
    c.fileType = integer(0, 1);
    // About a third of the cases draw their own sample count, from as few as 2; the others use
    // 200.
    c.samples = integer(0, 2) == 0 ? integer(2, 1000) : 200;
    c.width = integer(360, 1000);
    c.height = integer(290, 800);
    return c;
}

// Hands over the same values that StartingModel sets by hand. A setting added to one must be added
// to the other, or the two sweeps start from different states.
SurfaceStartSettings StartSettings(const SweepCase& c)
{
    return SurfaceStartSettings{c.angleLow, c.angleHigh, c.radiusLow, c.radiusHigh, c.arithmetic,
                                c.samples,  c.quantity,  c.fileType,  c.width,      c.height};
}

// The window as the user first runs the export, set up by hand.
std::unique_ptr<CTestView> StartingModel(const SweepCase& c)
{
    auto model = std::make_unique<CTestView>();
    model->m_dAngleLow = c.angleLow;
    model->m_dAngleHigh = c.angleHigh;
    model->m_dRadiusLow = c.radiusLow;
    model->m_dRadiusHigh = c.radiusHigh;
    model->m_bArithmeticRadius = c.arithmetic;
    model->m_nDensitySamples = c.samples;
    model->m_nPlotQuantity = c.quantity;
    model->m_nPlotFileType = c.fileType;
    model->m_nSliderRange = model->ApplyLayout(c.width, c.height).sliderRange;
    model->ComputeLoci();
    // Sampling follows ComputeLoci, so it works on the pattern of these settings, and the sweeps
    // then start from a model that holds both results.
    SamplePatternDensity(*model, model->m_nDensitySamples);
    return model;
}

// The sweep as written down: each point computed from nothing on one model,
// Z read from the model afterwards.
std::string StraightforwardBytes(const CTestView& start, const SurfaceGrid& grid)
{
    // The sweep changes its own copy, which leaves the starting model as it was for
    // SequentialBytes.
    auto model = std::make_unique<CTestView>(start);
    model->m_bShowFractionControl = false;
    model->m_bSweepPoint = true;
    CMemorySink sink;
    const auto writer = MakeSurfaceWriter(model->m_nPlotFileType, model->m_nPlotQuantity, sink);
    EXPECT_TRUE(writer->Begin(static_cast<int>(grid.angles.size()), static_cast<int>(grid.radii.size())));
    // The order of the records in the file: all radii of one angle, then the next angle. With 3
    // radii, records 0 to 2 belong to the first angle and record 3 opens the second.
    for (const double angle : grid.angles) {
        for (const double radius : grid.radii) {
            model->m_dPointAngle = angle;
            model->m_dPointRadius = radius;
            ReferenceComputeLoci(*model);
            SurfaceRecord record;
            record.angle = angle;
            record.radius = radius;
            if (model->m_nPlotQuantity == PLOT_SEQUENCE_INTERVAL) {
                const int middle = model->m_nLoci / 2;
                // How many loci back the middle locus's constraining one lies: with 1500 loci the
                // middle is 750, and a constrainedBy of 742 gives 8. A single locus would be its
                // own middle with nothing before it, so fewer than two give 0.
                record.interval = model->m_nLoci < 2 ? 0 : middle - model->m_loci[middle].constrainedBy;
            } else {
                // Samples between the distances of the first and the last locus, and leaves its
                // results in the model, where the next statement reads them.
                ReferenceSampleDensity(*model, model->m_loci[0].distance, model->m_loci[model->m_nLoci - 1].distance,
                                       model->m_nDensitySamples);
                record.value =
                    model->m_nPlotQuantity == PLOT_MAX_DENSITY ? model->m_dMaxDensity : model->m_dMaxDensityRadius;
            }
            EXPECT_TRUE(writer->WriteRecord(record));
        }
    }
    return sink.Bytes();
}

// As whorlan-cli does it: the sweep started from the settings, points on
// `jobs` threads, each on its own copy of the starting engine.
std::string ParallelBytes(const SweepCase& c, const SurfaceGrid& grid, int jobs)
{
    const SurfaceStart start = StartSurfaceSweep(StartSettings(c));
    CMemorySink sink;
    const auto writer = MakeSurfaceWriter(start.sweep.fileType, start.sweep.quantity, sink);
    // One maker serves the whole grid and begins with the density radius of the starting engine,
    // as the straightforward sweep begins with the starting model's.
    CSurfaceRecordMaker maker(start.sweep.quantity, start.engine->m_dMaxDensityRadius);
    EXPECT_TRUE(writer->Begin(static_cast<int>(grid.angles.size()), static_cast<int>(grid.radii.size())));
    // Each call of the first lambda copies the starting engine. The second returns the writer's
    // result, so a refused write is reported to the sweep.
    EXPECT_TRUE(ComputeSurfacePointsInOrder(
        [&start] { return std::make_unique<CPatternEngine>(*start.engine); }, start.sweep, grid, jobs,
        [&](const SurfacePoint& point) { return writer->WriteRecord(maker.Make(point)); }));
    return sink.Bytes();
}

} // namespace

TEST(SweepShortcuts, FilesAreThoseOfTheStraightforwardSweepOnRandomGrids)
{
    // The fixed seed repeats the same cases on every run with one standard library; the
    // distributions may draw differently in another.
    std::mt19937_64 rng(4025);
    for (int run = 0; run < 40; ++run) {
        const SweepCase c = RandomCase(rng);
        const auto start = StartingModel(c);
        const SurfaceGrid grid{SweepAxisValues(c.angleLow, c.angleHigh, c.angles),
                               SweepAxisValues(c.radiusLow, c.radiusHigh, c.radii)};
        // With an empty axis the files would hold no records and agree without testing anything.
        ASSERT_FALSE(grid.angles.empty() || grid.radii.empty()) << c.Describe();

        const std::string expected = StraightforwardBytes(*start, grid);
        ASSERT_EQ(SequentialBytes(*start, grid), expected) << c.Describe();
        for (const int jobs : {1, 2})
            ASSERT_EQ(ParallelBytes(c, grid, jobs), expected) << c.Describe() << ", jobs " << jobs;
    }
}

// The README's grid shape on full 1500-locus patterns, a few points of it.
TEST(SweepShortcuts, FullPatternsGiveTheStraightforwardBytes)
{
    for (const int quantity : {PLOT_MAX_DENSITY, PLOT_MAX_DENSITY_RADIUS, PLOT_SEQUENCE_INTERVAL}) {
        // Four angles by three radii, so twelve points for each quantity.
        const SweepCase c{true, 0.1, 0.9, 0.1, 0.2, 4, 3, quantity, PLOT_FILE_BINARY, 200, 1920, 1080};
        const auto start = StartingModel(c);
        const SurfaceGrid grid{SweepAxisValues(c.angleLow, c.angleHigh, c.angles),
                               SweepAxisValues(c.radiusLow, c.radiusHigh, c.radii)};
        const std::string expected = StraightforwardBytes(*start, grid);
        EXPECT_EQ(ParallelBytes(c, grid, 2), expected) << c.Describe();
    }
}
