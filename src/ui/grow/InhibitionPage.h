#pragma once

#include "GrownRunPage.h"

#include "growth/InhibitionModel.h"

#include <memory>

class CDivergenceStrip;
class CInhibitionPlane;
class QLabel;
class QLineEdit;
class QPushButton;

// The inhibition model primordium by primordium: the apex from above, each
// divergence against its index, the latest divergence and the pair.
class CInhibitionPage : public CGrownRunPage
{
    Q_OBJECT
public:
    explicit CInhibitionPage(QWidget* parent = nullptr);
    ~CInhibitionPage() override;

    // Puts `settings` in the fields and grows their run; the refusal, if
    // any, as Grow().
    std::string ShowSettings(const InhibitionSettings& settings);
    // The settings of the run on show (or being computed).
    const InhibitionSettings& Settings() const { return m_settings; }
    // The whole run on show; none while computing.
    std::shared_ptr<const InhibitionRun> Run() const { return m_run; }
    QString RunJson() const override;
    // The mean divergence of the whole run's last tenth, turns, signed, as
    // the command line reports it; not a number while there is no run.
    double ExplorerDivergence() const;

signals:
    void showInExplorer(double divergenceTurns);

protected:
    std::string StartRun() override;
    void RunComputed() override;
    void ShowRevealed(int revealed) override;
    void ShowPair() override;

private:
    InhibitionSettings m_settings;
    std::shared_ptr<const InhibitionRun> m_run;
    std::shared_ptr<InhibitionRun> m_computed;
    std::shared_ptr<const InhibitionRun> m_revealed;
    QLineEdit* m_g;
    QLineEdit* m_exponent;
    QLineEdit* m_start;
    QLineEdit* m_count;
    QLabel* m_latest;
    QLabel* m_pair;
    QPushButton* m_explorer;
    CInhibitionPlane* m_plane;
    CDivergenceStrip* m_strip;
};
