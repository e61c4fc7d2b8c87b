#include "DiskCylinder.h"

#include "figures/GrowPicture.h"

CDiskCylinder::CDiskCylinder(QWidget* parent) : CRunPicture({400, 420}, parent)
{
    setAccessibleName(tr("Unrolled cylinder"));
    setAccessibleDescription(
        tr("The top of the stack of disks, its front's links orange where they go up and sky blue where down"));
}

void CDiskCylinder::SetRun(std::shared_ptr<const DiskRun> run, ParastichyPair pair)
{
    m_run = std::move(run);
    SetPair(pair);
}

bool CDiskCylinder::HasRun() const
{
    return m_run && !m_run->disks.empty();
}

void CDiskCylinder::PaintRun(QPainter& painter, int width, int height)
{
    // The picture keeps the top of the stack in view by itself.
    PaintDiskPicture(painter, width, height, *m_run, Pair());
}
