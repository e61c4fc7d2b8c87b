#include "render/FractionControl.h"

#include "model/ViewLayout.h"
#include "render/DrawSurface.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

constexpr Color WHITE{255, 255, 255};

// Row i takes entry i mod 6.
constexpr Color ROW_COLORS[6] = {
    {188, 22, 18}, {235, 139, 55}, {227, 202, 66}, {26, 153, 15}, {16, 24, 184}, {180, 20, 172},
};

} // namespace

CFractionControl::CFractionControl() = default;

// The brushes are plain values; whatever a surface builds from them belongs
// to that surface.
CFractionControl::~CFractionControl() = default;

void CFractionControl::FitToView(const ViewLayout& layout, bool primeRows)
{
    int totalWidth = 0;
    int totalHeight = 0;
    if (Layout(layout.panelWidth, layout.patternHeight, VIEW_ROW_HEIGHT, VIEW_ROW_GAP, primeRows, totalWidth,
               totalHeight))
        SetPosition(layout.selectorLeft, layout.selectorTop);
}

int CFractionControl::Denominator(int k) const
{
    return m_bPrimeRows ? PrimeAt(k) : k;
}

bool CFractionControl::Layout(int width, int height, int rowHeight, int gap, bool primeRows, int& totalWidth,
                              int& totalHeight)
{
    m_bPrimeRows = primeRows;
    if (m_bPrimeRows)
        BuildPrimeList();

    m_nAvailWidth = width;
    m_nAvailHeight = height;
    m_nGap = gap;
    m_nRowHeight = std::max(rowHeight, gap);
    m_nMargin = gap;
    m_nSeparatorWidth = std::min(gap, 3);

    // Rows by height: a gap above the first row and, under the last, room
    // for the text (one row height and two gaps) must stay below the height,
    // hence the count runs one row past the fit and steps back. The running
    // height is kept wide so that a height near the top of the int range
    // cannot overflow it.
    const long long pitch = static_cast<long long>(m_nRowHeight) + m_nGap;
    long long rows = 0;
    long long height64 = 0;
    if (pitch > 0) {
        rows = 1;
        height64 = 2LL * m_nRowHeight + 3LL * m_nGap;
        while (height64 < height) {
            height64 += pitch;
            rows += 1;
        }
        rows -= 1;
        height64 -= pitch;
    } else {
        // Rows that take no room would never fill the height: none at all.
        height64 = static_cast<long long>(m_nRowHeight) + 2LL * m_nGap;
    }

    // The last row's denominator is D(rows + 1), and the prime list ends at
    // entry PRIME_LIST_SIZE: rows the list cannot name are dropped like rows
    // that do not fit, so no later lookup can come back without a prime.
    if (m_bPrimeRows && rows > m_nPrimeCount - 1) {
        const long long keep = std::max(m_nPrimeCount - 1, 0);
        height64 -= (rows - keep) * pitch;
        rows = keep;
    }

    // Rows by width: every cell of the last row must be at least three bar
    // widths wide. When the width cuts rows, the control narrows to exactly
    // what the new last row needs; when it cuts them all, the control keeps
    // the width it was offered and shows only the background and the text.
    bool narrowed = false;
    while (rows > 0 && 3LL * m_nSeparatorWidth * Denominator(static_cast<int>(rows) + 1) > width) {
        rows -= 1;
        height64 -= pitch;
        narrowed = true;
    }
    m_nTotalWidth = (narrowed && rows > 0) ? 3 * m_nSeparatorWidth * Denominator(static_cast<int>(rows) + 1) : width;

    m_nRows = static_cast<int>(rows);
    m_nTotalHeight = static_cast<int>(height64);
    m_rcBounds = Rect{m_nLeft, m_nTop, m_nLeft + m_nTotalWidth, m_nTop + m_nTotalHeight};
    totalWidth = m_nTotalWidth;
    totalHeight = m_nTotalHeight;

    m_bLaidOut = true;
    CreateBrushes();
    return true;
}

void CFractionControl::SetPosition(int left, int top)
{
    m_nLeft = left;
    m_nTop = top;
    m_rcBounds = Rect{m_nLeft, m_nTop, m_nLeft + m_nTotalWidth, m_nTop + m_nTotalHeight};
}

