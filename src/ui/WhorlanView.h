#pragma once

#include "model/PatternEngine.h"
#include "model/ViewState.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "ui/ControlSettings.h"
#include "ui/MessagePresenter.h"
#include "ui/MillisecondClock.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class CPrintInfo;
class QAction;
class QPaintDevice;
class QLineEdit;
class QPushButton;
class QSlider;
class CSpinButtonCtrl;

// Client size of the form at 96 dots per inch (418 x 295 dialog units).
constexpr int FORM_WIDTH = 627;
constexpr int FORM_HEIGHT = 479;
// The layout needs a slider range of at least 2 (client width - 358).
constexpr int MIN_CLIENT_WIDTH = 360;
// The slider strip (135 pixels) and at least one row of pattern below it.
constexpr int MIN_CLIENT_HEIGHT = 136;

// The view: holds what it shows (its view state), the pattern engine that
// computes the pattern from it, the strip's child controls, and paints
// everything else itself through an off-screen image copied to the window
// in one block.
class CWhorlanView : public QWidget, public CViewState
{
    Q_OBJECT

public:
    explicit CWhorlanView(QWidget* parent = nullptr);
    ~CWhorlanView() override;

    // The pattern computation for the view's inputs (DerivePatternInputs),
    // followed by cutting the connection interval to the new number of loci
    // and fitting the spin control to it.
    void ComputeLoci();

    // The engine's inputs as the view's state gives them: the sweep's
    // separations while the export sweeps, else the sliders' (or the
    // selected fraction's); the centre and stop distance of the current
    // layout and print state.
    PatternInputs DerivePatternInputs();

    // The pattern shown: its loci, derived separations and density table.
    CPatternEngine m_engine;

    // --- Surface-plot export -----------------------------------------------
    // While the export sweeps, the pattern is computed for the sweep's
    // separations instead of the sliders', and painting shows each point's
    // own density sampling.
    bool m_bSweepOverride = false;
    double m_dSweepAngleFraction = 0.0;
    double m_dSweepRadiusStep = 0.0;

    // One-time set-up once the view is in its frame: button images, the
    // off-screen image, the banner caption, and the first layout.
    void OnInitialUpdate();

    // The layout for the current client size (see resizeEvent).
    void OnSize();

    // A slider moved by the user (keyboard or mouse).
    void OnHScroll(QSlider* slider);

    // The spin control proposes position + delta; returns true to accept.
    bool OnDeltaposConnectInterval(int position, int delta);

    // Recompute, lay out again, repaint.
    void RefreshPattern();

    // Shows the pattern of angle separation `turns` (a divergence grown by a
    // model, say), held exactly as a picked fraction is held until a slider
    // moves; the angle thumb goes where the value stands in its range.
    void ShowAngle(double turns);

