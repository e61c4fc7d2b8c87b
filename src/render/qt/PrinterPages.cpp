#include "render/qt/PrinterPages.h"

#include "model/ViewState.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

int MeasurePrinterPages(CViewState& model, const QPaintDevice& printer)
{
    // The device's own units: one pattern pixel becomes one printer pixel,
    // with no scaling anywhere.
    model.m_nPageWidth = printer.width();
    model.m_nPageHeight = printer.height();
    model.m_nPrinterDpi = printer.logicalDpiX();
    return model.CountPages();
}

void ClipToPage(QPainter& painter, const CViewState& model)
{
    painter.setClipRect(QRect(0, 0, model.m_nPageWidth, model.m_nPageHeight));
}
