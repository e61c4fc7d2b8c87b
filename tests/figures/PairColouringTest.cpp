#include "figures/PairColouring.h"
#include "figures/Palette.h"

#include <gtest/gtest.h>

namespace {

// `count` runs showing `pair`.
void Add(std::vector<ParastichyPair>& runs, ParastichyPair pair, int count)
{
    runs.insert(runs.end(), static_cast<std::size_t>(count), pair);
}

} // namespace

TEST(PairColouring, TheMostFrequentTakeThePaletteInOrder)
{
    // Pairs k + 1, k + 2 shown by 40 - k runs: pair k is the k-th most
    // frequent. Twenty of them, so four are left grey.
    std::vector<ParastichyPair> runs;
    constexpr int PAIRS = PALETTE_SIZE + 4;
    for (int k = PAIRS - 1; k >= 0; --k)
        Add(runs, {k + 1, k + 2}, 40 - k);
    Add(runs, {}, 100); // the most frequent of all, but no pair
    const CPairColouring colours(runs);
    for (int k = 0; k < PAIRS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(colours.Colour({k + 1, k + 2}), k < PALETTE_SIZE ? PaletteColour(k) : CPairColouring::OTHER_PAIRS);
    }
    EXPECT_EQ(colours.Others(), 4u);
    EXPECT_EQ(colours.Largest(), PAIRS + 1);
    // The key lists the coloured pairs in the pairs' order, not by count.
    const std::vector<ParastichyPair> keyed = colours.Keyed();
    ASSERT_EQ(keyed.size(), static_cast<std::size_t>(PALETTE_SIZE));
    for (int k = 0; k < PALETTE_SIZE; ++k)
        EXPECT_EQ(keyed[k], (ParastichyPair{k + 1, k + 2}));
}

TEST(PairColouring, EqualCountsGoByThePairs)
{
    struct Case
    {
        std::vector<std::pair<ParastichyPair, int>> runs; // in the order the sweep met them
        std::vector<ParastichyPair> byColour; // palette order expected
    };
    const Case cases[] = {
        {{{{8, 13}, 3}, {{5, 8}, 3}, {{3, 5}, 3}}, {{3, 5}, {5, 8}, {8, 13}}},
        {{{{8, 13}, 2}, {{5, 8}, 3}, {{3, 5}, 2}}, {{5, 8}, {3, 5}, {8, 13}}},
        {{{{1, 2}, 1}, {{2, 3}, 5}, {{1, 3}, 5}}, {{1, 3}, {2, 3}, {1, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<ParastichyPair> runs;
        for (const auto& [pair, count] : c.runs)
            Add(runs, pair, count);
        const CPairColouring colours(runs);
        for (std::size_t k = 0; k < c.byColour.size(); ++k)
            EXPECT_EQ(colours.Colour(c.byColour[k]), PaletteColour(static_cast<int>(k)))
                << c.byColour[k].m << ", " << c.byColour[k].n;
        EXPECT_EQ(colours.Others(), 0u);
    }
}
