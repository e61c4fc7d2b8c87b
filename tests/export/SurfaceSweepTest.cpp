#include "ExportFixtures.h"
#include "export/SurfacePlot.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <regex>

namespace {

struct Visit
{
    double angle;
    double radius;
    PatternInputs inputs; // what the engine computed the point from
    bool showFractionControl;
    double maxDensity;
    double radiusStep;
};

// Records every callback with the engine's state at that moment.
SurfacePointCallback Recorder(const CTestView& model, std::vector<Visit>& visits)
{
    return [&model, &visits](double angle, double radius) {
        visits.push_back(Visit{angle, radius, model.Inputs(), model.m_bShowFractionControl, model.m_dMaxDensity,
                               model.m_dRadiusStep});
    };
}

// The sequence interval of a pattern computed on its own, from the locus
// table: middle locus (half the count, truncated) minus its limiting locus.
std::int32_t IntervalOf(const CTestView& start, double angle, double radius)
{
    auto model = std::make_unique<CTestView>(start);
    model->m_bShowFractionControl = false;
    model->Compute(model->SweepPatternInputs(angle, radius));
    const int middle = model->m_nLoci / 2;
    return middle - model->m_loci[middle].constrainedBy;
}

bool SameLoci(const CTestView& a, const CTestView& b)
{
    if (a.m_nLoci != b.m_nLoci)
        return false;
    for (int i = 0; i < a.m_nLoci; ++i) {
        if (a.m_loci[i].distance != b.m_loci[i].distance || a.m_loci[i].radius != b.m_loci[i].radius ||
            a.m_loci[i].x != b.m_loci[i].x || a.m_loci[i].y != b.m_loci[i].y)
            return false;
    }
    return a.m_dMaxDensity == b.m_dMaxDensity && a.m_dMaxDensityRadius == b.m_dMaxDensityRadius &&
           a.m_bShowFractionControl == b.m_bShowFractionControl;
}

// The default export into a folder whose files may not grow past 1000
// bytes, over an earlier export; 0 when it fails as it should. Meant for a
// child process.
int ExportToFullDisk(const std::filesystem::path& dir)
{
    {
        std::ofstream earlier(dir / "whorlplot.dat", std::ios::binary);
        earlier << "earlier export";
    }
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1000, 1000};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
        return 99;
    auto model = FirstExportModel();
    const auto path = dir / "whorlplot.dat";
    const SurfacePlotResult result = CreateSurfacePlot(*model, SweepOf(*model), 10, 10, path);
    if (result.ok)
        return 1;
    if (result.message != "Could not write \"" + path.string() + "\": File too large") {
        std::cerr << result.message << '\n';
        return 2;
    }
    if (ReadBytes(path) != "earlier export" || std::distance(std::filesystem::directory_iterator(dir), {}) != 1)
        return 3;
    return 0;
}

} // namespace

