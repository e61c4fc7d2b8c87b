#include "model/WhorlanModel.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ModelDefaults, FreshModelHoldsTheDocumentedDefaults)
{
    const auto m = std::make_unique<CWhorlanModel>();
    EXPECT_EQ(m->m_nLoci, 0);
    EXPECT_EQ(m->m_dSelectedFraction, -1.0);
    EXPECT_FALSE(m->m_bFractionSelected);
    EXPECT_EQ(m->m_nAngleSliderPos, 0);
    EXPECT_EQ(m->m_nRadiusSliderPos, 0);
    EXPECT_EQ(m->m_nSliderRange, 0);

    EXPECT_TRUE(m->m_bShowSliders);
    EXPECT_TRUE(m->m_bShowDensityGraph);
    EXPECT_TRUE(m->m_bShowBonds);
    EXPECT_FALSE(m->m_bShowRadiusGraph);
    EXPECT_FALSE(m->m_bShowFractionControl);
    EXPECT_FALSE(m->m_bNumberLoci);
    EXPECT_FALSE(m->m_bConnectLoci);

    EXPECT_FALSE(m->m_bArithmeticRadius);
    EXPECT_EQ(m->m_dRadiusLow, 0.1);
    EXPECT_EQ(m->m_dRadiusHigh, 1.0);
    EXPECT_EQ(m->m_dAngleLow, 0.0);
    EXPECT_EQ(m->m_dAngleHigh, 1.0);
    EXPECT_EQ(m->m_nAngleTripSeconds, 4);
    EXPECT_EQ(m->m_nRadiusTripSeconds, 4);
    EXPECT_EQ(m->m_nGraphHeight, 150);
    EXPECT_EQ(m->m_nPercentLociGraphed, 100);
    EXPECT_EQ(m->m_nDensitySamples, 200);
    EXPECT_FALSE(m->m_bPrimeDenominators);
    EXPECT_EQ(m->m_nPrintInches, 7);
    EXPECT_EQ(m->m_nConnectInterval, 1);

    EXPECT_EQ(m->m_nSliderStripHeight, 135);
    EXPECT_EQ(m->m_nSliderMargin, 358);
    EXPECT_EQ(m->m_nUnitLabelInset, 110);
    EXPECT_EQ(m->m_nAngleRowY, 25);
    EXPECT_EQ(m->m_nRadiusRowY, 72);
    EXPECT_EQ(m->m_nIntervalRowY, 111);

    EXPECT_FALSE(m->m_bPrinting);
    EXPECT_FALSE(m->m_bSweepOverride);
    EXPECT_EQ(m->m_nPlotQuantity, 0);
    EXPECT_EQ(m->m_nPlotFileType, 0);
}

TEST(ModelDefaults, StoredFullCircleIsSlightlyLessThanTwoPi)
{
    const auto m = std::make_unique<CWhorlanModel>();
    EXPECT_EQ(m->m_dTwoPi, 6.28318530678);
    EXPECT_EQ(m->m_dTwoPi * 0.5, 3.14159265339);
}

TEST(ModelDefaults, RecordsHaveTheirDocumentedShape)
{
    EXPECT_EQ(MAX_LOCI, 1500);
    EXPECT_EQ(MAX_DENSITY_SAMPLES, 1000);
    EXPECT_EQ(sizeof(DensitySample), 2 * sizeof(double));
    EXPECT_EQ(sizeof(Locus::constrainedBy), 4u);
}
