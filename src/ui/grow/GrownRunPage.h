#pragma once

#include "BackgroundTask.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <string>

class CPrefixAnalysis;
class CRevealControls;
class QFormLayout;
class CProblemLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

// What the pages of the two grown models share: fields for the settings
// and a Grow button, a one-line refusal beside them, the run computed whole
// on a worker thread and then revealed a birth at a time, the pair of what
// is revealed found in the background, and readouts.
class CGrownRunPage : public QWidget
{
    Q_OBJECT
public:
    // `births` names the model's births ("primordia", "disks").
    CGrownRunPage(const QString& births, QWidget* parent = nullptr);
    ~CGrownRunPage() override;

    // Reads the fields and starts computing their run; a refusal is shown
    // and returned, the run on show kept.
    std::string Grow();

    CRevealControls& Reveal() const { return *m_reveal; }
    int Revealed() const;
    int Total() const;
    bool Running() const;
    bool Computing() const;
    // The refusal on show; empty when the fields were accepted.
    QString Problem() const;
    // Waits for the run being computed and the analyses asked for, and
    // shows their results.
    void WaitForWork();
    // Stops the computing and the analyses; the run on show stays.
    void StopWork();

    // The run as revealed so far as `whorlan-cli grow` prints it (a newline
    // at the end); empty while there is none. At its end it is the command
    // line's text for the same options; before, it holds the births so far
    // with their distances at the newest one's birth and the last tenth of
    // those, under the whole run's settings (count included).
    virtual QString RunJson() const = 0;

protected:
    using Work = CBackgroundTask::Work;

    // Reads the fields into the settings and starts `Compute`, or returns
    // the refusal.
    virtual std::string StartRun() = 0;
    // The run computed by the work handed to Compute is ready.
    virtual void RunComputed() = 0;
    // The first `revealed` births are to be shown.
    virtual void ShowRevealed(int revealed) = 0;
    // A newer pair of what is revealed has been found (Analysis()).
    virtual void ShowPair() = 0;

    // Computes a run of `total` births with `work` (whose stop hook is asked
    // once a birth); the run on show is put away meanwhile.
    void Compute(int total, Work work);

    QLineEdit* AddField(const QString& label, const QString& accessibleName, const QString& toolTip);
    QLabel* AddReadout(const QString& label, const QString& accessibleName);
    void AddButton(QPushButton* button);
    void SetViews(QWidget* views);
    CPrefixAnalysis& Analysis() const { return *m_analysis; }
    // "m, n" for a pair found for the first `count` births, with the count
    // when it is behind what is revealed; "—" when there is none.
    QString PairText() const;

private:
    void ShowProgress();

    QFormLayout* m_fields;
    QVBoxLayout* m_side;
    CProblemLabel* m_message;
    QLabel* m_status;
    QPushButton* m_grow;
    CRevealControls* m_reveal;
    CBackgroundTask* m_task;
    CPrefixAnalysis* m_analysis;
    QTimer* m_progress;
    std::shared_ptr<std::atomic<int>> m_born;
    int m_computingTotal = 0;
    QWidget* m_viewsPlace;
};