TEST(SurfacePlot, TheFirstExportWrites2412BytesToWhorlplotDat)
{
    const CTempDir dir;
    const CWorkingDirectory cwd(dir.Path());
    // An earlier export of another shape is replaced.
    {
        std::ofstream earlier("whorlplot.dat", std::ios::binary);
        earlier << std::string(9000, 'x');
    }
    auto model = FirstExportModel();
    const SurfacePlotResult result =
        CreateSurfacePlot(*model, SweepOf(*model), 10, 10, SurfacePlotFileName(model->m_nPlotFileType));
    ASSERT_TRUE(result.ok) << result.message;

    const std::string bytes = ReadBytes(dir / "whorlplot.dat");
    ASSERT_EQ(bytes.size(), 2412u);
    const DecodedPlot plot = DecodeBinaryPlot(bytes);
    EXPECT_EQ(plot.angleCount, 10);
    EXPECT_EQ(plot.radiusCount, 10);
    EXPECT_EQ(plot.zKind, 0);
    ASSERT_EQ(plot.records.size(), 100u);
    EXPECT_EQ(plot.records.front().angle, 0.0);
    EXPECT_EQ(plot.records.front().radius, 0.1);
    EXPECT_NEAR(plot.records.back().angle, 1.0, 1e-12);
    EXPECT_NEAR(plot.records.back().radius, 1.0, 1e-12);
    for (const DecodedRecord& record : plot.records)
        EXPECT_GT(record.value, 0.0) << record.angle << ", " << record.radius;
    // Nothing else was written next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(SurfacePlot, TheSequenceIntervalIsWrittenAsIntegers)
{
    const CTempDir dir;
    auto model = FirstExportModel();
    model->m_nPlotQuantity = PLOT_SEQUENCE_INTERVAL;
    model->m_dAngleLow = 0.3;
    model->m_dAngleHigh = 0.4;
    const auto start = std::make_unique<CTestView>(*model);
    const SurfacePlotResult result = CreateSurfacePlot(*model, SweepOf(*model), 3, 4, dir / "whorlplot.dat");
    ASSERT_TRUE(result.ok) << result.message;

    const std::string bytes = ReadBytes(dir / "whorlplot.dat");
    ASSERT_EQ(bytes.size(), 12u + 12u * 20u);
    const DecodedPlot plot = DecodeBinaryPlot(bytes);
    EXPECT_EQ(plot.angleCount, 3);
    EXPECT_EQ(plot.radiusCount, 4);
    EXPECT_EQ(plot.zKind, 1);
    ASSERT_EQ(plot.records.size(), 12u);
    bool anyAboveOne = false;
    for (const DecodedRecord& record : plot.records) {
        EXPECT_EQ(record.interval, IntervalOf(*start, record.angle, record.radius))
            << record.angle << ", " << record.radius;
        anyAboveOne = anyAboveOne || record.interval > 1;
    }
    EXPECT_TRUE(anyAboveOne);
}

// The text file holds what the binary file holds, each line as "%lf" prints
// it, in blocks of one angle, each followed by one empty line; no header.
TEST(SurfacePlot, TheGnuplotTextMatchesTheBinaryRecords)
{
    const CTempDir dir;
    for (const int quantity : {PLOT_MAX_DENSITY, PLOT_MAX_DENSITY_RADIUS, PLOT_SEQUENCE_INTERVAL}) {
        auto binary = FirstExportModel();
        binary->m_nPlotQuantity = quantity;
        binary->m_nPlotFileType = PLOT_FILE_BINARY;
        auto text = std::make_unique<CTestView>(*binary);
        text->m_nPlotFileType = PLOT_FILE_GNUPLOT;
        ASSERT_TRUE(CreateSurfacePlot(*binary, SweepOf(*binary), 3, 4, dir / "plot.dat").ok);
        ASSERT_TRUE(CreateSurfacePlot(*text, SweepOf(*text), 3, 4, dir / "plot.txt").ok);

        const DecodedPlot plot = DecodeBinaryPlot(ReadBytes(dir / "plot.dat"));
        ASSERT_EQ(plot.records.size(), 12u);
        std::string expected;
        for (std::size_t i = 0; i < plot.records.size(); ++i) {
            const DecodedRecord& r = plot.records[i];
            char line[1024];
            if (quantity == PLOT_SEQUENCE_INTERVAL)
                std::snprintf(line, sizeof line, "%lf  %lf  %d\n", r.angle, r.radius, r.interval);
            else
                std::snprintf(line, sizeof line, "%lf  %lf  %lf\n", r.angle, r.radius, r.value);
            expected += line;
            if ((i + 1) % 4 == 0)
                expected += "\n";
        }
        const std::string written = ReadBytes(dir / "plot.txt");
        EXPECT_EQ(written, expected) << "quantity " << quantity;

        // The layout on its own: 3 blocks of 4 lines, each block closed by one
        // empty line.
        const std::regex block(R"(((-?\d+\.\d{6}  -?\d+\.\d{6}  -?\d+(\.\d{6})?\n){4}\n){3})");
        EXPECT_TRUE(std::regex_match(written, block)) << written;
    }
}

// Angle-major loops that run exactly nA and nR times, also for steps that
// do not divide the ranges exactly; one callback per point, after its
// record, with the point's loop values.
TEST(SurfacePlot, LoopsRunExactlyTheAskedTimesInAngleMajorOrder)
{
    struct Case
    {
        double angleLow, angleHigh;
        int angles;
        double radiusLow, radiusHigh;
        int radii;
    };
    const CTempDir dir;
    for (const Case c : {Case{0.0, 1.0, 7, 0.1, 1.0, 1000}, Case{0.001, 0.999, 1000, 0.2, 1000.0, 3},
                         Case{0.3, 0.7, 13, 2.0, 50.0, 11}}) {
        CSingleLocusModel model;
        model.m_nPlotQuantity = PLOT_SEQUENCE_INTERVAL;
        model.m_dAngleLow = c.angleLow;
        model.m_dAngleHigh = c.angleHigh;
        model.m_dRadiusLow = c.radiusLow;
        model.m_dRadiusHigh = c.radiusHigh;
        std::vector<Visit> visits;
        const auto path = dir / "loops.dat";
        ASSERT_TRUE(CreateSurfacePlot(model, SweepOf(model), c.angles, c.radii, path, Recorder(model, visits)).ok);

        const std::size_t points = static_cast<std::size_t>(c.angles) * static_cast<std::size_t>(c.radii);
        EXPECT_EQ(model.m_nComputeCount, static_cast<int>(points));
        ASSERT_EQ(visits.size(), points);
        const DecodedPlot plot = DecodeBinaryPlot(ReadBytes(path));
        ASSERT_EQ(plot.records.size(), points);

        const std::vector<double> angles = SweepAxisValues(c.angleLow, c.angleHigh, c.angles);
        const std::vector<double> radii = SweepAxisValues(c.radiusLow, c.radiusHigh, c.radii);
        for (std::size_t i = 0; i < points; ++i) {
            const double angle = angles[i / radii.size()];
            const double radius = radii[i % radii.size()];
            ASSERT_EQ(visits[i].angle, angle) << i;
            ASSERT_EQ(visits[i].radius, radius) << i;
            ASSERT_EQ(plot.records[i].angle, angle) << i;
            ASSERT_EQ(plot.records[i].radius, radius) << i;
        }
        EXPECT_EQ(visits.front().angle, c.angleLow);
        EXPECT_EQ(visits.front().radius, c.radiusLow);
        EXPECT_NEAR(visits.back().angle, c.angleHigh, 1e-12);
        EXPECT_NEAR(visits.back().radius, c.radiusHigh, 1e-9);
    }
}

// The written angle and radius are the loop values, not what ComputeLoci
// makes of them: a radius range starting at 0 is clamped to 0.01 by the
// pattern but written as 0.
TEST(SurfacePlot, WritesTheLoopValuesBeforeClamping)
{
    const CTempDir dir;
    auto model = FirstExportModel();
    model->m_dRadiusLow = 0.0;
    model->m_dRadiusHigh = 0.2;
    std::vector<Visit> visits;
    ASSERT_TRUE(CreateSurfacePlot(*model, SweepOf(*model), 3, 3, dir / "p.dat", Recorder(*model, visits)).ok);
    const DecodedPlot plot = DecodeBinaryPlot(ReadBytes(dir / "p.dat"));
    ASSERT_EQ(plot.records.size(), 9u);
    ASSERT_EQ(visits.size(), 9u);
    EXPECT_EQ(plot.records[0].radius, 0.0);
    EXPECT_EQ(visits[0].inputs.radiusStep, 0.0);
    EXPECT_EQ(visits[0].radiusStep, 0.01);
    EXPECT_EQ(plot.records[8].radius, visits[8].radiusStep);
}

TEST(SurfacePlot, EveryPointIsComputedInTheSweepsFrameAndTheViewIsLeftAsItWas)
{
    const CTempDir dir;
    for (const bool fraction : {false, true}) {
        auto model = FirstExportModel();
        model->m_bShowFractionControl = fraction;
        const SurfaceSweepSettings sweep = SweepOf(*model);
        std::vector<Visit> visits;
        ASSERT_TRUE(CreateSurfacePlot(*model, sweep, 3, 3, dir / "p.dat", Recorder(*model, visits)).ok);
        ASSERT_EQ(visits.size(), 9u);
        for (const Visit& v : visits) {
            // The frame of the view with the fraction selector hidden: the
            // pattern is centred on the full width.
            EXPECT_EQ(v.inputs.centreX, 627 * 0.5);
            EXPECT_EQ(v.inputs.centreY, sweep.frame.centreY);
            EXPECT_EQ(v.inputs.stopDistance, sweep.frame.stopDistance);
            EXPECT_EQ(v.inputs.angleStep, model->m_dTwoPi * v.angle);
            EXPECT_EQ(v.inputs.radiusStep, v.radius);
            EXPECT_EQ(v.showFractionControl, fraction);
        }
        EXPECT_EQ(model->m_bShowFractionControl, fraction);
    }
}

TEST(SurfacePlot, AWriteErrorStopsTheSweepAndRestoresTheFlags)
{
    for (const int fileType : {PLOT_FILE_BINARY, PLOT_FILE_GNUPLOT}) {
        auto model = FirstExportModel();
        model->m_nPlotFileType = fileType;
        model->m_bShowFractionControl = true;
        CMemorySink unlimited;
        const auto writer = MakeSurfaceWriter(fileType, model->m_nPlotQuantity, unlimited);
        const SurfaceGrid grid{SweepAxisValues(0.0, 1.0, 3), SweepAxisValues(0.1, 1.0, 3)};
        ASSERT_TRUE(RunSurfaceSweep(*std::make_unique<CTestView>(*model), SweepOf(*model), grid, *writer));

        // Room for about half the file: the sweep ends at the record that
        // does not fit, and the points after it are not visited.
        CMemorySink half(unlimited.Bytes().size() / 2);
        const auto failing = MakeSurfaceWriter(fileType, model->m_nPlotQuantity, half);
        std::vector<Visit> visits;
        EXPECT_FALSE(RunSurfaceSweep(*model, SweepOf(*model), grid, *failing, Recorder(*model, visits)));
        EXPECT_GT(visits.size(), 0u);
        EXPECT_LT(visits.size(), 9u);
        EXPECT_EQ(half.Bytes(), unlimited.Bytes().substr(0, half.Bytes().size()));
        EXPECT_TRUE(model->m_bShowFractionControl);
    }
}

TEST(SurfacePlot, AFullDiskIsReportedNamingTheFile)
{
    auto model = FirstExportModel();
    model->m_bShowFractionControl = true;
    const SurfacePlotResult result = CreateSurfacePlot(*model, SweepOf(*model), 3, 3, "/dev/full");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Could not write \"/dev/full\": No space left on device");
    EXPECT_TRUE(model->m_bShowFractionControl);
    struct stat info
    {};
    EXPECT_TRUE(::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode));
}

