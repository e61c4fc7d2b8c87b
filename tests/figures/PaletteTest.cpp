#include "figures/Palette.h"

#include "render/ParastichyOverlay.h"

#include <gtest/gtest.h>

#include <set>

TEST(Palette, FamiliesAreTheViewsOverlayColours)
{
    // A figure's families must read as the view's: the same m, the same n.
    const CParastichyStyle style;
    EXPECT_EQ(FirstFamilyColour(),
              QColor(style.m_penFirst.color.r, style.m_penFirst.color.g, style.m_penFirst.color.b));
    EXPECT_EQ(SecondFamilyColour(),
              QColor(style.m_penSecond.color.r, style.m_penSecond.color.g, style.m_penSecond.color.b));
    EXPECT_EQ(PaletteColour(0), FirstFamilyColour());
    EXPECT_EQ(PaletteColour(1), SecondFamilyColour());
}

TEST(Palette, EveryColourIsItsOwn)
{
    // Two pairs of one colour would be one pair to the reader.
    std::set<QRgb> seen;
    for (int k = 0; k < PALETTE_SIZE; ++k) {
        EXPECT_TRUE(PaletteColour(k).isValid());
        seen.insert(PaletteColour(k).rgb());
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(PALETTE_SIZE));
}