    // Mouse handlers, in view coordinates.
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);

    // Display toggles of the Controls menu and their check-mark updates.
    void OnShowSliders();
    void OnShowRadiusGraph();
    void OnShowDensityGraph();
    void OnShowFractionControl();
    void OnShowBonds();
    void OnNumberLoci();
    void OnConnectLoci();
    void OnUpdateShowSliders(QAction* item) const;
    void OnUpdateShowRadiusGraph(QAction* item) const;
    void OnUpdateShowDensityGraph(QAction* item) const;
    void OnUpdateShowFractionControl(QAction* item) const;
    void OnUpdateShowBonds(QAction* item) const;
    void OnUpdateNumberLoci(QAction* item) const;
    void OnUpdateConnectLoci(QAction* item) const;
    // "Control settings": edit the parameters in the control panel.
    void OnControlSettings();
    // Printing steps, driven in this order by the print driver: prepare
    // (page count with a provisional printer; false cancels), begin (size
    // dialog, page geometry from the printer, printing mode; false when the
    // job is abandoned), one OnPrint per page, end (screen layout back).
    bool OnPreparePrinting(CPrintInfo& info);
    bool OnBeginPrinting(QPaintDevice& printer, CPrintInfo& info);
    void OnPrint(QPainter& printer, CPrintInfo& info);
    void OnEndPrinting(CPrintInfo& info);

    // The sweep behind "Create surface plot" (dialog, file, repaint of each
    // grid point). The menu keeps the command disabled.
    void OnCreateSurfacePlot();
    static int s_nAngleIncrements;
    static int s_nRadiusIncrements;
    // How the export's settings dialog is run (modally by default; tests
    // answer it themselves), and where the view's messages go.
    std::function<int(class CSurfacePlotDlg&)> m_runSurfacePlotDlg;
    MessagePresenter m_messageBox = ShowExclamationBox;
    // Asked before every grid point of the sweep: true cancels it, and the
    // earlier file stays as it was. The application answers true once it
    // has been asked to quit (SIGINT, SIGTERM); unset, nothing cancels.
    std::function<bool()> m_exportCancelled;

    // "Create surface plot" stays disabled.
    void OnUpdateCreateSurfacePlot(QAction* item) const;

    void ShowSliderStrip();
    void HideSliderStrip();

    // Animation: the six play buttons, the timer tick, and the thumbs moved
    // to their elapsed-time positions by each animated repaint.
    void OnAngleForward();
    void OnAngleBackward();
    void OnAngleStop();
    void OnRadiusForward();
    void OnRadiusBackward();
    void OnRadiusStop();
    void OnTimer(int nIDEvent);
    void SetAnimatedSliderPositions();

    // After the trip times have changed: an elapsed time past its trip's
    // new end continues from that end, turning there as at any end, so the
    // thumb and the separations stay within the sliders' ranges.
    void FitElapsedToTrips();

    // The period is measured once per program run from the first animated
    // repaints: shared by every view, never reset.
    static int s_nCalibrationCount;
    static long long s_nCalibrationStartMs;
    IMillisecondClock* m_pClock = &CProgramClock::Instance();

    // --- Animation state ------------------------------------------------------
    bool m_bAngleAnimating = false;
    bool m_bRadiusAnimating = false;
    bool m_bAngleForward = false;
    bool m_bRadiusForward = false;
    int m_nAngleTimer = 0;
    int m_nRadiusTimer = 0;
    // The measured step; 0 until the first animated repaints have measured it.
    int m_nTimerPeriodMs = 0;
    // Places within the trips, in milliseconds. Wide enough for the longest
    // trip the control panel accepts (2000000000 s).
    long long m_nAngleElapsedMs = 0;
    long long m_nRadiusElapsedMs = 0;
    // The period each running timer really ticks with (the platform raises
    // a shorter one to its floor): what one of its ticks adds to or takes
    // from the elapsed time (with the periods of any ticks lost meanwhile),
    // so a trip lasts its trip time whatever step was measured.
    int m_nAngleTickMs = 0;
    int m_nRadiusTickMs = 0;
    // Set while the control panel is up: ticks then move the trips without
    // repainting underneath the dialog.
    bool m_bDialogOpen = false;
    // How "Control settings" runs its dialog (modally by default; tests
    // answer it themselves).
    ControlPanelRunner m_runControlPanel;

    // The left button went down in the view and has not come up yet: a drag
    // over the fraction panel keeps picking.
    bool m_bMouseDown = false;

    // The slider strip's controls, public for the handlers of every
    // subsystem and for tests.
    QPushButton* m_btnAngleBackward = nullptr;
    QPushButton* m_btnAngleStop = nullptr;
    QPushButton* m_btnAngleForward = nullptr;
    QSlider* m_sliderAngle = nullptr;
    QPushButton* m_btnRadiusBackward = nullptr;
    QPushButton* m_btnRadiusStop = nullptr;
    QPushButton* m_btnRadiusForward = nullptr;
    QSlider* m_sliderRadius = nullptr;
    QLineEdit* m_editConnectInterval = nullptr;
    CSpinButtonCtrl* m_spinConnectInterval = nullptr;

    std::unique_ptr<CFractionControl> m_pFractionControl;
    const CDrawingResources m_resources;
    // The off-screen image, in device pixels at the screen's pixel ratio.
    QImage m_offscreen;

    // Paints the view into the off-screen image at `ratio` device pixels per
    // logical pixel (the layout stays in logical pixels); the image is made
    // anew when the ratio changes or the client outgrows it.
    void PaintOffscreen(qreal ratio);

    // Where a slider's thumb is set by the program (not the user): no scroll
    // notification follows, as with a trackbar's own position message.
    static void SetThumb(QSlider* slider, int position);
    // A slider position stored with the range in force, so that later
    // resizes read it on that range (see m_nAngleSliderPosRange).
    void HoldAngleSliderPos(int position);
    void HoldRadiusSliderPos(int position);
    // Where the thumb stands for a stored position on the current slider.
    int ThumbPosition(int position, int takenOn) const;

signals:
    // The banner caption and later titles go to the main window.
    void captionChanged(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    // Paints the view into `target` (the off-screen image on screen).
    virtual void OnDraw(QPainter& target);

private:
    void CreateControls();
    void ApplyPick();
    // What a paint does before drawing: the animated thumbs and the pattern
    // moved to the elapsed times, or the period measured while it is still
    // unknown.
    void AnimateBeforePaint();
    // Starts a repeating timer, replacing `running` (0 when none); returns
    // its identifier, 0 when it could not be started, and sets `tickMs` to
    // the period it really runs with.
    int RestartTimer(int running, int periodMs, int& tickMs);
    // Play buttons: the place within the trip from the stored position, and
    // the slider's timer (re)started.
    void StartAngleAnimation(bool forward);
    void StartRadiusAnimation(bool forward);
    // After a pattern computed on this view's engine by someone else (the
    // export's sweep): the connection interval cut to the pattern, as
    // ComputeLoci cuts it, and the spin control in step.
    void KeepConnectionInPattern();
    // Keeps the spin control's range and position in step with ComputeLoci.
    void SyncSpinWithPattern();

    bool m_bControlsBound = false;
    // When each animation timer's last counted period ended (clock time).
    long long m_nAngleDueMs = 0;
    long long m_nRadiusDueMs = 0;
};