// A real file on a disk that fills up: the export fails naming the file,
// no part of it is left behind and the earlier export keeps its bytes.
TEST(SurfacePlot, AFullDiskLeavesNoPartialFile)
{
    const CTempDir dir;
    EXPECT_EXIT(std::_Exit(ExportToFullDisk(dir.Path())), testing::ExitedWithCode(0), "");
}

// The caller's cancel path: asked before every point, a cancel stops the
// sweep there; the earlier file keeps its bytes, no temporary file is left,
// and the result says it was cancelled, not that anything failed. No signal
// handling of the process is touched.
TEST(SurfacePlot, ACancelledSweepLeavesTheEarlierFile)
{
    const CTempDir dir;
    const auto path = dir / "whorlplot.dat";
    {
        std::ofstream earlier(path, std::ios::binary);
        earlier << "earlier";
    }
    struct sigaction before
    {};
    ::sigaction(SIGINT, nullptr, &before);
    auto model = FirstExportModel();
    model->m_bShowFractionControl = true;
    int asked = 0;
    int points = 0;
    bool ownHandling = true; // the process's SIGINT handling while the sweep runs
    const SurfacePlotResult result = CreateSurfacePlot(
        *model, SweepOf(*model), 3, 3, path,
        [&](double, double) {
            struct sigaction during
            {};
            ::sigaction(SIGINT, nullptr, &during);
            ownHandling = ownHandling && during.sa_handler == before.sa_handler;
            ++points;
        },
        [&] { return ++asked == 4; });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.message, "The surface plot was cancelled; \"" + path.string() + "\" was not written.");
    EXPECT_EQ(points, 3);
    EXPECT_EQ(ReadBytes(path), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    EXPECT_TRUE(model->m_bShowFractionControl);
    EXPECT_TRUE(ownHandling);

    // Never asked to stop, it writes the whole file.
    asked = 0;
    ASSERT_TRUE(CreateSurfacePlot(*model, SweepOf(*model), 3, 3, path, {}, [&] { return ++asked < 0; }).ok);
    EXPECT_EQ(asked, 9);
    EXPECT_EQ(ReadBytes(path).size(), 12u + 9u * 24u);
}

