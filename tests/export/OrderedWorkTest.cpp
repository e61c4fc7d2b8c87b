#include "export/OrderedWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct PoolCase
{
    std::size_t count;
    int workers;
    std::size_t chunk;
};

class OrderedWorkTest : public ::testing::TestWithParam<PoolCase>
{};

// Every item once, each worker's state used by one thread at a time, and the
// items handed back in order.
TEST_P(OrderedWorkTest, ComputesEveryItemOnceAndHandsThemBackInOrder)
{
    const PoolCase c = GetParam();
    std::vector<std::atomic<int>> computed(c.count);
    std::vector<std::size_t> results(c.count);
    const auto busy = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(c.workers));
    std::atomic<bool> shared{false};
    std::atomic<bool> outOfRange{false};
    std::vector<std::size_t> consumed;
    const bool finished = RunOrderedWorkers(
        c.count, c.workers, c.chunk,
        [&](std::size_t worker, std::size_t i) {
            if (worker >= static_cast<std::size_t>(c.workers)) {
                outOfRange = true;
                return;
            }
            if (busy[worker].fetch_add(1) != 0)
                shared = true;
            computed[i].fetch_add(1);
            results[i] = i * i + 1;
            busy[worker].fetch_sub(1);
        },
        [&](std::size_t i) {
            EXPECT_EQ(results[i], i * i + 1) << "item " << i << " handed back before it was done";
            consumed.push_back(i);
            return true;
        });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(outOfRange);
    EXPECT_FALSE(shared);
    ASSERT_EQ(consumed.size(), c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
        EXPECT_EQ(consumed[i], i);
        EXPECT_EQ(computed[i].load(), 1) << "item " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrderedWorkTest,
                         ::testing::Values(PoolCase{0, 3, 1}, PoolCase{1, 4, 1}, PoolCase{7, 1, 1}, PoolCase{500, 2, 1},
                                           PoolCase{500, 3, 7}, PoolCase{300, 16, 4}, PoolCase{301, 3, 300},
                                           PoolCase{1000, 2, 0}));

TEST(OrderedWork, TheConsumerStopsTheWork)
{
    for (const int workers : {1, 3}) {
        std::size_t seen = 0;
        const bool finished = RunOrderedWork(
            1000, workers, [](std::size_t) {}, [&](std::size_t) { return ++seen < 10; });
        EXPECT_FALSE(finished);
        EXPECT_EQ(seen, 10u) << workers;
    }
}

TEST(OrderedWork, AnExceptionReachesTheCaller)
{
    for (const int workers : {1, 2, 4}) {
        EXPECT_THROW(RunOrderedWork(
                         200, workers,
                         [](std::size_t i) {
                             if (i == 57)
                                 throw std::runtime_error("compute");
                         },
                         [](std::size_t) { return true; }),
                     std::runtime_error)
            << workers;
        EXPECT_THROW(RunOrderedWork(
                         200, workers, [](std::size_t) {},
                         [](std::size_t i) {
                             if (i == 33)
                                 throw std::logic_error("consume");
                             return true;
                         }),
                     std::logic_error)
            << workers;
    }
}

} // namespace
