#pragma once

#include "render/DrawingObjects.h"

// The view's pens, brushes and font, made once and used by every paint.
struct CDrawingResources
{
    CBrush m_brushBlue{{0, 0, 200}};
    CBrush m_brushWhite{{255, 255, 255}};
    CPen m_penBlue2{{0, 0, 200}, 2};
    CPen m_penGreen1{{0, 150, 0}, 1};
    CPen m_penBlack1{{0, 0, 0}, 1};
    CPen m_penRed2{{200, 0, 0}, 2};
    CFont m_fontText{"Helvetica", 12, 700};
};
