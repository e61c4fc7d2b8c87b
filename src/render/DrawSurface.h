#pragma once

#include "model/Rect.h"
#include "render/DrawingObjects.h"

#include <string_view>

// The drawing target of every painting routine: a raster or vector surface
// with the conventions of a classic device context.
//
// - Coordinates are integer device pixels, x to the right, y down.
// - Rectangles are (left, top, right, bottom) with right and bottom exclusive.
// - A pen, a brush and a font are "selected" and stay in force until another
//   is selected; the objects passed must outlive their selection.
// - MoveTo sets the current point; LineTo draws with the current pen from the
//   current point to (x, y), excluding the end pixel, and makes (x, y) the
//   current point.
// - Ellipse draws the ellipse inscribed in the box, filled with the current
//   brush and outlined with the current pen.
// - TextOut draws black text on an opaque white box whose top-left corner is
//   (x, y), in the current font; MeasureText gives that box's size.
class CDrawSurface
{
public:
    virtual ~CDrawSurface() = default;

    virtual void SelectPen(const CPen& pen) = 0;
    virtual void SelectBrush(const CBrush& brush) = 0;
    virtual void SelectFont(const CFont& font) = 0;

    virtual void FillRect(const Rect& rect, const CBrush& brush) = 0;
    // One-pixel frame along the inside of `rect`.
    virtual void FrameRect(const Rect& rect, const CBrush& brush) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void SetPixel(int x, int y, Color color) = 0;
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual TextSize MeasureText(std::string_view text) = 0;
};
