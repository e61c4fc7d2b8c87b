/*
 * Turns a photograph's path, or its bytes, into a Photo with gray and colour planes, or into a
 * sentence saying why that failed. ReadPhoto checks the path and the size before it loads the
 * bytes and passes them to DecodePhoto, which runs Decode and turns exceptions from it into
 * refusals. Failures are worded by Refuse, so a result carries either pixels or an error.
 */
#include "photo/PhotoFile.h"

#include "photo/ImageHeader.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

PhotoRead Refuse(const std::string& path, const std::string& problem)
{
    PhotoRead read;
    read.error = "'" + path + "' " + problem;
    return read;
}

// Makes the header's bare phrase a predicate: "truncated file" becomes "is a truncated file",
// while a phrase starting with "not " takes no article. The choice goes by the first letter, lower
// case only.
std::string Article(const std::string& phrase)
{
    if (phrase.rfind("not ", 0) == 0)
        return "is " + phrase;
    const char first = phrase.empty() ? 'x' : phrase[0];
    return (first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u' ? "is an " : "is a ") + phrase;
}

} // namespace

PhotoRead ReadPhoto(const std::string& path)
{
    namespace fs = std::filesystem;
    // With an error code, the file system calls report failure here instead of throwing.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status))
        return Refuse(path, "cannot be read: no such file");
    if (fs::is_directory(status))
        return Refuse(path, "is a folder, not a photograph");
    if (!fs::is_regular_file(status))
        return Refuse(path, "is not a regular file");
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return Refuse(path, "cannot be read: " + error.message());
    // Checked before the buffer is allocated; the limit, 667,108,864 bytes, also fits the int that
    // Decode casts the size to.
    if (size > std::uintmax_t(MAX_PHOTO_FILE_BYTES))
        return Refuse(path, "is too large: " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(MAX_PHOTO_FILE_BYTES) + " a photograph is read up to");

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Refuse(path, "cannot be read: permission denied or not readable");
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return Refuse(path, "cannot be read: not enough memory for its " + std::to_string(size) + " bytes");
    }
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives a short count. An empty one passes, 0
    // being equal to 0, and is left to the header check.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        return Refuse(path, "cannot be read: it changed while being read");

    return DecodePhoto(bytes, path);
}

namespace {

PhotoRead Decode(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    const ImageHeader header = ReadImageHeader(bytes);
    if (!header.problem.empty())
        return Refuse(path, header.problem == "empty file" ? "is an empty file" : Article(header.problem));
    // 12000 x 9000 makes 108,000,000 pixels and is refused before decoding allocates anything.
    if (header.width * header.height > MAX_PHOTO_PIXELS)
        return Refuse(path, "has too many pixels: " + std::to_string(header.width) + " x " +
                                std::to_string(header.height) + ", more than the " + std::to_string(MAX_PHOTO_PIXELS) +
                                " a photograph is read up to");

    cv::Mat colour;
    try {
        // The matrix borrows the bytes without copying; imdecode only reads them, hence the
        // const_cast.
        const cv::Mat encoded(1, static_cast<int>(bytes.size()), CV_8U, const_cast<std::uint8_t*>(bytes.data()));
        colour = cv::imdecode(encoded, cv::IMREAD_COLOR);
    } catch (const cv::Exception&) {
        // Leaves the matrix empty, as imdecode does when it fails without throwing, so one test
        // below covers both.
        colour.release();
    }
    // The orientation tag may turn the picture a quarter; the count of
    // pixels stays what the header promised.
    if (colour.empty() || std::int64_t(colour.cols) * colour.rows != header.width * header.height)
        return Refuse(path, "is a damaged image: it could not be decoded");

    PhotoRead read;
    Photo& photo = read.photo;
    photo.width = colour.cols;
    photo.height = colour.rows;
    cv::Mat rgb;
    cv::cvtColor(colour, rgb, cv::COLOR_BGR2RGB);
    // total() counts pixels, so three bytes each.
    photo.rgb.assign(rgb.data, rgb.data + rgb.total() * 3);
    cv::Mat gray;
    cv::cvtColor(colour, gray, cv::COLOR_BGR2GRAY);
    cv::Mat grayFloat(gray.rows, gray.cols, CV_32F);
    // Scales 8-bit levels to [0, 1]: 51 becomes 0.2.
    gray.convertTo(grayFloat, CV_32F, 1.0 / 255.0);
    photo.gray.assign(grayFloat.ptr<float>(), grayFloat.ptr<float>() + grayFloat.total());
    return read;
}

} // namespace

PhotoRead DecodePhoto(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    try {
        return Decode(bytes, path);
    } catch (const std::bad_alloc&) {
        return Refuse(path, "cannot be read: not enough memory");
    } catch (const cv::Exception&) {
        return Refuse(path, "is a damaged image: it could not be decoded");
    }
}
