#include "model/WhorlanModel.h"

CWhorlanModel::CWhorlanModel()
{
    // The tables are filled from record 0 by each computation and records past
    // the counts are never read by this model; clearing them once keeps
    // whatever a caller inspects deterministic.
    for (Locus& locus : m_loci)
        locus = Locus{0.0, 0.0, 0.0, 0, 0.0, 0.0};
    for (DensitySample& sample : m_density)
        sample = DensitySample{0.0, 0.0};
}

int CWhorlanModel::SequenceInterval() const
{
    // With fewer than two loci the middle locus is the first one, which no
    // circle limits: there is no interval to report.
    if (m_nLoci < 2)
        return 0;
    const int middle = static_cast<int>(m_nLoci * 0.5);
    return middle - m_loci[middle].constrainedBy;
}
