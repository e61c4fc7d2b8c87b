#include "PairColouring.h"

#include "Palette.h"

#include <algorithm>

const QColor CPairColouring::OTHER_PAIRS(128, 128, 128);

CPairColouring::CPairColouring(const std::vector<ParastichyPair>& pairs)
{
    std::map<ParastichyPair, int> counts;
    for (const ParastichyPair& pair : pairs) {
        if (!pair.Empty())
            ++counts[pair];
    }
    std::vector<std::pair<ParastichyPair, int>> byCount(counts.begin(), counts.end());
    // Stable, so that equally frequent pairs keep their colours from run to
    // run of the same sweep.
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (std::size_t k = 0; k < byCount.size(); ++k) {
        const ParastichyPair pair = byCount[k].first;
        m_byCount.push_back(pair);
        m_colours[pair] = k < PALETTE_SIZE ? PaletteColour(static_cast<int>(k)) : OTHER_PAIRS;
        m_largest = std::max(m_largest, pair.n);
    }
}

QColor CPairColouring::Colour(ParastichyPair pair) const
{
    const auto found = m_colours.find(pair);
    return found == m_colours.end() ? OTHER_PAIRS : found->second;
}

std::vector<ParastichyPair> CPairColouring::Keyed() const
{
    std::vector<ParastichyPair> keyed(
        m_byCount.begin(),
        m_byCount.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(m_byCount.size(), PALETTE_SIZE)));
    std::sort(keyed.begin(), keyed.end());
    return keyed;
}

std::size_t CPairColouring::Others() const
{
    return m_byCount.size() > PALETTE_SIZE ? m_byCount.size() - PALETTE_SIZE : 0;
}
