#pragma once

#include <QWidget>

class QPushButton;
class QSpinBox;
class QTimer;

// Play, pause, step and reset through the births of a computed run, and
// how many births a second playing shows. The run is whole before it is
// revealed, so these only move a count: from 1 (the first birth) to the
// run's size.
class CRevealControls : public QWidget
{
    Q_OBJECT
public:
    // `births` names what is revealed ("primordia", "disks") in the speed's
    // label.
    explicit CRevealControls(const QString& births, QWidget* parent = nullptr);

    // A new run of `total` births (0 while there is none): paused at its
    // first birth.
    void SetTotal(int total);
    int Total() const { return m_total; }
    int Revealed() const { return m_revealed; }
    bool Running() const;
    // Births a second while playing.
    int Speed() const;
    void SetSpeed(int birthsPerSecond);

public slots:
    void Play();
    void Pause();
    void TogglePlay();
    void Step();
    void Reset();

signals:
    void revealedChanged(int revealed);

private:
    void Tick();
    void RevealTo(int revealed);
    void UpdateButtons();

    int m_total = 0;
    int m_revealed = 0;
    // Births owed by the ticks so far, in ticks' shares of a second.
    int m_owed = 0;
    QTimer* m_timer;
    QPushButton* m_play;
    QPushButton* m_step;
    QPushButton* m_reset;
    QSpinBox* m_speed;
};
