#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Small image files for the reading tests: encoded by OpenCV, cut short or
// made by hand byte for byte.

inline std::vector<std::uint8_t> EncodeImage(const cv::Mat& image, const std::string& extension,
                                             const std::vector<int>& parameters = {})
{
    std::vector<std::uint8_t> bytes;
    cv::imencode(extension, image, bytes, parameters);
    return bytes;
}

// A picture with something in it, so that a grey fill of lost data shows.
inline cv::Mat TestPicture(int width, int height)
{
    cv::Mat picture(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.at<cv::Vec3b>(y, x) =
                cv::Vec3b(std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t((x + y) * 3));
    return picture;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

// A PNG whose header promises width x height but whose only data chunk is
// empty: every chunk whole, so only its size can refuse it.
inline std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        Put32(bytes, std::uint32_t(data.size()));
        bytes.insert(bytes.end(), type, type + 4);
        bytes.insert(bytes.end(), data.begin(), data.end());
        Put32(bytes, 0); // the checksum is not the reader's business
    };
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", {});
    chunk("IEND", {});
    return bytes;
}

// A baseline JPEG frame header of width x height in an otherwise empty
// stream that ends with its end of image marker.
inline std::vector<std::uint8_t> JpegClaiming(std::uint16_t width, std::uint16_t height)
{
    return {0xFF,
            0xD8,
            0xFF,
            0xC0,
            0,
            11,
            8,
            std::uint8_t(height >> 8),
            std::uint8_t(height),
            std::uint8_t(width >> 8),
            std::uint8_t(width),
            1,
            1,
            0x11,
            0,
            0xFF,
            0xDA,
            0,
            8,
            1,
            1,
            0,
            0,
            63,
            0,
            0x12,
            0x34,
            0xFF,
            0xD9};
}

// A little-endian TIFF of width x height with one strip of `stripBytes`
// bytes, of which the file holds `present`.
inline std::vector<std::uint8_t> TiffClaiming(std::uint32_t width, std::uint32_t height, std::uint32_t stripBytes,
                                              std::uint32_t present)
{
    std::vector<std::uint8_t> bytes{'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto put16 = [&](std::uint32_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
    };
    const auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    const std::uint32_t entries = 4;
    const std::uint32_t dataAt = 8 + 2 + entries * 12 + 4;
    put16(entries);
    for (const auto& [tag, value] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {256, width}, {257, height}, {273, dataAt}, {279, stripBytes}}) {
        put16(tag);
        put16(4);
        put32(1);
        put32(value);
    }
    put32(0);
    bytes.resize(bytes.size() + present, 0x80);
    return bytes;
}
