#pragma once

#include "RecordingSurface.h"
#include "TestView.h"
#include "render/DrawingResources.h"

#include <memory>

// A model with a hand-made locus table and nothing else shown, so a test sees
// only what it switches on.
inline std::unique_ptr<CTestView> BareModel(int width = 400, int height = 300)
{
    auto m = std::make_unique<CTestView>();
    m->m_bShowSliders = false;
    m->m_bShowDensityGraph = false;
    m->m_bShowBonds = false;
    m->m_rcClient = Rect{0, 0, width, height};
    return m;
}

inline Locus& AddLocus(CTestView& m, double x, double y, double radius, int constrainedBy = 0)
{
    Locus& l = m.m_loci[m.m_nLoci++];
    l = Locus{0.0, 0.0, radius, constrainedBy, y, x};
    return l;
}
