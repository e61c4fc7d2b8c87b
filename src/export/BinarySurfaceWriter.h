#pragma once

#include "export/SurfaceWriter.h"

// The binary file for three-dimensional viewers: a 12-byte header (angle
// count, radius count, Z kind: 1 for an integer Z, 0 for a double) and then
// one record per grid point (angle, radius, Z), all little-endian, doubles
// in IEEE 754 form, no padding. A record is 24 bytes with a double Z and 20
// with an integer Z.
class CBinarySurfaceWriter final : public CSurfaceWriter
{
public:
    static constexpr int HEADER_SIZE = 12;
    static constexpr int DOUBLE_RECORD_SIZE = 24;
    static constexpr int INTEGER_RECORD_SIZE = 20;

    CBinarySurfaceWriter(CByteSink& sink, bool integerZ);

    bool Begin(int angleCount, int radiusCount) override;
    bool WriteRecord(const SurfaceRecord& record) override;

private:
    CByteSink& m_sink;
    bool m_bIntegerZ;
};
