#pragma once

// Converts a coordinate to a device pixel by truncation toward zero.
// Coordinates far outside any surface (a pattern computed for extreme
// separations) are pinned well beyond every real device size first, so the
// conversion is always defined and later integer offsets cannot overflow.
inline int TruncToPixel(double value)
{
    constexpr double LIMIT = 1 << 28;
    if (!(value < LIMIT))
        return value != value ? 0 : static_cast<int>(LIMIT);
    if (!(value > -LIMIT))
        return -static_cast<int>(LIMIT);
    return static_cast<int>(value);
}
