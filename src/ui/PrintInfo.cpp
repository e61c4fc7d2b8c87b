#include "ui/PrintInfo.h"

#include <algorithm>

void CPrintInfo::SetFromTo(int from, int to)
{
    m_nFromPage = from;
    m_nToPage = to;
}

int CPrintInfo::GetFromPage() const
{
    if (m_nFromPage == 0)
        return m_nMinPage;
    return std::clamp(m_nFromPage, m_nMinPage, std::max(m_nMinPage, m_nMaxPage));
}

int CPrintInfo::GetToPage() const
{
    if (m_nToPage == 0)
        return m_nMaxPage;
    return std::clamp(m_nToPage, m_nMinPage, std::max(m_nMinPage, m_nMaxPage));
}

bool CPrintInfo::DoPreparePrinting()
{
    if (!m_pPrinter)
        return false;
    if (m_bPreview || !m_runPrintDialog)
        return true;
    return m_runPrintDialog(*this);
}
