#pragma once

#include "render/DrawSurface.h"

#include <string>
#include <vector>

// A drawing surface that keeps every call with its arguments and the objects
// in force, so tests can check painting to the pixel without a window.
//
// Text is measured as `charWidth` pixels per character and `charHeight` high.
class CRecordingSurface : public CDrawSurface
{
public:
    enum class Op {
        SelectPen,
        SelectBrush,
        SelectFont,
        FillRect,
        FrameRect,
        Ellipse,
        MoveTo,
        LineTo,
        SetPixel,
        TextOut
    };

    struct Call
    {
        Op op = Op::MoveTo;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // coordinates (rect, box, point, or line from-to)
        CPen pen; // pen in force (for LineTo / Ellipse), or the pen selected
        CBrush brush; // brush used (FillRect / FrameRect), in force (Ellipse), or selected
        Color color; // SetPixel
        std::string text;
        std::string fontFace;
        int fontHeight = 0;
    };

    int charWidth = 7;
    int charHeight = 12;
    std::vector<Call> calls;

    void SelectPen(const CPen& pen) override
    {
        m_pen = pen;
        Record(Op::SelectPen, 0, 0, 0, 0);
    }
    void SelectBrush(const CBrush& brush) override
    {
        m_brush = brush;
        Record(Op::SelectBrush, 0, 0, 0, 0);
    }
    void SelectFont(const CFont& font) override
    {
        Call& c = Record(Op::SelectFont, 0, 0, 0, 0);
        c.fontFace = font.face;
        c.fontHeight = font.height;
    }
    void FillRect(const Rect& r, const CBrush& brush) override
    {
        Record(Op::FillRect, r.left, r.top, r.right, r.bottom).brush = brush;
    }
    void FrameRect(const Rect& r, const CBrush& brush) override
    {
        Record(Op::FrameRect, r.left, r.top, r.right, r.bottom).brush = brush;
    }
    void Ellipse(int left, int top, int right, int bottom) override { Record(Op::Ellipse, left, top, right, bottom); }
    void MoveTo(int x, int y) override
    {
        m_x = x, m_y = y;
        Record(Op::MoveTo, x, y, x, y);
    }
    void LineTo(int x, int y) override
    {
        Record(Op::LineTo, m_x, m_y, x, y);
        m_x = x, m_y = y;
    }
    void SetPixel(int x, int y, Color color) override { Record(Op::SetPixel, x, y, x, y).color = color; }
    void TextOut(int x, int y, std::string_view text) override { Record(Op::TextOut, x, y, x, y).text = text; }
    TextSize MeasureText(std::string_view text) override
    {
        return TextSize{charWidth * static_cast<int>(text.size()), charHeight};
    }

    // The calls of one kind, in order.
    std::vector<Call> Of(Op op) const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.op == op)
                out.push_back(c);
        return out;
    }

    // The first TextOut of exactly `text`, or nullptr.
    const Call* FindText(const std::string& text) const
    {
        for (const Call& c : calls)
            if (c.op == Op::TextOut && c.text == text)
                return &c;
        return nullptr;
    }

private:
    Call& Record(Op op, int x1, int y1, int x2, int y2)
    {
        Call c;
        c.op = op;
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
        c.pen = m_pen;
        c.brush = m_brush;
        calls.push_back(c);
        return calls.back();
    }

    CPen m_pen;
    CBrush m_brush;
    int m_x = 0, m_y = 0;
};
