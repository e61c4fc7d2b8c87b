// The Controls menu's display toggles of the view.

#include "ui/ControlSettings.h"
#include "ui/SpinButtonCtrl.h"
#include "ui/WhorlanView.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

void CWhorlanView::OnShowSliders()
{
    if (m_bShowSliders)
        HideSliderStrip();
    else
        ShowSliderStrip();
    RefreshPattern();
}

void CWhorlanView::ShowSliderStrip()
{
    for (QWidget* control : {static_cast<QWidget*>(m_btnAngleForward), static_cast<QWidget*>(m_btnAngleBackward),
                             static_cast<QWidget*>(m_btnAngleStop), static_cast<QWidget*>(m_sliderAngle),
                             static_cast<QWidget*>(m_btnRadiusForward), static_cast<QWidget*>(m_btnRadiusBackward),
                             static_cast<QWidget*>(m_btnRadiusStop), static_cast<QWidget*>(m_sliderRadius)})
        control->show();
    m_bShowSliders = true;
    if (m_bConnectLoci) {
        m_spinConnectInterval->show();
        m_editConnectInterval->show();
    }
}

void CWhorlanView::HideSliderStrip()
{
    for (QWidget* control : {static_cast<QWidget*>(m_btnAngleForward), static_cast<QWidget*>(m_btnAngleBackward),
                             static_cast<QWidget*>(m_btnAngleStop), static_cast<QWidget*>(m_sliderAngle),
                             static_cast<QWidget*>(m_btnRadiusForward), static_cast<QWidget*>(m_btnRadiusBackward),
                             static_cast<QWidget*>(m_btnRadiusStop), static_cast<QWidget*>(m_sliderRadius)})
        control->hide();
    m_spinConnectInterval->hide();
    m_editConnectInterval->hide();
    m_bShowSliders = false;
}

void CWhorlanView::OnShowRadiusGraph()
{
    m_bShowRadiusGraph = !m_bShowRadiusGraph;
    if (m_bShowRadiusGraph)
        m_bShowDensityGraph = false;
    RefreshPattern();
}

void CWhorlanView::OnShowDensityGraph()
{
    m_bShowDensityGraph = !m_bShowDensityGraph;
    if (m_bShowDensityGraph)
        m_bShowRadiusGraph = false;
    RefreshPattern();
}

void CWhorlanView::OnShowFractionControl()
{
    if (m_bShowFractionControl) {
        m_bShowFractionControl = false;
        // The angle follows the slider again from the recomputation below.
        m_bFractionSelected = false;
    } else {
        // The selector starts from the angle in force; it takes over only
        // once a fraction is picked.
        m_dSelectedFraction = m_engine.m_dAngleStep / m_dTwoPi;
        m_bShowFractionControl = true;
    }
    RefreshPattern();
}

void CWhorlanView::OnShowBonds()
{
    m_bShowBonds = !m_bShowBonds;
    RefreshPattern();
}

void CWhorlanView::OnNumberLoci()
{
    m_bNumberLoci = !m_bNumberLoci;
    RefreshPattern();
}

void CWhorlanView::OnConnectLoci()
{
    if (m_bConnectLoci) {
        m_bConnectLoci = false;
    } else {
        m_bConnectLoci = true;
        m_nConnectInterval = 1;
        m_spinConnectInterval->SetPos(1);
    }
    // With the slider strip hidden the pair stays hidden until the strip is
    // shown again, rather than standing alone over the pattern.
    const bool show = m_bConnectLoci && m_bShowSliders;
    m_spinConnectInterval->setVisible(show);
    m_editConnectInterval->setVisible(show);
    RefreshPattern();
}

void CWhorlanView::OnControlSettings()
{
    // Animation ticks keep coming while the dialog is up; the flag tells
    // them not to repaint underneath it.
    m_bDialogOpen = true;
    const bool accepted = RunControlSettings(*this, window(), m_runControlPanel);
    m_bDialogOpen = false;
    if (!accepted)
        return;
    // A shorter trip acts on a running animation at once; its elapsed time
    // must not be left beyond the new end.
    FitElapsedToTrips();
    RefreshPattern();
}

void CWhorlanView::OnUpdateShowSliders(QAction* item) const
{
    item->setChecked(m_bShowSliders);
}
void CWhorlanView::OnUpdateShowRadiusGraph(QAction* item) const
{
    item->setChecked(m_bShowRadiusGraph);
}
void CWhorlanView::OnUpdateShowDensityGraph(QAction* item) const
{
    item->setChecked(m_bShowDensityGraph);
}
void CWhorlanView::OnUpdateShowFractionControl(QAction* item) const
{
    item->setChecked(m_bShowFractionControl);
}
void CWhorlanView::OnUpdateShowBonds(QAction* item) const
{
    item->setChecked(m_bShowBonds);
}
void CWhorlanView::OnUpdateNumberLoci(QAction* item) const
{
    item->setChecked(m_bNumberLoci);
}
void CWhorlanView::OnUpdateConnectLoci(QAction* item) const
{
    item->setChecked(m_bConnectLoci);
}
void CWhorlanView::OnUpdateCreateSurfacePlot(QAction* item) const
{
    item->setEnabled(false);
}
