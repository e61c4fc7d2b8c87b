#pragma once

#include "model/Rect.h"
#include "render/DrawingObjects.h"

class CDrawSurface;
struct ViewLayout;

// The fraction selector: stacked rows of coloured cells, the row for
// denominator d holding d cells, cell n standing for the angle n/d of a full
// circle. Not a window: the view lays it out, positions it, paints it and
// feeds it mouse points, and rebuilds it on every layout.
//
// Row i (from 0 at the top) has the denominator D(i + 2), where D(k) = k, or
// the k-th entry of the prime list (1, 2, 3, 5, 7, ...) with prime rows.
class CFractionControl
{
public:
    // 1 followed by the first 1332 primes, the last being 10973.
    static constexpr int PRIME_LIST_SIZE = 1333;

    CFractionControl();
    ~CFractionControl();

    // Fits as many rows as `width` x `height` allows and creates the brushes.
    // The outputs receive m_nTotalWidth and m_nTotalHeight. Always true.
    bool Layout(int width, int height, int rowHeight, int gap, bool primeRows, int& totalWidth, int& totalHeight);

    // Lays the selector out as the view shows it: in the fraction panel of
    // `layout` beside a pattern area as high as the panel, with rows of
    // VIEW_ROW_HEIGHT pixels VIEW_ROW_GAP apart, placed at the layout's
    // selector corner.
    void FitToView(const ViewLayout& layout, bool primeRows);
    static constexpr int VIEW_ROW_HEIGHT = 4;
    static constexpr int VIEW_ROW_GAP = 2;

    // Moves the top-left corner to (left, top) in view coordinates; the size
    // stays.
    void SetPosition(int left, int top);

    // Updates the pick when (x, y), in view coordinates, lies on a row; true
    // only when the pick differs from the last one reported.
    bool HitTest(int x, int y);

    // Paints the rows and, under them, the pick as text in the font in force.
    // -1 without a surface, -2 before Layout, 1 otherwise.
    int Draw(CDrawSurface* pDC);

    // The current pick as a fraction of a full circle.
    double SelectedFraction() const;

    void BuildPrimeList();
    // True when no listed prime (the leading 1 aside) divides n.
    bool IsPrime(int n) const;
    // 1-based entry k of the prime list; -1 outside the filled entries.
    int PrimeAt(int k) const;
    void CreateBrushes();

    CBrush m_brushBackground;
    CBrush m_brushRow[6];

    int m_nAvailWidth = 300;
    int m_nAvailHeight = 50;
    int m_nRowHeight = 4;
    int m_nGap = 2;
    int m_nMargin = 0;
    int m_nSeparatorWidth = 0;
    int m_nRows = 11;
    int m_nTotalWidth = 200;
    int m_nTotalHeight = 100;
    int m_nLeft = 100;
    int m_nTop = 100;
    Rect m_rcBounds;

    bool m_bPrimeRows = false;
    int m_anPrimes[PRIME_LIST_SIZE] = {};
    int m_nPrimeCount = 0;

    bool m_bLaidOut = false;

    int m_nNumerator = 1;
    int m_nDenominator = 1;
    int m_nLastNumerator = -1;
    int m_nLastDenominator = -1;

private:
    // Denominator of the row that D(k) serves; -1 when the prime list has no
    // entry k.
    int Denominator(int k) const;
};
