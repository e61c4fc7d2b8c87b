#pragma once

#include "TestView.h"
#include "model/StillPattern.h"

#include <initializer_list>
#include <memory>
#include <utility>

// A view laid out so that placement stops at `stopDistance` pixels, with the
// pattern of both separations computed in it; they stay set as its sweep
// point.
inline std::unique_ptr<CTestView> MakePattern(bool arithmetic, double angleFraction, double radiusStep,
                                              int stopDistance = 300)
{
    auto model = std::make_unique<CTestView>();
    model->m_bArithmeticRadius = arithmetic;
    model->m_rcClient = Rect{0, 0, 2 * stopDistance, 479};
    model->m_nPatternWidth = 2 * stopDistance;
    model->m_nPatternHeight = 0;
    model->m_bSweepPoint = true;
    model->m_dPointAngle = angleFraction;
    model->m_dPointRadius = radiusStep;
    model->ComputeLoci();
    return model;
}

// A view laid out as a window of width x height pixels (default display
// switches, the slider range set), with the pattern of both separations
// computed in it; they stay set as its sweep point.
inline std::unique_ptr<CTestView> MakeLaidOutPattern(bool arithmetic, double angleFraction, double radiusStep,
                                                     int width, int height)
{
    auto model = std::make_unique<CTestView>();
    model->m_bArithmeticRadius = arithmetic;
    model->m_nSliderRange = model->ApplyLayout(width, height).sliderRange;
    model->m_bSweepPoint = true;
    model->m_dPointAngle = angleFraction;
    model->m_dPointRadius = radiusStep;
    model->ComputeLoci();
    return model;
}

// The settings of a still view, in the order the tables of cases list them.
inline StillPatternSettings StillSettings(double angle, double radius, bool arithmetic, int width, int height,
                                          bool sliders, const char* graph, bool fractionPanel)
{
    StillPatternSettings s;
    s.angle = angle;
    s.radius = radius;
    s.arithmetic = arithmetic;
    s.width = width;
    s.height = height;
    s.sliders = sliders;
    s.graph = graph;
    s.fractionPanel = fractionPanel;
    return s;
}

// A hand-made pattern of loci given as (distance, radius) pairs.
inline std::unique_ptr<CTestView> Loci(std::initializer_list<std::pair<double, double>> loci)
{
    auto m = std::make_unique<CTestView>();
    for (const auto& [distance, radius] : loci) {
        m->m_loci[m->m_nLoci].distance = distance;
        m->m_loci[m->m_nLoci].radius = radius;
        ++m->m_nLoci;
    }
    return m;
}
