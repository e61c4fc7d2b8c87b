#include "export/SurfaceStart.h"

#include "ExportFixtures.h"
#include "export/SurfacePlotSettings.h"
#include "TestView.h"

#include <gtest/gtest.h>

namespace {

TEST(SurfaceStart, DefaultStartIsTheFirstExportModel)
{
    const auto start = SurfaceStartingModel(SurfaceStartSettings{});
    const auto expected = FirstExportModel();
    ASSERT_EQ(start->m_nLoci, expected->m_nLoci);
    ASSERT_EQ(start->m_nDensityCount, expected->m_nDensityCount);
    EXPECT_EQ(start->m_dMaxDensity, expected->m_dMaxDensity);
    EXPECT_EQ(start->m_dMaxDensityRadius, expected->m_dMaxDensityRadius);
    EXPECT_EQ(start->m_nSliderRange, expected->m_nSliderRange);
    EXPECT_FALSE(start->m_bSweepPoint);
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
    settings.width = 500;
    settings.height = 400;
    const auto start = SurfaceStartingModel(settings);
    EXPECT_EQ(start->m_dAngleLow, 0.3);
    EXPECT_EQ(start->m_dAngleHigh, 0.45);
    EXPECT_EQ(start->m_dRadiusLow, 2.0);
    EXPECT_EQ(start->m_dRadiusHigh, 6.0);
    EXPECT_TRUE(start->m_bArithmeticRadius);
    EXPECT_EQ(start->m_nDensitySamples, 57);
    EXPECT_EQ(start->m_nPlotQuantity, PLOT_SEQUENCE_INTERVAL);
    EXPECT_EQ(start->m_rcClient.Width(), 500);
    EXPECT_EQ(start->m_rcClient.Height(), 400);
    EXPECT_EQ(start->m_nDensityCount, 57);

    // The sliders at 0 stand at the low ends of the ranges.
    CTestView lowEnds;
    lowEnds.m_bArithmeticRadius = true;
    lowEnds.ApplyLayout(500, 400);
    lowEnds.m_bSweepPoint = true;
    lowEnds.m_dPointAngle = 0.3;
    lowEnds.m_dPointRadius = 2.0;
    lowEnds.ComputeLoci();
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
