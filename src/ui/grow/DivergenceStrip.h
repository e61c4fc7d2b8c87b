#pragma once

#include "growth/InhibitionModel.h"

#include <QWidget>

#include <memory>

// Each revealed primordium's |divergence| in degrees against its index,
// across the width of the whole run, with the golden angle (137.5 degrees)
// and the Lucas angle (99.5 degrees) marked: where the run settles shows as
// the points meeting a mark.
class CDivergenceStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CDivergenceStrip(QWidget* parent = nullptr);

    // The whole run (none: an empty plot) and how much of it is revealed.
    void SetRun(std::shared_ptr<const InhibitionRun> run, int revealed);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const InhibitionRun> m_run;
    int m_revealed = 0;
};
