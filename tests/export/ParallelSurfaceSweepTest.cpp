/*
 * Checks that a surface sweep computed on several threads gives the same bytes, points and order
 * as the sequential sweep. ComputeSurfacePointsInOrder gets a factory that copies the start model,
 * and hands each SurfacePoint to a consumer callback in grid order, radius running fastest. In the
 * byte comparison the callback passes the point through CSurfaceRecordMaker to a writer on a
 * memory sink. The maker holds the one value that depends on earlier points, the distance of the
 * last density maximum, so it must see the points in order.
 */
#include "export/ParallelSurfaceSweep.h"
#include "ExportFixtures.h"
#include "export/SurfacePlot.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceRecordMaker.h"
#include "export/SurfaceWriter.h"

#include <gtest/gtest.h>

namespace {

// One sweep to compare; `arithmetic` also replaces the radius range by 2 to 50. The dark indexes
// point into the grid's angles, so each must be below `angles`.
struct Setting
{
    const char* name;
    int quantity;
    int fileType;
    int angles;
    int radii;
    bool arithmetic;
    std::vector<int> darkAngleIndexes; // angles where no density is found
};

// The bytes of the same sweep with the points computed on `jobs` threads,
// each on its own copy, and put in order with the carried distance restored.
// Which thread computes which point depends on timing; so that the result
// cannot depend on what a worker's model carries over from its previous
// point, the copies start with a distance no sampling ever gives.
std::string ParallelBytes(const CDarkAnglesModel& start, const SurfaceGrid& grid, int jobs)
{
    CMemorySink sink;
    const auto writer = MakeSurfaceWriter(start.m_nPlotFileType, start.m_nPlotQuantity, sink);
    // Seeded with the start model's own distance, not the -1 given to the copies: if the first
    // point finds no density, the record must show the distance the sequential sweep starts from.
    CSurfaceRecordMaker maker(start.m_nPlotQuantity, start.m_dMaxDensityRadius);
    EXPECT_TRUE(writer->Begin(static_cast<int>(grid.angles.size()), static_cast<int>(grid.radii.size())));
    const auto makeModel = [&start] {
        auto model = std::make_unique<CDarkAnglesModel>(start);
        model->m_dMaxDensityRadius = -1.0;
        return model;
    };
    const bool done =
        ComputeSurfacePointsInOrder(makeModel, SweepOf(start), grid, jobs,
                                    [&](const SurfacePoint& point) { return writer->WriteRecord(maker.Make(point)); });
    EXPECT_TRUE(done);
    return sink.Bytes();
}

} // namespace

TEST(ParallelSurfaceSweep, GivesTheBytesOfTheSequentialSweep)
{
    const std::vector<Setting> settings = {
        {"max density, binary", PLOT_MAX_DENSITY, PLOT_FILE_BINARY, 3, 5, false, {1}},
        {"distance carried at the start and mid-sweep", PLOT_MAX_DENSITY_RADIUS, PLOT_FILE_BINARY, 4, 3, false, {0, 2}},
        {"distance carried, text, arithmetic", PLOT_MAX_DENSITY_RADIUS, PLOT_FILE_GNUPLOT, 3, 4, true, {1}},
        {"sequence interval, text", PLOT_SEQUENCE_INTERVAL, PLOT_FILE_GNUPLOT, 5, 3, false, {}},
    };
    for (const Setting& s : settings) {
        auto start = FirstExportModel<CDarkAnglesModel>();
        start->m_nPlotQuantity = s.quantity;
        start->m_nPlotFileType = s.fileType;
        if (s.arithmetic) {
            start->m_bArithmeticRadius = true;
            start->m_dRadiusLow = 2.0;
            start->m_dRadiusHigh = 50.0;
        }
        const SurfaceGrid grid{SweepAxisValues(start->m_dAngleLow, start->m_dAngleHigh, s.angles),
                               SweepAxisValues(start->m_dRadiusLow, start->m_dRadiusHigh, s.radii)};
        // Taken from the grid itself, so the dark angles are bit for bit the values the sweep
        // visits. With 4 angles, 3 radii and indexes 0 and 2, points 0 to 2 carry the starting
        // distance and points 6 to 8 carry that of point 5.
        for (const int index : s.darkAngleIndexes)
            start->m_darkAngles.push_back(grid.angles[static_cast<std::size_t>(index)]);

        const std::string expected = SequentialBytes(*start, grid);
        for (const int jobs : {1, 2, 3, 8})
            EXPECT_EQ(ParallelBytes(*start, grid, jobs), expected) << s.name << ", jobs " << jobs;
    }
}

TEST(ParallelSurfaceSweep, StopsWhenTheConsumerRefuses)
{
    auto start = FirstExportModel<CSingleLocusModel>();
    const SurfaceGrid grid{SweepAxisValues(0.0, 1.0, 20), SweepAxisValues(0.1, 1.0, 20)};
    for (const int jobs : {1, 3}) {
        std::vector<std::pair<double, double>> seen;
        const bool done = ComputeSurfacePointsInOrder([&start] { return std::make_unique<CSingleLocusModel>(*start); },
                                                      SweepOf(*start), grid, jobs,
                                                      [&seen](const SurfacePoint& point) {
                                                          seen.emplace_back(point.angle, point.radius);
                                                          // The point is stored before the answer is given, so
                                                          // the seventh call returns false with seven points
                                                          // already seen. One more call after the refusal
                                                          // would make it eight and fail the size check below.
                                                          return seen.size() < 7;
                                                      });
        EXPECT_FALSE(done);
        ASSERT_EQ(seen.size(), 7u);
        // With 20 radii per angle, i / 20 is 0 for all seven points: they are the first seven
        // radii of the first angle, whatever the thread count.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].first, grid.angles[i / 20]);
            EXPECT_EQ(seen[i].second, grid.radii[i % 20]);
        }
    }
}

