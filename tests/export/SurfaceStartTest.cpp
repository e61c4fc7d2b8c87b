/*
 * Compares what StartSurfaceSweep builds from a settings struct, an engine with its first pattern
 * computed and the settings of the sweep, with a view model brought to the same state. Default
 * settings must lead to the fixture's first export model, and changed ones must reach both the
 * sweep and the engine. The last test covers the names by which a plot quantity is chosen.
 */
#include "export/SurfaceStart.h"

#include "ExportFixtures.h"
#include "TestView.h"
#include "export/SurfacePlotSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(SurfaceStart, DefaultStartIsTheFirstExportModel)
{
    const SurfaceStart start = StartSurfaceSweep(SurfaceStartSettings{});
    const auto expected = FirstExportModel();
    ASSERT_EQ(start.engine->m_nLoci, expected->m_nLoci);
    ASSERT_EQ(start.engine->m_nDensityCount, expected->m_nDensityCount);
    EXPECT_EQ(start.engine->m_dMaxDensity, expected->m_dMaxDensity);
    // The starting distance matters to the output: a sweep whose first points find no density
    // writes it for them.
    EXPECT_EQ(start.engine->m_dMaxDensityRadius, expected->m_dMaxDensityRadius);

    // The sweep's frame is the view's, as the window's export takes it.
    const SurfaceSweepSettings sweep = SweepOf(*expected);
    EXPECT_EQ(start.sweep.frame.centreX, sweep.frame.centreX);
    EXPECT_EQ(start.sweep.frame.centreY, sweep.frame.centreY);
    EXPECT_EQ(start.sweep.frame.stopDistance, sweep.frame.stopDistance);
    EXPECT_EQ(start.sweep.frame.arithmetic, sweep.frame.arithmetic);
    EXPECT_EQ(start.sweep.samples, sweep.samples);
    EXPECT_EQ(start.sweep.quantity, sweep.quantity);
    EXPECT_EQ(start.sweep.fileType, sweep.fileType);
}

TEST(SurfaceStart, PutsTheRangesProgressionAndQuantityInPlace)
{
    SurfaceStartSettings settings;
    settings.angleLow = 0.3;
    settings.angleHigh = 0.45;
    settings.radiusLow = 2.0;
    settings.radiusHigh = 6.0;
    settings.arithmetic = true;
    settings.samples = 57;
    settings.quantity = PLOT_SEQUENCE_INTERVAL;
    settings.fileType = PLOT_FILE_GNUPLOT;
    settings.width = 500;
    settings.height = 400;
    const SurfaceStart s = StartSurfaceSweep(settings);
    EXPECT_EQ(s.sweep.angleLow, 0.3);
    EXPECT_EQ(s.sweep.angleHigh, 0.45);
    EXPECT_EQ(s.sweep.radiusLow, 2.0);
    EXPECT_EQ(s.sweep.radiusHigh, 6.0);
    EXPECT_TRUE(s.sweep.frame.arithmetic);
    EXPECT_EQ(s.sweep.samples, 57);
    EXPECT_EQ(s.sweep.quantity, PLOT_SEQUENCE_INTERVAL);
    EXPECT_EQ(s.sweep.fileType, PLOT_FILE_GNUPLOT);
    // Half the width of 500: the pattern is centred on the full width.
    EXPECT_EQ(s.sweep.frame.centreX, 250.0);
    // The sample count must already be in use for the start pattern, not just be noted for the
    // sweep.
    EXPECT_EQ(s.engine->m_nDensityCount, 57);
    const CPatternEngine* start = s.engine.get();

    // The sliders at 0 stand at the low ends of the ranges.
    CTestView lowEnds;
    // The reference pattern is computed last, once the progression, the layout and the point are
    // set, since it depends on all three. The point is given directly as angle 0.3 and radius 2,
    // the low ends set above.
    lowEnds.m_bArithmeticRadius = true;
    lowEnds.ApplyLayout(500, 400);
    lowEnds.m_bSweepPoint = true;
    lowEnds.m_dPointAngle = 0.3;
    lowEnds.m_dPointRadius = 2.0;
    lowEnds.ComputeLoci();
    // More than one locus, so that the comparison below covers more than a lone starting locus;
    // equal counts then let one index serve both tables.
    ASSERT_GT(start->m_nLoci, 1);
    ASSERT_EQ(start->m_nLoci, lowEnds.m_nLoci);
    for (int i = 0; i < start->m_nLoci; ++i)
        ASSERT_TRUE(start->m_loci[i].angle == lowEnds.m_loci[i].angle &&
                    start->m_loci[i].distance == lowEnds.m_loci[i].distance)
            << "locus " << i;
}

TEST(SurfaceStart, PlotQuantityNames)
{
    EXPECT_EQ(PlotQuantityNamed("max-density"), PLOT_MAX_DENSITY);
    EXPECT_EQ(PlotQuantityNamed("max-density-radius"), PLOT_MAX_DENSITY_RADIUS);
    EXPECT_EQ(PlotQuantityNamed("sequence-interval"), PLOT_SEQUENCE_INTERVAL);
}

} // namespace
