#pragma once

#include "RunPicture.h"

#include "growth/DiskStacking.h"

#include <memory>

// The cylinder unrolled as the command line draws a stack, the top of the
// revealed stack in view: as disks are added the view climbs with them.
class CDiskCylinder : public CRunPicture
{
    Q_OBJECT
public:
    explicit CDiskCylinder(QWidget* parent = nullptr);

    // The revealed run (none: only the note is shown) and its drawn pair.
    void SetRun(std::shared_ptr<const DiskRun> run, ParastichyPair pair);

protected:
    bool HasRun() const override;
    void PaintRun(QPainter& painter, int width, int height) override;

private:
    std::shared_ptr<const DiskRun> m_run;
};