// Hundreds of chunks finishing out of order on more threads than cores:
// the writer, woken only now and then, still gets every point once, in order.
TEST(ParallelSurfaceSweep, HandsEveryPointOverInOrder)
{
    auto start = FirstExportModel<CSingleLocusModel>();
    // 37 angles by 29 radii give 1073 points.
    const SurfaceGrid grid{SweepAxisValues(0.0, 1.0, 37), SweepAxisValues(0.1, 1.0, 29)};
    for (const int jobs : {1, 2, 3, 8}) {
        std::size_t seen = 0;
        bool inOrder = true;
        const bool done = ComputeSurfacePointsInOrder(
            [&start] { return std::make_unique<CSingleLocusModel>(*start); }, SweepOf(*start), grid, jobs,
            [&](const SurfacePoint& point) {
                // `seen` is still the index of the current point here: index 30 must be angle 1
                // and radius 1. Once false, `inOrder` stays false. Neither variable has a lock, so
                // the test relies on the consumer's calls never overlapping.
                inOrder = inOrder && point.angle == grid.angles[seen / 29] && point.radius == grid.radii[seen % 29];
                ++seen;
                return true;
            });
        EXPECT_TRUE(done) << "jobs " << jobs;
        EXPECT_EQ(seen, grid.angles.size() * grid.radii.size()) << "jobs " << jobs;
        EXPECT_TRUE(inOrder) << "jobs " << jobs;
    }
}

TEST(ParallelSurfaceSweep, EveryWorkerModelIsInItsSweepState)
{
    auto start = FirstExportModel();
    start->m_bShowFractionControl = true;
    const SurfaceGrid grid{SweepAxisValues(0.2, 0.3, 3), SweepAxisValues(0.1, 1.0, 3)};

    // With the fraction selector shown the pattern centre would move; the
    // points must be those of the sequential sweep, which hides it.
    auto sequential = std::make_unique<CTestView>(*start);
    std::vector<double> expected;
    CMemorySink sink;
    const auto writer = MakeSurfaceWriter(PLOT_FILE_BINARY, PLOT_MAX_DENSITY, sink);
    // The callback runs after each point, while the model still holds that point's maximum
    // density.
    ASSERT_TRUE(RunSurfaceSweep(*sequential, SweepOf(*sequential), grid, *writer,
                                [&](double, double) { expected.push_back(sequential->m_dMaxDensity); }));

    std::vector<double> got;
    ASSERT_TRUE(ComputeSurfacePointsInOrder([&start] { return std::make_unique<CTestView>(*start); }, SweepOf(*start),
                                            grid, 2,
                                            [&got](const SurfacePoint& point) {
                                                got.push_back(point.maxDensity);
                                                return true;
                                            }));
    // Exact equality, order included: a worker copy that kept the selector visible would compute
    // with a shifted centre.
    EXPECT_EQ(got, expected);
    // The selector may be hidden on the copies only; the start model keeps its flag.
    EXPECT_TRUE(start->m_bShowFractionControl);
}

// Feeds hand-made points to the maker, without an engine, to pin down which field becomes z for
// each quantity and how the distance is carried. Carrying does not stop at a new angle: the third
// point opens angle 0.5 and still gets 12.5 from angle 0.
TEST(SurfaceRecordMaker, ChoosesZAndCarriesTheDistanceInOrder)
{
    const std::vector<SurfacePoint> points = {
        {0.0, 0.1, 0.0, 99.0, false, 4}, // none found yet: the starting distance
        {0.0, 0.2, 0.8, 12.5, true, 5},
        {0.5, 0.1, 0.0, 77.0, false, 6}, // carries 12.5; the point's own radius field is ignored
        {0.5, 0.2, 0.0, 12.5, false, 7},
        {1.0, 0.1, 1.2, 30.0, true, 8},
    };
    // Expected results, one entry per point. The field a quantity does not use is expected to be
    // 0, so intervals stay 0 for both density quantities and values stay 0 for the sequence
    // interval.
    struct Case
    {
        int quantity;
        std::vector<double> values;
        std::vector<std::int32_t> intervals;
    };
    for (const Case& c : {Case{PLOT_MAX_DENSITY, {0.0, 0.8, 0.0, 0.0, 1.2}, {0, 0, 0, 0, 0}},
                          Case{PLOT_MAX_DENSITY_RADIUS, {3.25, 12.5, 12.5, 12.5, 30.0}, {0, 0, 0, 0, 0}},
                          Case{PLOT_SEQUENCE_INTERVAL, {0, 0, 0, 0, 0}, {4, 5, 6, 7, 8}}}) {
        // A new maker for each quantity, because the carried distance is its state. Starting at
        // 3.25, the distances run 3.25, 12.5, 12.5, 12.5, 30: the 99 and 77 of points without
        // density never appear.
        CSurfaceRecordMaker maker(c.quantity, 3.25);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const SurfaceRecord record = maker.Make(points[i]);
            EXPECT_EQ(record.angle, points[i].angle);
            EXPECT_EQ(record.radius, points[i].radius);
            EXPECT_EQ(record.value, c.values[i]) << "quantity " << c.quantity << ", point " << i;
            EXPECT_EQ(record.interval, c.intervals[i]) << "quantity " << c.quantity << ", point " << i;
        }
    }
}
