#pragma once

class CViewState;
class QPaintDevice;
class QPainter;

// Takes one sheet of `printer` as the page that the printed square is cut
// into: its printable width and height in device pixels become
// m_nPageWidth and m_nPageHeight, its pixels per inch m_nPrinterDpi, and the
// square of m_nPrintInches inches is counted into pages (CountPages).
// Returns the page count.
//
// `printer` is any paged device as it reports itself: a QPrinter (whose
// printable area, with full-page mode off, excludes the printer's margins),
// a QPdfWriter (its page less its margins) or the printer of a preview.
int MeasurePrinterPages(CViewState& model, const QPaintDevice& printer);

// Limits `painter` to the page being printed: m_nPageWidth x m_nPageHeight
// device pixels from the page's printable corner. A page shows its part of
// the printed square, and the rest of the square must not reach past the
// paper; a print preview shows whatever is drawn beyond its sheet.
void ClipToPage(QPainter& painter, const CViewState& model);
