#include "growth/Bifurcation.h"
#include "growth/GrowthOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(Bifurcation, ARunHasSettledWhenItsLastTenthVariesLittle)
{
    // Runs of 150 primordia: one on its spiral; one that wobbles a little
    // about the spiral it is closing in on; ones at small G that are still
    // wandering from one divergence to another when they end.
    const struct
    {
        double g;
        double start;
        bool settled;
    } cases[] = {
        {0.3, 0.382, true}, {0.05, 0.276, true}, {0.05, 0.5, false}, {0.07, 0.42, false}, {0.11, 0.42, false},
    };
    for (const auto& c : cases) {
        const BifurcationPoint point = ComputeBifurcationPoint(c.g, c.start, 150, 3.0);
        EXPECT_EQ(point.settled, c.settled) << "G " << c.g << " start " << c.start << " sd " << point.sd;
        EXPECT_EQ(point.settled, point.sd <= SETTLED_SD_DEGREES) << "G " << c.g << " start " << c.start;
        // Far from the line either way: the criterion does not hang on a
        // hair of rounding.
        EXPECT_GT(std::fabs(point.sd - SETTLED_SD_DEGREES), 5.0) << "G " << c.g << " start " << c.start;
    }
}

TEST(Bifurcation, TheCriterionTakesItsBoundAndRefusesWhatIsNoNumber)
{
    EXPECT_TRUE(SettledDivergence(0.0));
    EXPECT_TRUE(SettledDivergence(SETTLED_SD_DEGREES));
    EXPECT_FALSE(SettledDivergence(std::nextafter(SETTLED_SD_DEGREES, 180.0)));
    EXPECT_FALSE(SettledDivergence(std::nan("")));
}

TEST(Bifurcation, TheCsvEndsInTheSettledColumn)
{
    EXPECT_EQ(BifurcationCsvHeader(), "G,start,divergence,sd,m,n,settled\n");
    BifurcationPoint point;
    point.g = 0.5;
    point.start = 0.382;
    point.divergence = 137.5;
    point.sd = 12.5;
    const struct
    {
        ParastichyPair pair;
        bool settled;
        std::string line;
    } cases[] = {
        {{3, 5}, true, "0.5,0.382,137.5,12.5,3,5,1\n"},
        {{3, 5}, false, "0.5,0.382,137.5,12.5,3,5,0\n"},
        {{}, true, "0.5,0.382,137.5,12.5,,,1\n"},
        {{}, false, "0.5,0.382,137.5,12.5,,,0\n"},
    };
    for (const auto& c : cases) {
        point.pair = c.pair;
        point.settled = c.settled;
        EXPECT_EQ(BifurcationCsvLine(point), c.line);
    }
}
