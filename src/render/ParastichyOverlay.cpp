#include "render/ParastichyOverlay.h"

#include "model/PatternEngine.h"
#include "model/ViewState.h"
#include "render/DrawSurface.h"
#include "render/PixelMath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int KEY_MARGIN = 6;
constexpr int KEY_SWATCH = 18;
constexpr int KEY_GAP = 5;

// Cuts the segment (x0, y0)-(x1, y1) to the rectangle [left, right] x [top,
// bottom] (Liang-Barsky); false when nothing of it is left.
bool Clip(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ax = x0 + t0 * dx;
    const double ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

void DrawFamily(CDrawSurface& dc, const CPatternEngine& pattern, int step, const Rect& area)
{
    if (step <= 0)
        return;
    // The last pixel column and row inside the area.
    const double left = area.left;
    const double top = area.top;
    const double right = area.right - 1;
    const double bottom = area.bottom - 1;
    for (int i = step; i < pattern.m_nLoci; ++i) {
        double x0 = pattern.m_loci[i].x;
        double y0 = pattern.m_loci[i].y;
        double x1 = pattern.m_loci[i - step].x;
        double y1 = pattern.m_loci[i - step].y;
        if (!Clip(x0, y0, x1, y1, left, top, right, bottom))
            continue;
        dc.MoveTo(TruncToPixel(x0), TruncToPixel(y0));
        dc.LineTo(TruncToPixel(x1), TruncToPixel(y1));
    }
}

} // namespace

Rect PatternArea(const CViewState& view)
{
    const int top = view.m_rcClient.top + (view.m_bShowSliders ? view.m_nSliderStripHeight : 0);
    return Rect{view.m_rcClient.left, top, view.m_rcClient.left + view.m_nPatternWidth,
                top + std::max(view.m_nPatternHeight, 0)};
}

void PaintParastichyOverlay(CDrawSurface& dc, const CPatternEngine& pattern, int m, int n, const Rect& area,
                            const CParastichyStyle& style)
{
    if (area.Width() <= 0 || area.Height() <= 0)
        return;

    const bool pair = m > 0 && n > 0;
    if (pair) {
        dc.SelectPen(style.m_penFirst);
        DrawFamily(dc, pattern, m, area);
        dc.SelectPen(style.m_penSecond);
        DrawFamily(dc, pattern, n, area);
    }

    // The key: a swatch of each colour and its number, on white.
    dc.SelectFont(style.m_font);
    const std::string first = pair ? "m = " + std::to_string(m) : "no parastichy pair";
    const std::string second = pair ? "n = " + std::to_string(n) : "";
    const TextSize a = dc.MeasureText(first);
    const TextSize b = pair ? dc.MeasureText(second) : TextSize{};
    const int swatch = pair ? KEY_SWATCH + KEY_GAP : 0;
    const int width = KEY_GAP + swatch + std::max(a.cx, b.cx) + KEY_GAP;
    const int height = KEY_GAP + a.cy + (pair ? b.cy : 0) + KEY_GAP;
    const Rect key{area.left + KEY_MARGIN, area.top + KEY_MARGIN, area.left + KEY_MARGIN + width,
                   area.top + KEY_MARGIN + height};
    dc.FillRect(key, style.m_brushWhite);
    dc.FrameRect(key, style.m_brushFrame);

    const int textX = key.left + KEY_GAP + swatch;
    int y = key.top + KEY_GAP;
    dc.TextOut(textX, y, first);
    if (!pair)
        return;
    dc.SelectPen(style.m_penFirstKey);
    dc.MoveTo(key.left + KEY_GAP, y + a.cy / 2);
    dc.LineTo(key.left + KEY_GAP + KEY_SWATCH, y + a.cy / 2);
    y += a.cy;
    dc.TextOut(textX, y, second);
    dc.SelectPen(style.m_penSecondKey);
    dc.MoveTo(key.left + KEY_GAP, y + b.cy / 2);
    dc.LineTo(key.left + KEY_GAP + KEY_SWATCH, y + b.cy / 2);
}
