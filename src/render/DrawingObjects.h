#pragma once

#include <cstdint>

// Values of the drawing objects the painting code selects into a surface.
// They are plain descriptions; each surface decides how to realise them and
// may cache what it builds from one (objects live as long as their owner).

struct Color
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// A solid pen; lines and outlines are `width` pixels wide.
struct CPen
{
    Color color;
    int width = 1;
    friend bool operator==(const CPen&, const CPen&) = default;
};

// A solid brush.
struct CBrush
{
    Color color;
    friend bool operator==(const CBrush&, const CBrush&) = default;
};

// A font by face and character-cell height in pixels (internal leading
// included), with a weight on the 100..900 scale (700 is bold).
struct CFont
{
    const char* face = "Helvetica";
    int height = 12;
    int weight = 400;
};

struct TextSize
{
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TextSize&, const TextSize&) = default;
};