TEST(SurfacePlot, AFileThatCannotBeOpenedChangesNothing)
{
    const CTempDir dir;
    auto model = FirstExportModel();
    const auto before = std::make_unique<CTestView>(*model);
    const auto path = dir / "missing" / "whorlplot.dat";
    int calls = 0;
    const SurfacePlotResult result =
        CreateSurfacePlot(*model, SweepOf(*model), 10, 10, path, [&](double, double) { ++calls; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Could not open \"" + path.string() + "\" for writing: No such file or directory");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(SameLoci(*model, *before));
    EXPECT_TRUE(dir.Empty());
}

TEST(SurfacePlot, SettingsTheSweepCannotUseAreRefusedBeforeAnythingHappens)
{
    struct Case
    {
        int angles;
        int radii;
        int quantity;
        double angleHigh;
        const char* message;
    };
    const CTempDir dir;
    for (const Case c :
         {Case{2, 10, 0, 1.0, "The number of angle increments must be between 3 and 1000, not 2."},
          Case{10, 1001, 0, 1.0, "The number of radius increments must be between 3 and 1000, not 1001."},
          Case{10, 10, 3, 1.0, "Unknown surface plot quantity 3."},
          Case{10, 10, -1, 1.0, "Unknown surface plot quantity -1."},
          Case{1000, 10, 0, 0.5 + 1e-14, "The angle range 0.5 to 0.50000000000001 cannot be swept in 1000 increments."},
          Case{10, 10, 0, 0.0, "The angle range 0.5 to 0 cannot be swept in 10 increments."}}) {
        auto model = FirstExportModel();
        model->m_nPlotQuantity = c.quantity;
        model->m_dAngleLow = 0.5;
        model->m_dAngleHigh = c.angleHigh;
        const auto before = std::make_unique<CTestView>(*model);
        const SurfacePlotResult result =
            CreateSurfacePlot(*model, SweepOf(*model), c.angles, c.radii, dir / "whorlplot.dat");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, c.message);
        EXPECT_TRUE(SameLoci(*model, *before)) << c.message;
        EXPECT_TRUE(dir.Empty()) << c.message;
    }
}

