#pragma once

#include <QMainWindow>
#include <QMap>
#include <QSize>

#include <functional>
#include <memory>

class CPrintDriver;
class CToolWindows;
class CWhorlanView;
class QAction;

// The program's main window: the menu bar over the view, which fills the
// whole client area. No status bar, no toolbar, no shortcut keys. The
// Measure and Grow windows it opens are windows of their own.
//
// The frame opens at the size that fits the form. It can be minimised,
// maximised and restored, and resized by its border: X11 window managers
// offer maximise only to a window whose size can change (a window with equal
// minimum and maximum sizes gets no maximise at all), and the view lays
// itself out for any client size from its minimum up. Restoring gives back
// the size the window had before it was maximised.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    // Command identifiers of the menu bar; each action carries its own in
    // QAction::data().
    enum Command : int {
        ID_CONTROL_SETTINGS = 32776,
        ID_SHOW_HELP = 32777,
        ID_SHOW_SLIDERS = 32778,
        ID_SHOW_RADIUS_GRAPH = 32779,
        ID_SHOW_DENSITY_GRAPH = 32780,
        ID_SHOW_BONDS = 32781,
        ID_NUMBER_LOCI = 32782,
        ID_CONNECT_LOCI = 32783,
        ID_SHOW_FRACTION_CONTROL = 32784,
        ID_CREATE_SURFACE_PLOT = 32785,
        ID_MEASURE_POINTS = 32786,
        ID_MEASURE_PHOTO = 32787,
        ID_GROW_INHIBITION = 32788,
        ID_GROW_DISKS = 32789,
        ID_GROW_BIFURCATION = 32790,
        ID_FILE_PRINT_SETUP = 57606,
        ID_FILE_PRINT = 57607,
        ID_FILE_PRINT_PREVIEW = 57609,
        ID_APP_ABOUT = 57664,
        ID_APP_EXIT = 57665,
    };

    // Creates the frame with its menu and its view, sized so that the view's
    // client area is the form's size. The view's initial update has not run
    // yet (see InitialUpdateFrame).
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The window's style: caption, system menu, minimise and maximise boxes.
    // Returns false when the window must not be created.
    static bool PreCreateWindow(Qt::WindowFlags& flags);

    CWhorlanView* GetActiveView() const { return m_pView; }

    // Print, Print Preview and Print Setup run through this driver, which
    // keeps the printer that every job uses.
    CPrintDriver& GetPrintDriver() const { return *m_pPrintDriver; }

    // The menu action that issues command `id`, or nullptr.
    QAction* FindAction(int id) const;

    // Runs command `id` as its menu item does, then refreshes the state of
    // every item.
    void OnCommand(int id);

    // Sets every item's check mark and enabled state from its update handler.
    void UpdateCommandUI();

    // Runs the view's one-time initial update; the frame is already sized.
    void InitialUpdateFrame();

    // The title the frame shows for a document: "<document> - Whorlan".
    void OnUpdateFrameTitle(const QString& documentTitle);

    // Help: opens the help file found under the working directory of the
    // moment, else the one installed with the program (HelpLocation.h);
    // when there is neither, says so in a message box.
    void OnShowHelp();

    // Where Help looks for its file first, given the current working
    // directory.
    static QString HelpFilePath(const QString& currentDirectory);

    // Replaces what opens an existing help file (by default the program's
    // own help window, CHelpViewer, which reports a file it cannot read).
    void SetHelpViewer(std::function<void(const QString& path)> viewer);

    // Replaces what tells the user that Help has no file to show (by default
    // a message box).
    void SetHelpMessage(std::function<void(const QString& text)> message);

    // The frame's size when it opened: the one that fits the form.
    QSize NormalSize() const { return m_normalSize; }

    // The Measure and Grow windows that File and Grow open.
    CToolWindows& GetToolWindows() const { return *m_pToolWindows; }

signals:
    // A command that the application object handles (About); the
    // application connects to this as the last stop of the routing.
    void applicationCommand(int id);

protected:
    // Closing asks the Measure windows first: one with unsaved corrections
    // may keep the program open.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void FitToForm();

    CWhorlanView* m_pView = nullptr;
    std::unique_ptr<CPrintDriver> m_pPrintDriver;
    CToolWindows* m_pToolWindows = nullptr; // a child QObject of the frame
    QMap<int, QAction*> m_actions;
    QSize m_normalSize;
    std::function<void(const QString&)> m_helpViewer;
    std::function<void(const QString&)> m_helpMessage;
};
