#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class CGrowWindow;
struct GrowRequest;
class CMeasureWindow;
class CWhorlanView;
class QWidget;

// The windows the main window opens beside the explorer: a Measure window
// for each plant opened (points or a photograph), and the one Grow window.
// They are the main window's children, so they close with it; before it
// closes, each Measure window is asked in turn, so that no unsaved
// correction is lost without the user's word.
class CToolWindows : public QObject
{
    Q_OBJECT

public:
    CToolWindows(QWidget& frame, CWhorlanView& view);
    ~CToolWindows() override;

    // File > "Measure points…" and "Measure photo…": the file asked for,
    // then opened; nothing happens when the user cancels the choice.
    void OnMeasurePoints();
    void OnMeasurePhoto();

    // Opens `path` (a CSV of centres or a photograph, told apart by its
    // content) in a new Measure window. A file that is refused is named in
    // a message with the command line's one-line reason, and no window is
    // left behind; returns the window, or null then.
    CMeasureWindow* OpenMeasureWindow(const QString& path);

    // Grow > "Inhibition model…", "Disk stacking…", "Bifurcation
    // diagram…": the Grow window, opened once and raised after, showing
    // that model with `request`'s settings.
    CGrowWindow* OpenGrowWindow(const GrowRequest& request);

    // Asks every Measure window to close (each asks about unsaved edits);
    // false when one stays open, and the main window must stay too.
    bool CloseAll();

    // The Measure windows open now, oldest first.
    std::vector<CMeasureWindow*> MeasureWindows() const;

    // How a file is chosen: `photo` says which kind is asked for; an empty
    // answer cancels. The default is the platform's file dialog.
    std::function<QString(bool photo)> m_chooseFile;
    // Where refusals go (by default a warning box over the main window).
    std::function<void(const QString& text)> m_message;
    // What the windows' Help items do (the main window's Help).
    std::function<void()> m_help;

private:
    void OnMeasure(bool photo);
    // The grown divergence shown in the explorer, as a picked angle.
    void ShowInExplorer(double divergenceTurns);

    QWidget& m_frame;
    CWhorlanView& m_view;
    std::vector<QPointer<CMeasureWindow>> m_measureWindows;
    QPointer<CGrowWindow> m_growWindow;
};
