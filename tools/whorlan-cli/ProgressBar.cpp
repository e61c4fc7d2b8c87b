#include "ProgressBar.h"

#include "export/InterruptCleanup.h"

namespace {

constexpr auto REDRAW_INTERVAL = std::chrono::milliseconds(100);
constexpr int BAR_WIDTH = 30;

} // namespace

CProgressBar::CProgressBar(std::FILE* out, std::size_t total, bool enabled)
    : m_pOut(out), m_nTotal(total), m_bEnabled(enabled && total > 0), m_start(std::chrono::steady_clock::now()),
      m_lastDraw(m_start)
{}

CProgressBar::~CProgressBar()
{
    Finish();
}

void CProgressBar::Advance()
{
    ++m_nDone;
    if (!m_bEnabled)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (m_nDone == m_nTotal || now - m_lastDraw >= REDRAW_INTERVAL) {
        m_lastDraw = now;
        Draw();
    }
}

void CProgressBar::Finish()
{
    if (!m_bEnabled || !m_bDrawn)
        return;
    std::fputc('\n', m_pOut);
    std::fflush(m_pOut);
    m_bDrawn = false;
    SetProgressLineOpen(false);
}

void CProgressBar::Draw()
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    const double rate = seconds > 0.0 ? static_cast<double>(m_nDone) / seconds : 0.0;
    const int filled = static_cast<int>(static_cast<double>(m_nDone) / static_cast<double>(m_nTotal) * BAR_WIDTH);

    char bar[BAR_WIDTH + 1];
    for (int i = 0; i < BAR_WIDTH; ++i)
        bar[i] = i < filled ? '#' : '-';
    bar[BAR_WIDTH] = '\0';

    std::fprintf(m_pOut, "\r[%s] %zu/%zu points  %.1f points/s", bar, m_nDone, m_nTotal, rate);
    if (rate > 0.0 && m_nDone < m_nTotal) {
        const long long left = static_cast<long long>(static_cast<double>(m_nTotal - m_nDone) / rate + 0.5);
        std::fprintf(m_pOut, "  %lld:%02lld left", left / 60, left % 60);
    }
    // Erase what a longer earlier line left to the right.
    std::fputs("\033[K", m_pOut);
    std::fflush(m_pOut);
    m_bDrawn = true;
    // An interruption ends this line before it says why the run stopped.
    SetProgressLineOpen(true);
}
