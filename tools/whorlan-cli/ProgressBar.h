#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

// A one-line progress display for a long computation: points done, rate and
// time left, redrawn in place at most ten times a second. Meant for a
// terminal only; when disabled it prints nothing at all, so that scripts
// and logs see no control characters.
class CProgressBar
{
public:
    CProgressBar(std::FILE* out, std::size_t total, bool enabled);
    // Ends the line, so that a message after a failure starts on its own.
    ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    // One more point done.
    void Advance();

    // Ends the line (after the final figures, or before an error message).
    void Finish();

private:
    void Draw();

    std::FILE* m_pOut;
    std::size_t m_nTotal;
    std::size_t m_nDone = 0;
    bool m_bEnabled;
    bool m_bDrawn = false;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastDraw;
};
