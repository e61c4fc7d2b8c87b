#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The formats a photograph may come in.
enum class ImageFormat { Unknown, Png, Jpeg, Tiff };

// What the bytes of an image file say about it before any of it is
// decoded: its format and size, and whether the file holds all the data its
// own structure promises. The decoders fill a cut-off file with grey rather
// than fail, so this is the only place a truncated file is seen.
struct ImageHeader
{
    ImageFormat format = ImageFormat::Unknown;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Why the file cannot be decoded, a phrase without a full stop ("not a
    // PNG, JPEG or TIFF image", "truncated PNG image: it ends inside a
    // chunk"); empty when it can.
    std::string problem;
};

// Reads PNG's IHDR, JPEG's frame header (SOF) or TIFF's first image file
// directory, and walks the file's structure to its end: PNG's chunks up to
// IEND, JPEG's segments up to EOI after the scan, TIFF's strips or tiles.
ImageHeader ReadImageHeader(const std::vector<std::uint8_t>& bytes);