bool CFractionControl::HitTest(int x, int y)
{
    if (!m_bLaidOut)
        return false;

    // The origin sits one pixel above and left of the first row's corner
    // (with a gap of 2): each band also catches the gap line above and the
    // one below it, so the catch areas of the rows meet with no dead line
    // between them and a drag across the stack never drops out.
    const int ly = y - m_nTop + m_nMargin - 3;
    const int lx = x - m_nLeft + m_nMargin - 3;
    if (ly < 0 || ly > m_nTotalHeight || lx < 0 || lx > m_nTotalWidth - 1)
        return false;

    // With no rows nothing can be hit; returning here also keeps a row pitch
    // of zero (possible only without rows) out of the division below.
    const int pitch = m_nRowHeight + m_nGap;
    if (m_nRows <= 0 || pitch <= 0)
        return false;
    const int row = static_cast<int>(static_cast<double>(ly) / pitch);
    if (row + 1 > m_nRows)
        return false;

    // A row without a denominator, or rows squeezed to no cell width by an
    // outsized gap, offer nothing to pick.
    const int d = Denominator(row + 2);
    if (d <= 0)
        return false;
    const double cellWidth = static_cast<double>(m_nTotalWidth - 2 * m_nMargin) / d;
    if (!(cellWidth > 0.0))
        return false;
    m_nDenominator = d;

    // The right margin lies past the last cell and picks d/d. Comparing
    // before truncating gives the same n as truncating and limiting, but
    // cannot overflow for a point far right of a very narrow cell.
    const double cells = static_cast<double>(lx) / cellWidth;
    const int n = cells < d ? static_cast<int>(cells) + 1 : d;
    m_nNumerator = n;

    const bool changed = n != m_nLastNumerator || d != m_nLastDenominator;
    m_nLastNumerator = n;
    m_nLastDenominator = d;
    return changed;
}

int CFractionControl::Draw(CDrawSurface* pDC)
{
    if (!pDC)
        return -1;
    if (!m_bLaidOut)
        return -2;

    pDC->FillRect(m_rcBounds, m_brushBackground);

    const int xL = m_rcBounds.left + m_nMargin;
    const int xR = m_rcBounds.right - m_nMargin;
    const int b = m_nSeparatorWidth;
    int y = m_rcBounds.top + m_nMargin;

    for (int i = 0; i < m_nRows; ++i) {
        const int d = Denominator(i + 2);
        if (d <= 0)
            break; // past the prime list: Layout never lays out such a row
        pDC->FillRect(Rect{xL, y, xR, y + m_nRowHeight}, m_brushRow[i % 6]);

        // A white bar closes each cell at its right end. The cell edges come
        // from a running floating sum so that the truncation spreads along
        // the row instead of piling up at its end; the last bar is a pixel
        // wider, and the strip after the rows covers what is left short of
        // the row's end.
        const double w = static_cast<double>(m_nTotalWidth - 2 * m_nMargin) / d;
        double xs = xL;
        for (int j = 0; j < d; ++j) {
            const int left = static_cast<int>(xs) + static_cast<int>(w) - b;
            int right = left + b;
            if (j == d - 1)
                right += 1;
            pDC->FillRect(Rect{left, y, right, y + m_nRowHeight}, m_brushBackground);
            xs += w;
        }
        y = y + m_nGap + m_nRowHeight;
    }

    // Evens out the right ends of the rows, whose last bars fall a pixel or
    // two apart.
    pDC->FillRect(Rect{xR - b - m_nMargin + 1, m_rcBounds.top, xR, m_rcBounds.bottom}, m_brushBackground);

    // A fixed buffer: a paint does not allocate. Two ints and a value of at
    // most a few digits before the point fit with room to spare.
    char text[96];
    std::snprintf(text, sizeof text, "%d / %d   =   %3.3lf", m_nNumerator, m_nDenominator,
                  static_cast<double>(m_nNumerator) / m_nDenominator);
    const TextSize size = pDC->MeasureText(text);
    pDC->TextOut(m_nLeft + static_cast<int>(m_nTotalWidth * 0.5) - static_cast<int>(size.cx * 0.5),
                 m_nTop + m_nTotalHeight, text);
    return 1;
}

double CFractionControl::SelectedFraction() const
{
    return static_cast<double>(m_nNumerator) / m_nDenominator;
}

void CFractionControl::BuildPrimeList()
{
    m_anPrimes[0] = 1;
    m_anPrimes[1] = 2;
    m_nPrimeCount = 2;
    int n = 3;
    while (m_nPrimeCount < PRIME_LIST_SIZE) {
        if (IsPrime(n))
            m_anPrimes[m_nPrimeCount++] = n;
        n = n + 1;
    }
}

// Trial division by every listed prime, without a square-root cut-off; the
// list is short and built once per control.
bool CFractionControl::IsPrime(int n) const
{
    for (int i = 1; i < m_nPrimeCount; ++i)
        if (n % m_anPrimes[i] == 0)
            return false;
    return true;
}

int CFractionControl::PrimeAt(int k) const
{
    if (k < 1 || k > std::min(m_nPrimeCount, PRIME_LIST_SIZE))
        return -1;
    return m_anPrimes[k - 1];
}

void CFractionControl::CreateBrushes()
{
    m_brushBackground = CBrush{WHITE};
    for (int i = 0; i < 6; ++i)
        m_brushRow[i] = CBrush{ROW_COLORS[i]};
}
