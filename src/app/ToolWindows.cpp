#include "app/ToolWindows.h"

#include "app/GrowArguments.h"

#include "ui/WhorlanView.h"
#include "ui/grow/GrowWindow.h"
#include "ui/measure/MeasureWindow.h"

#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

CToolWindows::CToolWindows(QWidget& frame, CWhorlanView& view) : QObject(&frame), m_frame(frame), m_view(view)
{
    m_chooseFile = [this](bool photo) {
        return photo ? QFileDialog::getOpenFileName(
                           &m_frame, QStringLiteral("Measure photo"), QString(),
                           QStringLiteral("Photographs (*.png *.jpg *.jpeg *.tif *.tiff);;All files (*)"))
                     : QFileDialog::getOpenFileName(&m_frame, QStringLiteral("Measure points"), QString(),
                                                    QStringLiteral("Seed centres (*.csv);;All files (*)"));
    };
    m_message = [this](const QString& text) { QMessageBox::warning(&m_frame, QStringLiteral("Whorlan"), text); };
}

CToolWindows::~CToolWindows() = default;

void CToolWindows::OnMeasurePoints()
{
    OnMeasure(false);
}

void CToolWindows::OnMeasurePhoto()
{
    OnMeasure(true);
}

void CToolWindows::OnMeasure(bool photo)
{
    const QString path = m_chooseFile ? m_chooseFile(photo) : QString();
    if (!path.isEmpty())
        OpenMeasureWindow(path);
}

CMeasureWindow* CToolWindows::OpenMeasureWindow(const QString& path)
{
    // A child of the main window, yet a window of its own.
    auto* window = new CMeasureWindow(&m_frame);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QString error;
    if (!window->OpenFile(path, &error)) {
        delete window;
        if (m_message)
            m_message(error);
        return nullptr;
    }
    connect(window, &CMeasureWindow::helpRequested, this, [this] {
        if (m_help)
            m_help();
    });
    m_measureWindows.erase(std::remove(m_measureWindows.begin(), m_measureWindows.end(), nullptr),
                           m_measureWindows.end());
    m_measureWindows.emplace_back(window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

CGrowWindow* CToolWindows::OpenGrowWindow(const GrowRequest& request)
{
    if (!m_growWindow) {
        m_growWindow = new CGrowWindow(&m_frame);
        m_growWindow->setWindowFlag(Qt::Window);
        m_growWindow->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_growWindow, &CGrowWindow::showInExplorer, this, &CToolWindows::ShowInExplorer);
        connect(m_growWindow, &CGrowWindow::helpRequested, this, [this] {
            if (m_help)
                m_help();
        });
    }
    switch (request.model) {
    case GrowModel::Inhibition:
        m_growWindow->ShowInhibition(request.inhibition);
        break;
    case GrowModel::Disks:
        m_growWindow->ShowDisks(request.disks);
        break;
    case GrowModel::Bifurcation:
        m_growWindow->ShowBifurcation(request.bifurcation);
        break;
    }
    m_growWindow->show();
    m_growWindow->raise();
    m_growWindow->activateWindow();
    return m_growWindow;
}

bool CToolWindows::CloseAll()
{
    for (CMeasureWindow* window : MeasureWindows()) {
        if (!window->close())
            return false;
    }
    if (m_growWindow)
        m_growWindow->close();
    return true;
}

std::vector<CMeasureWindow*> CToolWindows::MeasureWindows() const
{
    std::vector<CMeasureWindow*> windows;
    for (const QPointer<CMeasureWindow>& window : m_measureWindows)
        if (window)
            windows.push_back(window);
    return windows;
}

void CToolWindows::ShowInExplorer(double divergenceTurns)
{
    // A divergence d and its mirror -d draw the same pattern turned over;
    // the explorer's angles run from 0 up, so it gets |d|.
    m_view.ShowAngle(std::fabs(divergenceTurns));
    m_frame.raise();
    m_frame.activateWindow();
}
