#include "app/MainFrame.h"

#include "app/GrowArguments.h"
#include "app/HelpLocation.h"
#include "app/HelpViewer.h"
#include "app/PrintDriver.h"
#include "app/ToolWindows.h"
#include "ui/WhorlanView.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <initializer_list>

namespace {

// One item of the menu bar; an id of 0 is a separator.
struct MenuItem
{
    int id;
    const char* text;
};

struct Menu
{
    const char* title;
    std::initializer_list<MenuItem> items;
};

constexpr MenuItem SEPARATOR{0, nullptr};

// The commands that the view handles, with their update handlers. A null
// handler is a command that is never issued (its item stays disabled).
struct ViewCommand
{
    int id;
    void (CWhorlanView::*handler)();
    void (CWhorlanView::*update)(QAction*) const;
};

constexpr ViewCommand VIEW_COMMANDS[] = {
    {CMainFrame::ID_SHOW_SLIDERS, &CWhorlanView::OnShowSliders, &CWhorlanView::OnUpdateShowSliders},
    {CMainFrame::ID_SHOW_RADIUS_GRAPH, &CWhorlanView::OnShowRadiusGraph, &CWhorlanView::OnUpdateShowRadiusGraph},
    {CMainFrame::ID_SHOW_DENSITY_GRAPH, &CWhorlanView::OnShowDensityGraph, &CWhorlanView::OnUpdateShowDensityGraph},
    {CMainFrame::ID_SHOW_FRACTION_CONTROL, &CWhorlanView::OnShowFractionControl,
     &CWhorlanView::OnUpdateShowFractionControl},
    {CMainFrame::ID_SHOW_BONDS, &CWhorlanView::OnShowBonds, &CWhorlanView::OnUpdateShowBonds},
    {CMainFrame::ID_NUMBER_LOCI, &CWhorlanView::OnNumberLoci, &CWhorlanView::OnUpdateNumberLoci},
    {CMainFrame::ID_CONNECT_LOCI, &CWhorlanView::OnConnectLoci, &CWhorlanView::OnUpdateConnectLoci},
    {CMainFrame::ID_CREATE_SURFACE_PLOT, &CWhorlanView::OnCreateSurfacePlot, &CWhorlanView::OnUpdateCreateSurfacePlot},
};

const ViewCommand* FindViewCommand(int id)
{
    for (const ViewCommand& command : VIEW_COMMANDS)
        if (command.id == id)
            return &command;
    return nullptr;
}

bool IsToggle(int id)
{
    return id >= CMainFrame::ID_SHOW_SLIDERS && id <= CMainFrame::ID_SHOW_FRACTION_CONTROL;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    Qt::WindowFlags flags = windowFlags();
    if (PreCreateWindow(flags))
        setWindowFlags(flags);

    setWindowTitle(QStringLiteral("Whorlan"));
    // The sizes the icon theme gets when installed (res/CMakeLists.txt).
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/whorlan-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    m_pView = new CWhorlanView(this);
    setCentralWidget(m_pView);
    connect(m_pView, &CWhorlanView::captionChanged, this, &QWidget::setWindowTitle);
    m_pPrintDriver = std::make_unique<CPrintDriver>(*m_pView);
    m_pToolWindows = new CToolWindows(*this, *m_pView);
    m_pToolWindows->m_help = [this] { OnShowHelp(); };

    BuildMenu();
    FitToForm();

    m_helpViewer = [this](const QString& path) {
        if (!CHelpViewer::Open(path, this))
            QMessageBox::warning(
                this, QStringLiteral("Whorlan"),
                QStringLiteral("The help file %1 could not be read.").arg(QDir::toNativeSeparators(path)));
    };
    m_helpMessage = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("Whorlan"), text); };
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::PreCreateWindow(Qt::WindowFlags& flags)
{
    // Replaces whatever the default was: a caption with a system menu and
    // minimise and maximise boxes (the close box comes with the system
    // menu). The border sizes the window too; see the class comment.
    flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
            Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    return true;
}

void CMainFrame::BuildMenu()
{
    const Menu menus[] = {
        {"&File",
         {{ID_FILE_PRINT, "Print"},
          {ID_FILE_PRINT_PREVIEW, "Print Preview"},
          {ID_FILE_PRINT_SETUP, "Print Setup"},
          SEPARATOR,
          {ID_MEASURE_POINTS, "Measure points\u2026"},
          {ID_MEASURE_PHOTO, "Measure photo\u2026"},
          SEPARATOR,
          {ID_CREATE_SURFACE_PLOT, "Create surface plot"},
          SEPARATOR,
          {ID_APP_EXIT, "E&xit"}}},
        {"Controls",
         {{ID_SHOW_SLIDERS, "Showing radius and angle slider controls"},
          {ID_SHOW_RADIUS_GRAPH, "Showing radius sequence graph"},
          {ID_SHOW_DENSITY_GRAPH, "Showing space density graph"},
          {ID_SHOW_FRACTION_CONTROL, "Showing angle fraction control"},
          SEPARATOR,
          {ID_SHOW_BONDS, "Showing bonds of circle size limitation"},
          {ID_NUMBER_LOCI, "Numbering the locii"},
          {ID_CONNECT_LOCI, "Connecting the locii with lines"},
          SEPARATOR,
          {ID_CONTROL_SETTINGS, "Control settings"}}},
        {"&Grow",
         {{ID_GROW_INHIBITION, "Inhibition model\u2026"},
          {ID_GROW_DISKS, "Disk stacking\u2026"},
          {ID_GROW_BIFURCATION, "Bifurcation diagram\u2026"}}},
        {"&Help", {{ID_SHOW_HELP, "Help"}, {ID_APP_ABOUT, "About whorlan"}}},
    };

    for (const Menu& menu : menus) {
        QMenu* popup = menuBar()->addMenu(QString::fromUtf8(menu.title));
        // Check marks and greying are settled just before the menu opens.
        connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                popup->addSeparator();
                continue;
            }
            QAction* action = popup->addAction(QString::fromUtf8(item.text));
            action->setData(item.id);
            action->setCheckable(IsToggle(item.id));
            // Keeps "About whorlan" and "E&xit" where they are on platforms
            // that would move them into an application menu.
            action->setMenuRole(QAction::NoRole);
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            m_actions.insert(id, action);
        }
    }
    UpdateCommandUI();
}

