#pragma once

#include "GrownRunPage.h"

#include "growth/DiskStacking.h"

#include <memory>
#include <vector>

class CDiskCylinder;
class QLabel;
class QLineEdit;

// Disk stacking disk by disk: the top of the unrolled cylinder, the front
// with its links up and down, and the front's counts as the stack climbs.
class CDiskPage : public CGrownRunPage
{
    Q_OBJECT
public:
    explicit CDiskPage(QWidget* parent = nullptr);
    ~CDiskPage() override;

    // Puts `settings` in the fields and grows their run; the refusal, if
    // any, as Grow().
    std::string ShowSettings(const DiskSettings& settings);
    const DiskSettings& Settings() const { return m_settings; }
    std::shared_ptr<const DiskRun> Run() const { return m_run; }
    // The chain of the front after the newest revealed disk.
    const std::vector<int>& Front() const { return m_chain; }
    QString RunJson() const override;

protected:
    std::string StartRun() override;
    void RunComputed() override;
    void ShowRevealed(int revealed) override;
    void ShowPair() override;

private:
    // Brings the front's chain to the one after the first `revealed` disks.
    void FollowFront(int revealed);

    DiskSettings m_settings;
    std::shared_ptr<const DiskRun> m_run;
    std::shared_ptr<DiskRun> m_computed;
    std::shared_ptr<const DiskRun> m_revealed;
    std::vector<int> m_chain;
    int m_chainCount = 0;
    QLineEdit* m_count;
    QLineEdit* m_radius;
    QLineEdit* m_slope;
    QLineEdit* m_noise;
    QLineEdit* m_seed;
    QLabel* m_front;
    QLabel* m_pair;
    CDiskCylinder* m_cylinder;
};
