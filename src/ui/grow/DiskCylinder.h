#pragma once

// moc cannot read <compare>, which this brings in; it needs none of it.
#ifndef Q_MOC_RUN
#include "analysis/ParastichyPair.h"
#endif
#include "growth/DiskStacking.h"

#include <QWidget>

#include <memory>

// The cylinder unrolled as the command line draws a stack, the top of the
// revealed stack in view: as disks are added the view climbs with them.
class CDiskCylinder : public QWidget
{
    Q_OBJECT
public:
    explicit CDiskCylinder(QWidget* parent = nullptr);

    // The revealed run (none: only `note` is shown) and its drawn pair.
    void SetRun(std::shared_ptr<const DiskRun> run, ParastichyPair pair);
    void SetNote(const QString& note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const DiskRun> m_run;
    ParastichyPair m_pair;
    QString m_note;
};
