#include "HeadlessView.h"


#include "model/WhorlanModel.h"
#include "render/FractionControl.h"
#include "render/qt/VectorState.h"

#include <QGuiApplication>

#include <cstdlib>
#include <iostream>

namespace {

void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::cerr << "whorlan-cli: " << message.toStdString() << '\n';
}

} // namespace

std::unique_ptr<QGuiApplication> StartHeadlessGui(int& argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietQtMessages);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    ClearUpperVectorState();
    return application;
}

std::unique_ptr<CWhorlanModel> BuildStillView(const PatternOptions& pattern, const RenderOptions& render,
                                              CFractionControl& control)
{
    auto model = std::make_unique<CWhorlanModel>();
    model->m_bNumberLoci = render.numbers;
    model->m_bConnectLoci = render.connect >= 0;
    if (render.connect >= 0)
        model->m_nConnectInterval = render.connect;
    model->m_bShowBonds = !render.noBonds;
    model->m_nDensitySamples = render.samples;
    model->m_nPercentLociGraphed = render.percent;
    model->m_bPrimeDenominators = render.prime;
    ComputePattern(pattern, *model);
    // A still view: the density graph samples the pattern as on screen.
    model->m_bSweepOverride = false;

    const ViewLayout layout = ComputeViewLayout(*model, pattern.width, pattern.height);
    int totalWidth = 0;
    int totalHeight = 0;
    if (control.Layout(layout.panelWidth, layout.patternHeight, 4, 2, model->m_bPrimeDenominators, totalWidth,
                       totalHeight))
        control.SetPosition(layout.selectorLeft, layout.selectorTop);
    return model;
}

void RecomputeStillView(CWhorlanModel& model)
{
    model.m_bSweepOverride = true;
    model.ComputeLoci();
    model.m_bSweepOverride = false;
}
