#pragma once

#include "model/InputLimits.h"
#include "model/PatternInputs.h"
#include "model/Rect.h"
#include "model/StoredTwoPi.h"
#include "model/ViewLayout.h"

// What a view of a pattern shows and how it is laid out: the control panel's
// parameters, the slider positions, the display switches, the layout, the
// printing pages and the radius graph's scale, as plain data with the area
// arithmetic that goes with them. The pattern itself is computed by a
// CPatternEngine from the inputs this state derives (PatternFrame,
// SliderPatternInputs); painting reads both. Nothing here knows about
// windows or drawing.
class CViewState
{
public:
    CViewState() = default;
    virtual ~CViewState() = default;
    CViewState(const CViewState&) = default;

    // Where the pattern is centred, how far out placement may go and the
    // progression, for the current layout and print state; the separations
    // are left at their defaults.
    PatternInputs PatternFrame() const;

    // The pattern's inputs from the sliders: the selected fraction or the
    // angle slider's place between the angle bounds, and the radius
    // slider's place between the radius bounds, in PatternFrame. A selected
    // fraction still unset (-1) becomes the golden fraction 0.61805 here.
    PatternInputs SliderPatternInputs();

    // The inputs of a sweep point: `angleFraction` of a full circle and
    // `radiusStep` as the separations, in PatternFrame.
    PatternInputs SweepPatternInputs(double angleFraction, double radiusStep) const;

    // The connection interval cut to a pattern of `lociCount` loci: it can
    // never reach past the last locus.
    void KeepConnectionWithin(int lociCount);

    // Centre of the pattern and the distance at which placement stops, for
    // the current layout and print state.
    double PatternCentreX() const;
    double PatternCentreY() const;
    int StopDistance() const;

    // The range a stored slider position is read on (see m_nAngleSliderPosRange).
    int PositionRange(int takenOn) const;

    // The size handler's area arithmetic for a client of width x height
    // pixels with the current display switches: sets m_rcClient, the pattern
    // size and m_rcFractionPanel. The slider range is returned, not stored:
    // the size handler computes the pattern with the old range first.
    ViewLayout ApplyLayout(int width, int height);

    // The graph strip's height in the current working rectangle: the graph
    // height setting, cut on screen to what leaves the pattern area at least
    // one pixel high; while printing, the setting itself.
    int GraphStripHeight() const;

    // Page arithmetic of printing. CountPages cuts the square of
    // m_nPrintInches x m_nPrinterDpi pixels into pages of m_nPageWidth x
    // m_nPageHeight (rounding up) and returns m_nPageCount; SetPageOffsets
    // places page p (from 1, row by row). EnterPrintingMode makes the
    // printed square the working rectangle; LeavePrintingMode restores the
    // screen's. Neither recomputes the pattern.
    int CountPages();
    void SetPageOffsets(int page);
    void EnterPrintingMode();
    void LeavePrintingMode();
    int PrintedSide() const;

    // --- Pattern parameters (control panel) -------------------------------
    double m_dAngleLow = 0.0;
    double m_dAngleHigh = 1.0;
    double m_dRadiusLow = 0.1;
    double m_dRadiusHigh = 1.0;
    bool m_bArithmeticRadius = false;
    int m_nAngleTripSeconds = 4;
    int m_nRadiusTripSeconds = 4;
    int m_nGraphHeight = 150;
    int m_nPercentLociGraphed = 100;
    int m_nDensitySamples = 200;
    bool m_bPrimeDenominators = false;

    // --- Display switches -------------------------------------------------
    bool m_bShowSliders = true;
    bool m_bShowRadiusGraph = false;
    bool m_bShowDensityGraph = true;
    bool m_bShowFractionControl = false;
    bool m_bShowBonds = true;
    bool m_bNumberLoci = false;
    bool m_bConnectLoci = false;

    // --- Slider and connection state --------------------------------------
    int m_nAngleSliderPos = 0;
    int m_nRadiusSliderPos = 0;
    int m_nSliderRange = 0;
    // The slider range each stored position was taken on. A resize changes
    // m_nSliderRange, but the separations in force must stay what the user
    // set, so a position keeps being read on its own range until the user,
    // the animation or a pick stores a new one. 0 reads as m_nSliderRange.
    int m_nAngleSliderPosRange = 0;
    int m_nRadiusSliderPosRange = 0;
    int m_nConnectInterval = 1;

    // --- Fraction selection -------------------------------------------------
    bool m_bFractionSelected = false;
    double m_dSelectedFraction = -1.0;

    // --- Layout -------------------------------------------------------------
    Rect m_rcClient;
    int m_nPatternWidth = 0;
    int m_nPatternHeight = 0;
    Rect m_rcFractionPanel;
    const int m_nSliderStripHeight = 135;
    const int m_nSliderMargin = 358;
    const int m_nUnitLabelInset = 110;
    const int m_nAngleRowY = 25;
    const int m_nRadiusRowY = 72;
    const int m_nIntervalRowY = 111;

    // --- Printing -----------------------------------------------------------
    bool m_bPrinting = false;
    Rect m_rcSavedClient;
    int m_nPrintInches = 7;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nPrinterDpi = 0;
    int m_nPagesAcross = 0;
    int m_nPagesDown = 0;
    int m_nPageCount = 0;
    int m_nPageOffsetX = 0;
    int m_nPageOffsetY = 0;

    // --- Surface-plot export -----------------------------------------------
    int m_nPlotQuantity = 0;
    int m_nPlotFileType = 0;

    // --- Radius graph scale (recomputed by every drawing of that graph) -----
    double m_dGraphMaxRadius = 0.0;
    double m_dGraphMinRadius = 0.0;

    // The stored full circle (see STORED_TWO_PI).
    const double m_dTwoPi = STORED_TWO_PI;
};
