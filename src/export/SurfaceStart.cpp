#include "export/SurfaceStart.h"

#include "export/SurfacePlotSettings.h"
#include "model/PatternDensity.h"
#include "model/WhorlanModel.h"

int PlotQuantityNamed(const std::string& name)
{
    if (name == "max-density-radius")
        return PLOT_MAX_DENSITY_RADIUS;
    if (name == "sequence-interval")
        return PLOT_SEQUENCE_INTERVAL;
    return PLOT_MAX_DENSITY;
}

std::unique_ptr<CWhorlanModel> SurfaceStartingModel(const SurfaceStartSettings& settings)
{
    auto model = std::make_unique<CWhorlanModel>();
    model->m_dAngleLow = settings.angleLow;
    model->m_dAngleHigh = settings.angleHigh;
    model->m_dRadiusLow = settings.radiusLow;
    model->m_dRadiusHigh = settings.radiusHigh;
    model->m_bArithmeticRadius = settings.arithmetic;
    model->m_nDensitySamples = settings.samples;
    model->m_nPlotQuantity = settings.quantity;

    const ViewLayout layout = model->ApplyLayout(settings.width, settings.height);
    model->m_nSliderRange = layout.sliderRange;
    model->ComputeLoci();
    SamplePatternDensity(*model, model->m_nDensitySamples);
    return model;
}
