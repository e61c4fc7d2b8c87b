#pragma once

#include "RunPicture.h"

#include "growth/InhibitionModel.h"

#include <memory>

// The apex seen from above as the revealed primordia stand: the command
// line's picture of a grown run, with the newest primordium ringed.
class CInhibitionPlane : public CRunPicture
{
    Q_OBJECT
public:
    explicit CInhibitionPlane(QWidget* parent = nullptr);

    // The revealed run (none: only the note is shown) and its drawn pair.
    void SetRun(std::shared_ptr<const InhibitionRun> run, ParastichyPair pair);

protected:
    bool HasRun() const override;
    void PaintRun(QPainter& painter, int width, int height) override;

private:
    std::shared_ptr<const InhibitionRun> m_run;
};
