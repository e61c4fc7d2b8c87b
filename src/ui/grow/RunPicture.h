#pragma once

// moc cannot read <compare>, which this brings in; it needs none of it.
#ifndef Q_MOC_RUN
#include "analysis/ParastichyPair.h"
#endif

#include <QWidget>

// A picture of a revealed run as the command line paints it, on white,
// with a line of text under it (how far the run is revealed, or that it is
// being computed). Painted in logical pixels, so crisp at any scale.
class CRunPicture : public QWidget
{
    Q_OBJECT
public:
    CRunPicture(QSize preferred, QWidget* parent = nullptr);

    void SetNote(const QString& note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Whether there is a run to paint; PaintRun paints it on `width` x
    // `height` pixels.
    virtual bool HasRun() const = 0;
    virtual void PaintRun(QPainter& painter, int width, int height) = 0;
    void SetPair(ParastichyPair pair);
    ParastichyPair Pair() const { return m_pair; }

    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_preferred;
    ParastichyPair m_pair;
    QString m_note;
};
