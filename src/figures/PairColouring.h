#pragma once

#include "analysis/ParastichyPair.h"

#include <QColor>

#include <cstddef>
#include <map>
#include <vector>

// The colours of pairs in a figure of many runs: the pairs by how many runs
// show them, the most frequent taking the palette's colours in its order
// (ties in the order of the pairs), the rest one grey. Empty pairs are not
// counted; the figure gives them its own colour.
class CPairColouring
{
public:
    explicit CPairColouring(const std::vector<ParastichyPair>& pairs);

    // The colour of a counted pair.
    QColor Colour(ParastichyPair pair) const;
    // The pairs with a palette colour, in the pairs' order: the key's lines.
    std::vector<ParastichyPair> Keyed() const;
    // How many counted pairs share the grey.
    std::size_t Others() const;
    // The largest n of the counted pairs; 0 when there are none.
    int Largest() const { return m_largest; }

    static const QColor OTHER_PAIRS;

private:
    std::vector<ParastichyPair> m_byCount;
    std::map<ParastichyPair, QColor> m_colours;
    int m_largest = 0;
};
