#include "Pattern.h"

#include "model/PatternEngine.h"

CPattern::CPattern(const StillPatternSettings& settings) : m_settings(settings)
{
    CheckPatternSettings(m_settings);
    m_engine = std::make_unique<CPatternEngine>();
    m_engine->Compute(StillPatternInputs(m_settings));
}

CPattern::~CPattern() = default;

pybind11::array CPattern::Loci() const
{
    if (!m_loci) {
        const int count = m_engine->m_nLoci;
        pybind11::array_t<LocusRow> rows(count);
        LocusRow* row = rows.mutable_data();
        for (int i = 0; i < count; ++i) {
            const Locus& locus = m_engine->m_loci[i];
            row[i] = LocusRow{locus.angle,  locus.distance,
                              locus.radius, i == 0 ? -1 : locus.constrainedBy,
                              locus.x,      UpwardY(m_settings, locus.y)};
        }
        // The pattern's own numbers: a caller who wants to change them takes a copy.
        rows.attr("flags").attr("writeable") = false;
        m_loci = std::move(rows);
    }
    return pybind11::reinterpret_borrow<pybind11::array>(m_loci);
}
