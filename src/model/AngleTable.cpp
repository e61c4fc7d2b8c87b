#include "model/AngleTable.h"

#include <cmath>

void CAngleTable::Append()
{
    const int i = m_nCount;
    // The same repeated addition as placing one locus after another, so
    // that every angle is the one a fresh placement reaches.
    const double angle = i == 0 ? 0.0 : m_adAngle[i - 1] + m_dStep;
    m_adAngle[i] = angle;
    m_adCos[i] = std::cos(angle);
    m_adSin[i] = std::sin(angle);
    m_aHints[i] = CPolarIndex::HintForAngle(angle);
    m_nCount = i + 1;
}
