/*
 * Splits a square printout into a grid of pages and swaps the client rectangle for that square
 * while printing. SetPageOffsets relies on the column count CountPages stored.
 */
#include "model/ViewState.h"

namespace {

// Whole pages needed for `length` pixels: the quotient, plus one for a rest.
int PagesFor(long long length, int page)
{
    // Also keeps the division below from a zero divisor.
    if (page <= 0)
        return 1;
    const long long pages = length / page + (length % page != 0 ? 1 : 0);
    return pages < 1 ? 1 : static_cast<int>(pages);
}

} // namespace

int CViewState::PrintedSide() const
{
    return m_nPrintInches * m_nPrinterDpi;
}

int CViewState::CountPages()
{
    const long long side = static_cast<long long>(m_nPrintInches) * m_nPrinterDpi;
    m_nPagesAcross = PagesFor(side, m_nPageWidth);
    m_nPagesDown = PagesFor(side, m_nPageHeight);
    m_nPageCount = m_nPagesAcross * m_nPagesDown;
    return m_nPageCount;
}

void CViewState::SetPageOffsets(int page)
{
    const int across = m_nPagesAcross > 0 ? m_nPagesAcross : 1;
    // Pages count from 1, row by row: with 3 across, page 5 lands in column 1, row 1, both from
    // zero.
    m_nPageOffsetX = ((page - 1) % across) * m_nPageWidth;
    m_nPageOffsetY = ((page - 1) / across) * m_nPageHeight;
}

void CViewState::EnterPrintingMode()
{
    m_bPrinting = true;
    // Entries must not nest, or the printed square would replace the saved rectangle.
    m_rcSavedClient = m_rcClient;
    const int side = PrintedSide();
    m_rcClient.right = side;
    m_rcClient.bottom = side;
}

void CViewState::LeavePrintingMode()
{
    m_bPrinting = false;
    m_rcClient = m_rcSavedClient;
}
