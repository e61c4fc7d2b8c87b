#include "export/GnuplotSurfaceWriter.h"

#include "export/ByteSink.h"

#include <charconv>

namespace {

// Room for the longest fixed-point double (309 integer digits, a sign, the
// point and six decimals) three times over, with the separators.
constexpr int LINE_CAPACITY = 1024;

char* PutFixed6(char* at, char* end, double value)
{
    return std::to_chars(at, end, value, std::chars_format::fixed, 6).ptr;
}

char* PutText(char* at, const char* text)
{
    while (*text)
        *at++ = *text++;
    return at;
}

} // namespace

CGnuplotSurfaceWriter::CGnuplotSurfaceWriter(CByteSink& sink, bool integerZ) : m_sink(sink), m_bIntegerZ(integerZ) {}

bool CGnuplotSurfaceWriter::Begin(int /*angleCount*/, int radiusCount)
{
    m_nRadiusCount = radiusCount;
    m_nInBlock = 0;
    return true;
}

bool CGnuplotSurfaceWriter::WriteRecord(const SurfaceRecord& record)
{
    char line[LINE_CAPACITY];
    char* const end = line + sizeof line;
    char* at = PutFixed6(line, end, record.angle);
    at = PutText(at, "  ");
    at = PutFixed6(at, end, record.radius);
    at = PutText(at, "  ");
    if (m_bIntegerZ)
        at = std::to_chars(at, end, record.interval).ptr;
    else
        at = PutFixed6(at, end, record.value);
    *at++ = '\n';

    // The block of one angle ends after its last radius.
    if (++m_nInBlock == m_nRadiusCount) {
        m_nInBlock = 0;
        *at++ = '\n';
    }
    return m_sink.Write(line, static_cast<std::size_t>(at - line));
}
