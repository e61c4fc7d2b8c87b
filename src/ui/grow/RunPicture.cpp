/*
 * Paints a white ground, then the run, then a note at the lower left, leaving the run itself to
 * subclasses. Setting the note or the pair only stores it and schedules a repaint.
 */
#include "RunPicture.h"

#include <QPainter>

namespace {

constexpr int LEAST_SIDE = 120;

} // namespace

CRunPicture::CRunPicture(QSize preferred, QWidget* parent) : QWidget(parent), m_preferred(preferred) {}

void CRunPicture::SetNote(const QString& note)
{
    m_note = note;
    update();
}

QSize CRunPicture::sizeHint() const
{
    return m_preferred;
}

QSize CRunPicture::minimumSizeHint() const
{
    return {LEAST_SIDE, LEAST_SIDE};
}

void CRunPicture::SetPair(ParastichyPair pair)
{
    m_pair = pair;
    update();
}

void CRunPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // PaintRun is called only after HasRun has said yes, so it may dereference its run.
    if (HasRun()) {
        // The figures leave pens, fonts and clips as they like.
        painter.save();
        PaintRun(painter, width(), height());
        painter.restore();
    }
    if (!m_note.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignBottom | Qt::AlignLeft | Qt::TextWordWrap, m_note);
    }
}