QAction* CMainFrame::FindAction(int id) const
{
    return m_actions.value(id, nullptr);
}

void CMainFrame::OnCommand(int id)
{
    // Routing in the order view, frame, application.
    if (const ViewCommand* command = FindViewCommand(id); command && command->handler) {
        (m_pView->*command->handler)();
    } else {
        switch (id) {
        case ID_SHOW_HELP:
            OnShowHelp();
            break;
        case ID_APP_EXIT:
            // The document is never modified, so there is nothing to ask.
            close();
            break;
        case ID_APP_ABOUT:
            emit applicationCommand(id);
            break;
        case ID_CONTROL_SETTINGS:
            m_pView->OnControlSettings();
            break;
        case ID_FILE_PRINT:
            m_pPrintDriver->OnFilePrint();
            break;
        case ID_FILE_PRINT_PREVIEW:
            m_pPrintDriver->OnFilePrintPreview();
            break;
        case ID_FILE_PRINT_SETUP:
            m_pPrintDriver->OnFilePrintSetup();
            break;
        case ID_MEASURE_POINTS:
            m_pToolWindows->OnMeasurePoints();
            break;
        case ID_MEASURE_PHOTO:
            m_pToolWindows->OnMeasurePhoto();
            break;
        case ID_GROW_INHIBITION:
            m_pToolWindows->OpenGrowWindow(DefaultGrowRequest(GrowModel::Inhibition));
            break;
        case ID_GROW_DISKS:
            m_pToolWindows->OpenGrowWindow(DefaultGrowRequest(GrowModel::Disks));
            break;
        case ID_GROW_BIFURCATION:
            m_pToolWindows->OpenGrowWindow(DefaultGrowRequest(GrowModel::Bifurcation));
            break;
        default:
            break;
        }
    }
    UpdateCommandUI();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_pToolWindows->CloseAll()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::UpdateCommandUI()
{
    for (const ViewCommand& command : VIEW_COMMANDS)
        if (QAction* action = FindAction(command.id))
            (m_pView->*command.update)(action);
}

void CMainFrame::InitialUpdateFrame()
{
    m_pView->OnInitialUpdate();
    UpdateCommandUI();
}

void CMainFrame::OnUpdateFrameTitle(const QString& documentTitle)
{
    setWindowTitle(documentTitle + QStringLiteral(" - Whorlan"));
}

QString CMainFrame::HelpFilePath(const QString& currentDirectory)
{
    return CurrentDirectoryHelpPath(currentDirectory);
}

void CMainFrame::SetHelpViewer(std::function<void(const QString&)> viewer)
{
    m_helpViewer = std::move(viewer);
}

void CMainFrame::SetHelpMessage(std::function<void(const QString&)> message)
{
    m_helpMessage = std::move(message);
}

void CMainFrame::OnShowHelp()
{
    // The working directory of this moment first, then the program's own
    // installation.
    const QString currentDirectory = QDir::currentPath();
    const QString programDirectory = QCoreApplication::applicationDirPath();
    const QString path = FindHelpFile(currentDirectory, programDirectory);
    if (path.isEmpty()) {
        if (m_helpMessage)
            m_helpMessage(QStringLiteral("The help file was not found. Whorlan looks for it as\n%1\nand then as\n%2")
                              .arg(QDir::toNativeSeparators(CurrentDirectoryHelpPath(currentDirectory)),
                                   QDir::toNativeSeparators(InstalledHelpPath(programDirectory))));
        return;
    }
    if (m_helpViewer)
        m_helpViewer(path);
}

void CMainFrame::FitToForm()
{
    // Size the window for a client area of exactly the form's size, whatever
    // height the menu bar takes with the current style and font: lay out
    // once, measure what the view got, and correct by the difference. The
    // view's own minimum size bounds how far the border can be dragged in.
    const QSize form(FORM_WIDTH, FORM_HEIGHT);
    resize(form.width(), form.height() + menuBar()->sizeHint().height());
    layout()->activate();
    resize(size() + form - m_pView->size());
    layout()->activate();
    m_normalSize = size();
}