TEST(SurfacePlot, TheBoundsOfTheIncrementsAreAccepted)
{
    const CTempDir dir;
    CSingleLocusModel model;
    model.m_nPlotQuantity = PLOT_SEQUENCE_INTERVAL;
    for (const auto& [angles, radii] : {std::pair{3, 1000}, std::pair{1000, 3}}) {
        const SurfacePlotResult result = CreateSurfacePlot(model, SweepOf(model), angles, radii, dir / "p.dat");
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_EQ(std::filesystem::file_size(dir / "p.dat"), 12u + 3000u * 20u);
    }
}

// Where no density sample exceeds 0 the distance of the maximum keeps the
// previous point's value: at the first point that is the value of the
// sampling the first paint did; later the value of the point before.
TEST(SurfacePlot, APointWithoutDensityCarriesThePreviousDistance)
{
    const CTempDir dir;
    auto model = FirstExportModel<CDarkAnglesModel>();
    model->m_nPlotQuantity = PLOT_MAX_DENSITY_RADIUS;
    const std::vector<double> angles = SweepAxisValues(0.0, 1.0, 4);
    model->m_darkAngles = {angles[0], angles[2]};
    const double startingRadius = model->m_dMaxDensityRadius;
    ASSERT_GT(model->m_dMaxDensity, 0.0);

    std::vector<Visit> visits;
    ASSERT_TRUE(CreateSurfacePlot(*model, SweepOf(*model), 4, 3, dir / "p.dat", Recorder(*model, visits)).ok);
    const DecodedPlot plot = DecodeBinaryPlot(ReadBytes(dir / "p.dat"));
    ASSERT_EQ(plot.records.size(), 12u);

    for (std::size_t i = 0; i < 12; ++i) {
        const bool dark = i / 3 == 0 || i / 3 == 2;
        EXPECT_EQ(visits[i].maxDensity == 0.0, dark) << i;
        if (dark) {
            const double previous = i == 0 ? startingRadius : plot.records[i - 1].value;
            EXPECT_EQ(plot.records[i].value, previous) << i;
        }
    }
    // The carried values are real distances of other points, not zeros.
    EXPECT_EQ(plot.records[6].value, plot.records[5].value);
    EXPECT_NE(plot.records[5].value, startingRadius);
    EXPECT_GT(plot.records[6].value, 0.0);
}
