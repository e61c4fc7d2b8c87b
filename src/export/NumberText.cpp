#include "export/NumberText.h"

#include <charconv>

std::string ShortestNumberText(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string PlainNumberText(double value)
{
    // Room for every double: the longest text, the smallest subnormal's,
    // takes 327 characters with its sign.
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}
