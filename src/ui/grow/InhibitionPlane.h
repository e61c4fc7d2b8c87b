#pragma once

// moc cannot read <compare>, which this brings in; it needs none of it.
#ifndef Q_MOC_RUN
#include "analysis/ParastichyPair.h"
#endif
#include "growth/InhibitionModel.h"

#include <QWidget>

#include <memory>

// The apex seen from above as the revealed primordia stand: the command
// line's picture of a grown run, with the newest primordium ringed.
class CInhibitionPlane : public QWidget
{
    Q_OBJECT
public:
    explicit CInhibitionPlane(QWidget* parent = nullptr);

    // The revealed run (none: only `note` is shown) and its drawn pair.
    void SetRun(std::shared_ptr<const InhibitionRun> run, ParastichyPair pair);
    void SetNote(const QString& note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const InhibitionRun> m_run;
    ParastichyPair m_pair;
    QString m_note;
};
