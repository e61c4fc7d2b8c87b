#include "export/BinarySurfaceWriter.h"

#include "export/ByteSink.h"
#include "export/LittleEndian.h"

CBinarySurfaceWriter::CBinarySurfaceWriter(CByteSink& sink, bool integerZ) : m_sink(sink), m_bIntegerZ(integerZ) {}

bool CBinarySurfaceWriter::Begin(int angleCount, int radiusCount)
{
    char header[HEADER_SIZE];
    char* at = PutInt32(header, angleCount);
    at = PutInt32(at, radiusCount);
    PutInt32(at, m_bIntegerZ ? 1 : 0);
    return m_sink.Write(header, sizeof header);
}

bool CBinarySurfaceWriter::WriteRecord(const SurfaceRecord& record)
{
    char bytes[DOUBLE_RECORD_SIZE];
    char* at = PutDouble(bytes, record.angle);
    at = PutDouble(at, record.radius);
    at = m_bIntegerZ ? PutInt32(at, record.interval) : PutDouble(at, record.value);
    return m_sink.Write(bytes, static_cast<std::size_t>(at - bytes));
}
