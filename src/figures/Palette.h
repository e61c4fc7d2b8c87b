#pragma once

#include <QColor>

// The colours of the figures. One palette, so that a pair has the same
// colour wherever a figure shows pairs by colour, and the parastichy
// families are the view's own.

// Okabe-Ito, then Paul Tol's muted scheme: colours that stay apart for
// readers with common colour-vision deficiencies, most distinct first.
constexpr int PALETTE_SIZE = 16;

// The palette's colour `k` (0 to PALETTE_SIZE - 1).
const QColor& PaletteColour(int k);

// The colours `render --parastichies` draws the families of m and of n in:
// Okabe-Ito's orange and sky blue, which open the palette.
const QColor& FirstFamilyColour();
const QColor& SecondFamilyColour();
