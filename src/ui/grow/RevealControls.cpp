#include "RevealControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

// Ticks a second while playing: smooth enough to watch, and every speed
// is a whole number of births over a second of ticks.
constexpr int TICKS_PER_SECOND = 50;
constexpr int MOST_BIRTHS_PER_SECOND = 5000;
constexpr int DEFAULT_BIRTHS_PER_SECOND = 10;

} // namespace

CRevealControls::CRevealControls(const QString& births, QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_play(new QPushButton(tr("&Play"), this)),
      m_step(new QPushButton(tr("S&tep"), this)), m_reset(new QPushButton(tr("&Reset"), this)),
      m_speed(new QSpinBox(this))
{
    m_timer->setInterval(1000 / TICKS_PER_SECOND);
    connect(m_timer, &QTimer::timeout, this, &CRevealControls::Tick);

    m_play->setAccessibleName(tr("Play or pause"));
    m_play->setToolTip(tr("Play or pause (Space)"));
    m_step->setAccessibleName(tr("Step one birth"));
    m_step->setToolTip(tr("One more (Right or .)"));
    m_reset->setAccessibleName(tr("Reset to the first birth"));
    m_reset->setToolTip(tr("Back to the start (Ctrl+R)"));
    m_speed->setRange(1, MOST_BIRTHS_PER_SECOND);
    m_speed->setValue(DEFAULT_BIRTHS_PER_SECOND);
    m_speed->setAccessibleName(tr("Speed, %1 per second").arg(births));
    auto* speedLabel = new QLabel(tr("Spee&d (%1/s):").arg(births), this);
    speedLabel->setBuddy(m_speed);

    // Narrower than their text when the window is: the side panel of a
    // small screen holds all three.
    for (QPushButton* button : {m_play, m_step, m_reset}) {
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setMinimumWidth(40);
    }
    // Focus given to the controls lands where Space both plays and pauses.
    setFocusProxy(m_play);
    connect(m_play, &QPushButton::clicked, this, &CRevealControls::TogglePlay);
    connect(m_step, &QPushButton::clicked, this, &CRevealControls::Step);
    connect(m_reset, &QPushButton::clicked, this, &CRevealControls::Reset);

    // Two rows, so that the controls fit beside the pictures on a small screen.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_play, 0, 0);
    layout->addWidget(m_step, 0, 1);
    layout->addWidget(m_reset, 0, 2);
    layout->addWidget(speedLabel, 1, 0, 1, 2);
    layout->addWidget(m_speed, 1, 2);
    UpdateButtons();
}

void CRevealControls::SetTotal(int total)
{
    m_timer->stop();
    m_total = std::max(0, total);
    m_owed = 0;
    // Always announced: the run is new even where the count is not.
    m_revealed = m_total > 0 ? 1 : 0;
    UpdateButtons();
    emit revealedChanged(m_revealed);
}

bool CRevealControls::Running() const
{
    return m_timer->isActive();
}

int CRevealControls::Speed() const
{
    return m_speed->value();
}

void CRevealControls::SetSpeed(int birthsPerSecond)
{
    m_speed->setValue(birthsPerSecond);
}

void CRevealControls::Play()
{
    if (m_revealed >= m_total || Running())
        return;
    m_owed = 0;
    m_timer->start();
    UpdateButtons();
}

void CRevealControls::Pause()
{
    m_timer->stop();
    UpdateButtons();
}

void CRevealControls::TogglePlay()
{
    if (Running())
        Pause();
    else
        Play();
}

void CRevealControls::Step()
{
    Pause();
    RevealTo(m_revealed + 1);
}

void CRevealControls::Reset()
{
    Pause();
    RevealTo(m_total > 0 ? 1 : 0);
}

void CRevealControls::Tick()
{
    m_owed += Speed();
    const int births = m_owed / TICKS_PER_SECOND;
    m_owed %= TICKS_PER_SECOND;
    if (births > 0)
        RevealTo(m_revealed + births);
    if (m_revealed >= m_total)
        Pause();
}

void CRevealControls::RevealTo(int revealed)
{
    revealed = std::clamp(revealed, std::min(1, m_total), m_total);
    if (revealed == m_revealed)
        return;
    m_revealed = revealed;
    UpdateButtons();
    emit revealedChanged(m_revealed);
}

void CRevealControls::UpdateButtons()
{
    const bool more = m_revealed < m_total;
    m_play->setText(Running() ? tr("&Pause") : tr("&Play"));
    m_play->setEnabled(more || Running());
    m_step->setEnabled(more);
    m_reset->setEnabled(m_revealed > 1);
}
