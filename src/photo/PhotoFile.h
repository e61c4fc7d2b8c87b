#pragma once

#include "photo/Photo.h"

#include <cstdint>
#include <string>
#include <vector>

// The largest photograph read, in pixels (width times height): 100
// megapixels, beyond any camera a plant is photographed with, and at about
// 16 bytes a pixel in the finder's working images the most that stays well
// inside a desktop's memory. Decided from the file's header, before
// anything is decoded.
constexpr std::int64_t MAX_PHOTO_PIXELS = 100'000'000;

// The largest file read, in bytes: an uncompressed 16-bit RGB TIFF of
// MAX_PHOTO_PIXELS with room for its metadata.
constexpr std::int64_t MAX_PHOTO_FILE_BYTES = 6 * MAX_PHOTO_PIXELS + (64 << 20);

// A photograph read, or why not.
struct PhotoRead
{
    Photo photo;
    // One sentence without a full stop that names the file and the problem
    // ("'head.jpg' is a truncated JPEG image: no end of image marker after
    // its scan"); empty when the photograph was read.
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Decodes the bytes of a PNG, JPEG or TIFF file as ReadPhoto does; `name`
// stands for the file in the message.
PhotoRead DecodePhoto(const std::vector<std::uint8_t>& bytes, const std::string& name);

// Reads a PNG, JPEG or TIFF file (its first image; JPEG's orientation tag
// applied, as a viewer shows it) within MAX_PHOTO_PIXELS.
PhotoRead ReadPhoto(const std::string& path);
