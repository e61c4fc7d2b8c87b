#pragma once

#include "model/Rect.h"
#include "render/DrawingObjects.h"

class CDrawSurface;
class CPatternEngine;
class CViewState;

// Colours of the two parastichy families, chosen to stay apart for readers
// with any common colour-vision deficiency (the orange and sky blue of the
// Okabe-Ito palette), and both clear of the blue circles and red bonds.
struct CParastichyStyle
{
    CPen m_penFirst{{230, 159, 0}, 1}; // to locus i - m
    CPen m_penSecond{{86, 180, 233}, 1}; // to locus i - n
    CPen m_penFirstKey{{230, 159, 0}, 3};
    CPen m_penSecondKey{{86, 180, 233}, 3};
    CBrush m_brushWhite{{255, 255, 255}};
    CBrush m_brushFrame{{0, 0, 0}};
    CFont m_font{"Helvetica", 12, 700};
};

// The pattern area of the view: the part between the slider strip and the
// graph strip, left of the fraction panel.
Rect PatternArea(const CViewState& view);

// Draws the two families of parastichies m and n over the pattern: a thin
// line from every locus i to locus i - m in one colour and to locus i - n in
// the other, cut off at the edges of `area`, and a small key in the area's
// top left corner ("m = 8", "n = 13"). With m = 0 there is no pair: only
// the key is drawn, saying so.
void PaintParastichyOverlay(CDrawSurface& dc, const CPatternEngine& pattern, int m, int n, const Rect& area,
                            const CParastichyStyle& style);
