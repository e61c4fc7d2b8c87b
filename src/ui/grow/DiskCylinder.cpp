#include "DiskCylinder.h"

#include "figures/GrowPicture.h"

#include <QPainter>

CDiskCylinder::CDiskCylinder(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(tr("Unrolled cylinder"));
    setAccessibleDescription(
        tr("The top of the stack of disks, its front's links orange where they go up and sky blue where down"));
}

void CDiskCylinder::SetRun(std::shared_ptr<const DiskRun> run, ParastichyPair pair)
{
    m_run = std::move(run);
    m_pair = pair;
    update();
}

void CDiskCylinder::SetNote(const QString& note)
{
    m_note = note;
    update();
}

QSize CDiskCylinder::sizeHint() const
{
    return {400, 420};
}

QSize CDiskCylinder::minimumSizeHint() const
{
    return {120, 120};
}

void CDiskCylinder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_run && !m_run->disks.empty()) {
        // The picture keeps the top of the stack in view by itself.
        painter.save();
        PaintDiskPicture(painter, width(), height(), *m_run, m_pair);
        painter.restore();
    }
    if (!m_note.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignBottom | Qt::AlignLeft | Qt::TextWordWrap, m_note);
    }
}
