#pragma once

#include "analysis/Delaunay.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <vector>

class CMeasureDocument;
struct Photo;
struct PointsAnalysis;

// The Measure window's picture of the document: the photograph, the
// centres, the counted spirals of each annulus and the centre marker, and
// the mouse edits on them. A click on empty ground adds a centre, a click on
// a centre removes it, dragging a centre moves it and dragging the marker
// sets the pattern's centre; the wheel zooms about the cursor, and the
// middle button (or the left one with Space held) pans.
//
// Painted in the widget's own (device-independent) coordinates, so that
// the lines are as sharp as the screen allows at any pixel ratio.
class CMeasureCanvas final : public QWidget
{
    Q_OBJECT
public:
    explicit CMeasureCanvas(CMeasureDocument& document, QWidget* parent = nullptr);

    // Where a point of the plane (y up) is shown, and the reverse.
    QPointF ViewPosition(PlanePoint point) const;
    PlanePoint PlanePosition(QPointF view) const;
    double Scale() const { return m_scale; }

    void ZoomBy(double factor, QPointF about);
    void ZoomIn();
    void ZoomOut();
    // The points and the photograph, whole, in the middle of the widget,
    // and kept so as the widget is resized until zoomed or panned.
    void FitToWindow();

    void SetVoronoiShown(bool shown);
    void SetAnnuliShown(bool shown);
    bool VoronoiShown() const { return m_bVoronoi; }

    QSize sizeHint() const override { return {640, 560}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

signals:
    // An edit the document refused, and why.
    void editRefused(const QString& reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Pan, Point, Centre, Ground };

    PlanePoint CentreShown() const;
    int PointNear(QPointF view) const;
    double DotRadius() const;
    void OnAnalysisShown();
    void OnStateChanged();
    void PaintPhoto(QPainter& painter);
    void PaintCells(QPainter& painter, const PointsAnalysis& analysis);
    void PaintSpirals(QPainter& painter, const PointsAnalysis& analysis);
    void PaintPoints(QPainter& painter);
    void PaintCentre(QPainter& painter);

    CMeasureDocument& m_document;
    double m_scale = 1.0; // pixels a unit of the plane
    double m_fitScale = 1.0; // as fitted to the window
    QPointF m_origin; // where the plane's origin is shown
    // Fitted and neither zoomed nor panned since: fitted again on resizing.
    bool m_bFollowsWindow = true;
    bool m_bVoronoi = false;
    bool m_bAnnuli = true;
    bool m_bSpaceHeld = false;

    Drag m_drag = Drag::None;
    int m_dragIndex = -1;
    bool m_bDragMoved = false;
    QPointF m_pressAt;
    QPointF m_dragAt;
    QPointF m_originAtPress;

    // Built once per photograph and per analysis, not per frame (the cells
    // forgotten whenever an analysis is shown).
    std::shared_ptr<const Photo> m_imageOf;
    QImage m_image;
    const PointsAnalysis* m_cellsOf = nullptr;
    std::vector<std::vector<PlanePoint>> m_cells;
    std::vector<int> m_cellSides;
    double m_spacing = 0.0; // the median distance to the nearest neighbour
};
