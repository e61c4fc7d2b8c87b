#pragma once

#include "model/PolarIndex.h"

#include <bit>
#include <cstdint>

constexpr int ANGLE_TABLE_CAPACITY = 1500;

// The part of placing loci that depends on the angle step alone: each
// locus' accumulated angle (0, step, step + step, ... by repeated addition),
// its cosine and sine, and the sector of the polar index its direction lies
// in. The radius slider and its animation, resizes, display toggles and all
// radius values of one angle of a sweep keep the step, so the entries are
// kept for as long as the step is the same to the bit and computed only as
// far as a pattern has needed them.
//
// Keyed on the step's bits alone: whoever sets the step, and however, an
// entry is never served for another one.
class CAngleTable
{
public:
    // Makes the table that of `step`, keeping the entries already computed
    // when it is the step of the last call.
    void Use(double step)
    {
        const auto bits = std::bit_cast<std::uint64_t>(step);
        if (bits != m_nStepBits || m_nCount == 0) {
            m_nStepBits = bits;
            m_dStep = step;
            m_nCount = 0;
        }
    }

    // Entry `i` (0 .. ANGLE_TABLE_CAPACITY - 1); entries are computed in
    // order, each one from the angle of the one before.
    void Reach(int i)
    {
        while (m_nCount <= i)
            Append();
    }

    int Count() const { return m_nCount; }
    double Angle(int i) const { return m_adAngle[i]; }
    double Cos(int i) const { return m_adCos[i]; }
    double Sin(int i) const { return m_adSin[i]; }
    const SectorHint* Hints() const { return m_aHints; }

private:
    void Append();

    std::uint64_t m_nStepBits = 0;
    double m_dStep = 0.0;
    int m_nCount = 0;
    double m_adAngle[ANGLE_TABLE_CAPACITY];
    double m_adCos[ANGLE_TABLE_CAPACITY];
    double m_adSin[ANGLE_TABLE_CAPACITY];
    SectorHint m_aHints[ANGLE_TABLE_CAPACITY];
};
