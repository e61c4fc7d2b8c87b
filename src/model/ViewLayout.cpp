#include "model/ViewLayout.h"

#include "model/ViewState.h"

#include <algorithm>

int GraphStripHeightFor(const CViewState& model, int height)
{
    // The setting stays as entered; only the strip drawn for it is cut, so
    // a large graph height never pushes the pattern area to nothing (or the
    // graph's title off the window).
    const int room = height - (model.m_bShowSliders ? model.m_nSliderStripHeight : 0) - 1;
    return std::clamp(model.m_nGraphHeight, 0, std::max(room, 0));
}

ViewLayout ComputeViewLayout(const CViewState& model, int width, int height)
{
    ViewLayout layout;
    layout.client = Rect{0, 0, width, height};

    layout.patternWidth = width;
    layout.patternHeight = height;
    if (model.m_bShowSliders)
        layout.patternHeight -= model.m_nSliderStripHeight;
    if (model.m_bShowRadiusGraph || model.m_bShowDensityGraph)
        layout.graphHeight = GraphStripHeightFor(model, height);
    layout.patternHeight -= layout.graphHeight;
    // A client too low for the slider strip itself (the frame's minimum
    // size prevents it) still gets a pattern row, not a reversed area.
    layout.patternHeight = std::max(layout.patternHeight, 1);

    // The double nearest one third, the product rounded to double before
    // truncation: 627 gives 209.
    layout.panelWidth = static_cast<int>(width * 0.3333333333333333);
    if (model.m_bShowFractionControl)
        layout.patternWidth = width - layout.panelWidth;

    // The selector is placed even while hidden; it then lies right of the
    // visible area where no click reaches it.
    layout.selectorLeft = layout.patternWidth + 3;
    layout.selectorTop = model.m_bShowSliders ? model.m_nSliderStripHeight + 3 : 0;

    const int top = model.m_bShowSliders ? model.m_nSliderStripHeight : 0;
    layout.fractionPanel =
        Rect{layout.patternWidth, top, layout.patternWidth + layout.panelWidth, top + layout.patternHeight};

    layout.sliderRange = layout.client.right - model.m_nSliderMargin;
    return layout;
}

ViewLayout CViewState::ApplyLayout(int width, int height)
{
    const ViewLayout layout = ComputeViewLayout(*this, width, height);
    m_rcClient = layout.client;
    m_nPatternWidth = layout.patternWidth;
    m_nPatternHeight = layout.patternHeight;
    m_rcFractionPanel = layout.fractionPanel;
    return layout;
}

int CViewState::GraphStripHeight() const
{
    if (m_bPrinting)
        return m_nGraphHeight;
    return GraphStripHeightFor(*this, m_rcClient.bottom - m_rcClient.top);
}
