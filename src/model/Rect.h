#pragma once

// Integer device-pixel rectangle; right and bottom are exclusive, as in the
// drawing layer.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};
