// The per-frame computations must not touch the heap. This executable replaces
// the global allocator with a counting one to prove it.

#include "TestView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

TEST(NoAllocation, ComputeLociAndSampleDensityUseOnlyTheirTables)
{
    auto m = std::make_unique<CTestView>();
    m->ApplyLayout(1920, 1080);
    for (const bool arithmetic : {false, true}) {
        m->m_bArithmeticRadius = arithmetic;
        m->m_nSliderRange = 1562;
        m->m_nAngleSliderPos = 600;
        m->m_nRadiusSliderPos = 3;

        const long before = g_allocations.load();
        m->ComputeLoci();
        m->LimitCircleRadii();
        m->SampleDensity(m->m_loci[0].distance, m->m_loci[m->m_nLoci - 1].distance, 1000);
        m->SampleMaxDensity(m->m_loci[0].distance, m->m_loci[m->m_nLoci - 1].distance, 1000);
        // Only the radius moves: the placement reuses its angles.
        m->m_nRadiusSliderPos = 4;
        m->ComputeLoci();
        const long after = g_allocations.load();

        EXPECT_GT(m->m_nLoci, 10);
        EXPECT_EQ(after - before, 0) << "arithmetic " << arithmetic;
    }
}
