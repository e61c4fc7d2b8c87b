#include "Palette.h"

#include "render/ParastichyOverlay.h"

#include <array>

namespace {

QColor Colour(const Color& c)
{
    return QColor(c.r, c.g, c.b);
}

// Built on first use: figures are painted long after static initialisation,
// and the families' colours come from the overlay's style, the one place
// the tree defines them.
const std::array<QColor, PALETTE_SIZE>& Palette()
{
    static const std::array<QColor, PALETTE_SIZE> palette = [] {
        const CParastichyStyle style;
        return std::array<QColor, PALETTE_SIZE>{
            Colour(style.m_penFirst.color),
            Colour(style.m_penSecond.color),
            QColor(0, 158, 115),
            QColor(240, 228, 66),
            QColor(0, 114, 178),
            QColor(213, 94, 0),
            QColor(204, 121, 167),
            QColor(51, 34, 136),
            QColor(136, 204, 238),
            QColor(68, 170, 153),
            QColor(17, 119, 51),
            QColor(153, 153, 51),
            QColor(221, 204, 119),
            QColor(204, 102, 119),
            QColor(136, 34, 85),
            QColor(170, 68, 153),
        };
    }();
    return palette;
}

} // namespace

const QColor& PaletteColour(int k)
{
    return Palette().at(static_cast<std::size_t>(k));
}

const QColor& FirstFamilyColour()
{
    return Palette()[0];
}

const QColor& SecondFamilyColour()
{
    return Palette()[1];
}
