#pragma once

#include "growth/DiskStacking.h"
#include "growth/InhibitionModel.h"

#include <QMainWindow>

#include <string>

struct BifurcationSettings;
class CBifurcationPage;
class CDiskPage;
class CGrownRunPage;
class CInhibitionPage;
class QAction;
class QTabWidget;

// How patterns arise, shown as they arise: the inhibition model choosing
// each primordium's place, disks stacking on a cylinder, and the
// bifurcation diagram of the inhibition model, one page each.
//
// The window fits itself to its screen (FitWindowToScreen) when it is
// first shown; the application only creates and shows it. Closing or
// destroying it stops every computation and waits for its thread.
//
// Keys: Space plays or pauses, Right or "." steps, Ctrl+R resets (unless
// a text field has the focus, which takes them as typing), Ctrl+E shows
// the run in the explorer, Ctrl+1 to Ctrl+3 choose the page, F1 asks for
// help and Ctrl+W closes. On the diagram Left and Right choose a run and
// Enter opens it.
class CGrowWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum Page { INHIBITION_PAGE, DISK_PAGE, BIFURCATION_PAGE };

    explicit CGrowWindow(QWidget* parent = nullptr);
    ~CGrowWindow() override;

    // Shows the page of that model with these settings in its controls,
    // the run computed anew and paused at its first birth. Settings the
    // command line would refuse are refused in its words beside the fields
    // (the page's Problem()), the run on show kept.
    void ShowInhibition(const InhibitionSettings& settings);
    void ShowDisks(const DiskSettings& settings);
    // Fills the sweep's fields; the sweep starts on the page's Compute
    // button (or StartBifurcation), for it can take minutes.
    void ShowBifurcation(const BifurcationSettings& settings);
    // Starts the sweep of the bifurcation page's fields; a refusal as above.
    std::string StartBifurcation();

    Page CurrentPage() const;
    void SetCurrentPage(Page page);

    // The run of the current grown page (inhibition, or disks when that page
    // is on show) as revealed so far, as `whorlan-cli grow` prints it.
    QString RunJson() const;

    // For the application's own use and for tests.
    CInhibitionPage& Inhibition() const { return *m_inhibition; }
    CDiskPage& Disks() const { return *m_disks; }
    CBifurcationPage& Bifurcation() const { return *m_bifurcation; }
    // Waits for the computing and analyses of every page.
    void WaitForWork();
    // Stops them all (what closing does).
    void StopWork();

    // The preferred size before it is fitted to the screen.
    static QSize PreferredSize();

signals:
    // "Show in explorer": the grown run's divergence, turns (the signed
    // mean of its last tenth, as the command line reports it).
    void showInExplorer(double divergenceTurns);
    // Help (F1); the application opens the help file.
    void helpRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // The grown page on show, or none on the bifurcation page.
    CGrownRunPage* GrownPage() const;
    void UpdateActions();

    QTabWidget* m_tabs;
    CInhibitionPage* m_inhibition;
    CDiskPage* m_disks;
    CBifurcationPage* m_bifurcation;
    QAction* m_play = nullptr;
    QAction* m_step = nullptr;
    QAction* m_reset = nullptr;
    QAction* m_explorer = nullptr;
    bool m_fitted = false;
};
