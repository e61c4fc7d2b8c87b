/*
 * Drives one model through 1500 random set-ups and checks what must hold for all of them. Each run
 * sets the display switches, lays out the window, fills in slider and sweep values, computes the
 * loci and then samples the density between the first and last locus. The model is kept from run
 * to run, so a computation also meets whatever the one before it left behind.
 */
#include "TestView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// Picks from a mix of ordinary values and the extremes a user can reach.
struct Generator
{
    // The fixed seed repeats the same draws in a given build, so the run number in a failure
    // message is enough to find the case again. Adding or moving a draw changes all that follow
    // it.
    std::mt19937_64 rng{20021215};

    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Coin() { return Int(0, 1) == 1; }

    // Cases 4 and 5 share the default, so a third of the picks are ordinary fractions. The
    // rational case also goes past a full turn: 12 / 1 is twelve turns.
    double AngleFraction()
    {
        switch (Int(0, 5)) {
        case 0:
            return 0.0;
        case 1:
            return static_cast<double>(Int(1, 12)) / Int(1, 13); // exact rational turns
        case 2:
            return Uniform(-3.0, 3.0);
        case 3:
            return Uniform(0.0, 1e-4);
        default:
            return Uniform(0.0, 1.0);
        }
    }

    // One pick in five may be zero or negative and one is very large; the limits depend on the
    // progression, so the caller must have chosen that first.
    double RadiusStep(bool arithmetic)
    {
        switch (Int(0, 4)) {
        case 0:
            return Uniform(-1.0, 0.2);
        case 1:
            return arithmetic ? Uniform(100.0, 5000.0) : Uniform(10.0, 5000.0);
        default:
            return arithmetic ? Uniform(0.1, 50.0) : Uniform(0.0, 2.0);
        }
    }

    int Side()
    {
        switch (Int(0, 3)) {
        case 0:
            return Int(1, 40);
        case 1:
            return Int(3000, 20000);
        default:
            return Int(200, 2000);
        }
    }
};

} // namespace

// Whatever the parameters and window, a computation ends, stays within the
// tables and yields numbers only.
TEST(RandomizedPatterns, EveryComputationEndsWithFiniteValues)
{
    Generator gen;
    auto m = std::make_unique<CTestView>();
    for (int run = 0; run < 1500; ++run) {
        m->m_bShowSliders = gen.Coin();
        m->m_bShowDensityGraph = gen.Coin();
        // The two graphs are never switched on together.
        m->m_bShowRadiusGraph = !m->m_bShowDensityGraph && gen.Coin();
        m->m_bShowFractionControl = gen.Coin();
        m->m_bArithmeticRadius = gen.Coin();
        const ViewLayout layout = m->ApplyLayout(gen.Side(), gen.Side());

        // Half the runs come from the sliders, half from a sweep point.
        m->m_bSweepPoint = gen.Coin();
        m->m_dPointAngle = gen.AngleFraction();
        m->m_dPointRadius = gen.RadiusStep(m->m_bArithmeticRadius);
        m->m_nSliderRange = gen.Coin() ? layout.sliderRange : gen.Int(0, 3);
        // A tiny window gives a negative slider range, and the distribution needs its lower limit
        // no greater than its upper, so a range of 0 or less gives position 0.
        m->m_nAngleSliderPos = gen.Int(0, std::max(0, m->m_nSliderRange - 1));
        m->m_nRadiusSliderPos = gen.Int(0, std::max(0, m->m_nSliderRange - 1));
        m->m_dAngleLow = gen.Uniform(0.0, 0.999);
        // Drawn apart from the low limit, so the two can come out in reverse order.
        m->m_dAngleHigh = gen.Uniform(0.001, 1.0);
        m->m_dRadiusLow = gen.Uniform(0.0, 100.0);
        m->m_dRadiusHigh = gen.Uniform(0.2, 1000.0);
        m->m_bFractionSelected = gen.Int(0, 4) == 0;
        m->m_nConnectInterval = gen.Int(0, 1499);

        m->ComputeLoci();
        ASSERT_GE(m->m_nLoci, 1) << run;
        ASSERT_LE(m->m_nLoci, MAX_LOCI) << run;
        // The interval drawn may be longer than the pattern; ComputeLoci cuts it after placing the
        // loci.
        ASSERT_LE(m->m_nConnectInterval, m->m_nLoci - 1) << run;
        for (int i = 0; i < m->m_nLoci; ++i) {
            const Locus& l = m->m_loci[i];
            ASSERT_TRUE(std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.distance) &&
                        std::isfinite(l.radius) && std::isfinite(l.angle))
                << "run " << run << " locus " << i;
            // The first locus has no earlier one to be constrained by.
            if (i > 0) {
                ASSERT_TRUE(l.constrainedBy >= 0 && l.constrainedBy < i) << "run " << run << " locus " << i;
            }
        }
        const int interval = m->SequenceInterval();
        ASSERT_TRUE(interval >= 0 && interval <= m->m_nLoci) << run;

        // Reaches past both ends of the permitted count, so the clamping is exercised too.
        const int samples = gen.Int(-5, 1200);
        m->SampleDensity(m->m_loci[0].distance, m->m_loci[m->m_nLoci - 1].distance, samples);
        ASSERT_GE(m->m_nDensityCount, 2);
        ASSERT_LE(m->m_nDensityCount, MAX_DENSITY_SAMPLES);
        for (int s = 0; s < m->m_nDensityCount; ++s) {
            ASSERT_TRUE(std::isfinite(m->m_density[s].density)) << run << " sample " << s;
            ASSERT_GE(m->m_density[s].density, 0.0) << run << " sample " << s;
        }
        ASSERT_TRUE(std::isfinite(m->m_dMaxDensity));
    }
}
