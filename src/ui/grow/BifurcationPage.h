#pragma once

// moc cannot read <compare>, which this brings in; it needs none of it.
#ifndef Q_MOC_RUN
#include "growth/Bifurcation.h"
#endif
#include "growth/InhibitionModel.h"

#include <QWidget>

#include <memory>
#include <vector>

class CBackgroundTask;
class CBifurcationView;
class CProblemLabel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The bifurcation diagram, swept on the worker pool while the window stays
// in use. Computing starts on Compute only (showing settings fills the
// fields), since a sweep can take minutes. Points appear as they come;
// Cancel keeps those computed so far, and a point opens its run.
class CBifurcationPage : public QWidget
{
    Q_OBJECT
public:
    explicit CBifurcationPage(QWidget* parent = nullptr);
    ~CBifurcationPage() override;

    // Puts `settings` in the fields; the points on show stay until the next
    // Compute.
    void ShowSettings(const BifurcationSettings& settings);
    // Reads the fields and starts the sweep; a refusal is shown and
    // returned, the diagram on show kept. Refused while a sweep runs.
    std::string Compute();
    void Cancel();
    bool Computing() const;
    // Waits until the sweep under way has ended and its points are shown.
    void WaitForWork();

    const BifurcationSettings& Settings() const { return m_settings; }
    const std::vector<BifurcationPoint>& Points() const;
    // How many points the sweep under way or the last one has in all.
    int PointsAsked() const { return m_asked; }
    QString Problem() const;
    CBifurcationView& View() const { return *m_view; }
    // The run of point `index`, set up as the sweep set it up.
    InhibitionSettings PointRun(int index) const;

signals:
    // A point was chosen: its run.
    void runChosen(const InhibitionSettings& settings);

private:
    struct Arrivals;

    void TakeArrivals();
    void Finished();
    void UpdateState();

    BifurcationSettings m_settings;
    int m_asked = 0;
    bool m_cancelled = false;
    std::shared_ptr<Arrivals> m_arrivals;
    CBackgroundTask* m_task;
    QTimer* m_poll;
    QLineEdit* m_gRange;
    QLineEdit* m_increments;
    QLineEdit* m_count;
    QLineEdit* m_exponent;
    QLineEdit* m_starts;
    QPushButton* m_compute;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
    CProblemLabel* m_message;
    QLabel* m_status;
    CBifurcationView* m_view;
};
