#include "model/PatternDensity.h"

#include "model/PatternEngine.h"

namespace {

struct Span
{
    double low = 0.0;
    double high = 0.0;
};

Span PatternSpan(const CPatternEngine& model)
{
    if (model.m_nLoci <= 0)
        return {};
    return {model.m_loci[0].distance, model.m_loci[model.m_nLoci - 1].distance};
}

} // namespace

void SamplePatternDensity(CPatternEngine& model, int count)
{
    const Span span = PatternSpan(model);
    model.SampleDensity(span.low, span.high, count);
}

void SamplePatternMaxDensity(CPatternEngine& model, int count)
{
    const Span span = PatternSpan(model);
    model.SampleMaxDensity(span.low, span.high, count);
}
