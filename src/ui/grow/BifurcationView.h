#pragma once

// moc cannot read <compare>, which this brings in; it needs none of it.
#ifndef Q_MOC_RUN
#include "growth/Bifurcation.h"
#endif

#include <QTransform>
#include <QWidget>

#include <vector>

// The bifurcation diagram as the command line paints it, scaled to the
// widget. A point is chosen by a click near it, or by the arrow keys and
// Enter, and opened as a run of its own.
class CBifurcationView : public QWidget
{
    Q_OBJECT
public:
    explicit CBifurcationView(QWidget* parent = nullptr);

    void SetRange(double gLow, double gHigh);
    void SetPoints(const std::vector<BifurcationPoint>& points);
    const std::vector<BifurcationPoint>& Points() const { return m_points; }

    // Where the point `index` is drawn, in this widget's coordinates.
    QPointF PointPosition(int index) const;
    // The point drawn nearest `position` within a few pixels; -1 when none.
    int PointAt(QPointF position) const;
    int Selected() const { return m_selected; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pointChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // From the picture's own coordinates to the widget's.
    QTransform PictureTransform() const;

    std::vector<BifurcationPoint> m_points;
    double m_gLow = 0.0;
    double m_gHigh = 1.0;
    int m_selected = -1;
};
