#pragma once

#include <bit>
#include <cstdint>
#include <limits>

// Byte order of the binary export, independent of the host's order and of
// any struct layout.

inline char* PutLittleEndian32(char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        *at++ = static_cast<char>((value >> (8 * i)) & 0xFFu);
    return at;
}

inline char* PutLittleEndian64(char* at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        *at++ = static_cast<char>((value >> (8 * i)) & 0xFFu);
    return at;
}

inline char* PutInt32(char* at, std::int32_t value)
{
    return PutLittleEndian32(at, static_cast<std::uint32_t>(value));
}

// IEEE 754 binary64, as the double is held in memory.
inline char* PutDouble(char* at, double value)
{
    static_assert(sizeof(double) == 8 && std::numeric_limits<double>::is_iec559);
    return PutLittleEndian64(at, std::bit_cast<std::uint64_t>(value));
}
