/*
 * Hosts three model pages in tabs and routes one set of menu actions to the page on show.
 * GrownPage is the switch: it gives the current page as a CGrownRunPage, or null on the diagram,
 * and both the Run menu's handlers and UpdateActions go by it. A run chosen on the diagram comes
 * back through ShowInhibition, which changes tab and grows it there. Work runs inside the pages,
 * so closing and destruction both go through StopWork.
 */
#include "GrowWindow.h"

#include "BifurcationPage.h"
#include "DiskPage.h"
#include "InhibitionPage.h"
#include "RevealControls.h"

#include "growth/Bifurcation.h"
#include "ui/ScreenFit.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>

namespace {

constexpr int PREFERRED_WIDTH = 900;
constexpr int PREFERRED_HEIGHT = 640;

// The platform's keys for `standard`, and `key` too where they lack it: the
// window's keys are the same on every desktop.
QList<QKeySequence> WithKey(QKeySequence::StandardKey standard, const QKeySequence& key)
{
    // The extra key is appended only when missing, since the same sequence listed twice would be
    // redundant. The platform's own keys stay first, and the first is the one a menu displays.
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!keys.contains(key))
        keys.append(key);
    return keys;
}

} // namespace

CGrowWindow::CGrowWindow(QWidget* parent)
    : QMainWindow(parent), m_tabs(new QTabWidget(this)), m_inhibition(new CInhibitionPage), m_disks(new CDiskPage),
      m_bifurcation(new CBifurcationPage)
{
    setWindowTitle(tr("Grow"));
    setAccessibleName(tr("Grow"));
    m_tabs->setAccessibleName(tr("Models"));
    // Tabs must be added in the order of the Page enum, because CurrentPage and SetCurrentPage
    // convert between tab index and Page by a plain cast.
    m_tabs->addTab(m_inhibition, tr("Inhibition model"));
    m_tabs->addTab(m_disks, tr("Disk stacking"));
    m_tabs->addTab(m_bifurcation, tr("Bifurcation diagram"));
    m_inhibition->setAccessibleName(tr("Inhibition model page"));
    m_disks->setAccessibleName(tr("Disk stacking page"));
    m_bifurcation->setAccessibleName(tr("Bifurcation diagram page"));
    setCentralWidget(m_tabs);
    setMinimumSize(320, 240);

    connect(m_inhibition, &CInhibitionPage::showInExplorer, this, &CGrowWindow::showInExplorer);
    connect(m_bifurcation, &CBifurcationPage::runChosen, this,
            [this](const InhibitionSettings& settings) { ShowInhibition(settings); });
    // Connected only after the tabs are in: adding the first tab emits currentChanged, and
    // UpdateActions would then use action pointers that are still null. BuildMenus must likewise
    // come before the direct call below.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CGrowWindow::UpdateActions);
    // The casts give the list a single element type; the two page classes have different pointer
    // types, so it could not be deduced without them.
    for (CGrownRunPage* page : {static_cast<CGrownRunPage*>(m_inhibition), static_cast<CGrownRunPage*>(m_disks)})
        connect(&page->Reveal(), &CRevealControls::revealedChanged, this, &CGrowWindow::UpdateActions);
    BuildMenus();
    UpdateActions();
}

CGrowWindow::~CGrowWindow()
{
    // Done here while the pages still exist; as child widgets they are deleted later, by the base
    // class destructor.
    StopWork();
}

void CGrowWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&Window"));
    QAction* close = file->addAction(tr("&Close"), this, &QWidget::close);
    close->setShortcuts(WithKey(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)));

    QMenu* run = menuBar()->addMenu(tr("&Run"));
    m_play = run->addAction(tr("&Play or pause"), this, [this] {
        if (CGrownRunPage* page = GrownPage())
            page->Reveal().TogglePlay();
    });
    m_play->setShortcut(Qt::Key_Space);
    m_step = run->addAction(tr("&Step"), this, [this] {
        if (CGrownRunPage* page = GrownPage())
            page->Reveal().Step();
    });
    m_step->setShortcuts({QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Period)});
    m_reset = run->addAction(tr("&Reset"), this, [this] {
        if (CGrownRunPage* page = GrownPage())
            page->Reveal().Reset();
    });
    m_reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    run->addSeparator();
    // The action is enabled by page alone, so the handler itself checks that there is a run to
    // take a divergence from.
    m_explorer = run->addAction(tr("Show in &explorer"), this, [this] {
        if (m_inhibition->Run())
            emit showInExplorer(m_inhibition->ExplorerDivergence());
    });
    m_explorer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Window-wide, but only while a page with a run to reveal is on show,
    // so that the diagram's own arrow keys reach it.
    for (QAction* action : {m_play, m_step, m_reset, m_explorer})
        action->setShortcutContext(Qt::WindowShortcut);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    // In Page order, as the loop index becomes both the page and its digit: page 2 is the
    // bifurcation diagram, on Ctrl+3.
    const QString names[] = {tr("&Inhibition model"), tr("&Disk stacking"), tr("&Bifurcation diagram")};
    for (int page = 0; page < 3; ++page) {
        QAction* show = view->addAction(names[page], this, [this, page] { SetCurrentPage(static_cast<Page>(page)); });
        show->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)));
    }

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    QAction* helpAction = help->addAction(tr("&Help"), this, &CGrowWindow::helpRequested);
    helpAction->setShortcuts(WithKey(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
}

void CGrowWindow::ShowInhibition(const InhibitionSettings& settings)
{
    SetCurrentPage(INHIBITION_PAGE);
    // The returned refusal is dropped because the page shows it beside its fields.
    m_inhibition->ShowSettings(settings);
    // Moves the focus out of any text field, where Space would be typed instead of playing the
    // run.
    m_inhibition->Reveal().setFocus();
}

void CGrowWindow::ShowDisks(const DiskSettings& settings)
{
    SetCurrentPage(DISK_PAGE);
    m_disks->ShowSettings(settings);
    m_disks->Reveal().setFocus();
}

void CGrowWindow::ShowBifurcation(const BifurcationSettings& settings)
{
    SetCurrentPage(BIFURCATION_PAGE);
    m_bifurcation->ShowSettings(settings);
}

std::string CGrowWindow::StartBifurcation()
{
    SetCurrentPage(BIFURCATION_PAGE);
    return m_bifurcation->Compute();
}

CGrowWindow::Page CGrowWindow::CurrentPage() const
{
    return static_cast<Page>(m_tabs->currentIndex());
}

void CGrowWindow::SetCurrentPage(Page page)
{
    m_tabs->setCurrentIndex(page);
}

QString CGrowWindow::RunJson() const
{
    // The bifurcation page has no run of its own here, so while it is on show the inhibition
    // page's run is given.
    return CurrentPage() == DISK_PAGE ? m_disks->RunJson() : m_inhibition->RunJson();
}

void CGrowWindow::WaitForWork()
{
    m_inhibition->WaitForWork();
    m_disks->WaitForWork();
    m_bifurcation->WaitForWork();
}

void CGrowWindow::StopWork()
{
    m_inhibition->StopWork();
    m_disks->StopWork();
    // Cancelling only asks the sweep to end; the wait that follows is what makes sure its work is
    // over before returning.
    m_bifurcation->Cancel();
    m_bifurcation->WaitForWork();
}

QSize CGrowWindow::PreferredSize()
{
    return {PREFERRED_WIDTH, PREFERRED_HEIGHT};
}

void CGrowWindow::showEvent(QShowEvent* event)
{
    // Fitted once, before the first frame: later shows keep the user's size.
    if (!m_fitted && !event->spontaneous()) {
        m_fitted = true;
        FitWindowToScreen(*this, PreferredSize());
        // Away from the fields, so that Space plays at once.
        if (CGrownRunPage* page = GrownPage())
            page->Reveal().setFocus();
    }
    QMainWindow::showEvent(event);
}

void CGrowWindow::closeEvent(QCloseEvent* event)
{
    // Closing a window normally just hides it, so a playing run is paused first; StopWork ends
    // computing but does not touch the playback.
    for (CGrownRunPage* page : {static_cast<CGrownRunPage*>(m_inhibition), static_cast<CGrownRunPage*>(m_disks)})
        page->Reveal().Pause();
    StopWork();
    QMainWindow::closeEvent(event);
}

CGrownRunPage* CGrowWindow::GrownPage() const
{
    switch (CurrentPage()) {
    case INHIBITION_PAGE:
        return m_inhibition;
    case DISK_PAGE:
        return m_disks;
    // Covers the diagram page, so callers must check for null before using the result.
    default:
        return nullptr;
    }
}

void CGrowWindow::UpdateActions()
{
    // A disabled action does not answer its shortcut, which frees Space, the arrow and the other
    // keys for the diagram.
    const bool grown = GrownPage() != nullptr;
    for (QAction* action : {m_play, m_step, m_reset})
        action->setEnabled(grown);
    m_explorer->setEnabled(CurrentPage() == INHIBITION_PAGE);
}
