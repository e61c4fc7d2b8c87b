/*
 * Turns a NumPy image into a PNG in memory and decodes that back into a Photo. PhotoPng validates
 * type and shape, lays the rows out as PNG scanlines, compresses them and wraps the result in
 * chunks; DecodePhotoPng then takes those bytes. Only the first of the two touches Python objects.
 */
#include "PhotoArray.h"

#include "Arguments.h"

#include "photo/PhotoFile.h"

#include <pybind11/numpy.h>

#include <zlib.h>

#include <cstring>
#include <string>

namespace py = pybind11;

namespace {

// Works by shifts from the top byte down, so the host's byte order does not matter: 627 becomes 0,
// 0, 2, 115.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size)
{
    // The length field counts the data alone, not the type or the checksum.
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    // Marks the type's first byte, since the CRC covers type and data but not the length. It is an
    // index rather than a pointer because the inserts can reallocate the vector.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(4 + size))));
}

// Follows Python's tuple text, including the trailing comma of a single dimension: (5,) but (4, 3,
// 2).
std::string ShapeText(const py::array& array)
{
    std::string shape = "(";
    for (py::ssize_t k = 0; k < array.ndim(); ++k)
        shape += (k == 0 ? "" : ", ") + std::to_string(array.shape(k));
    return shape + (array.ndim() == 1 ? ",)" : ")");
}

// Deflates `raw` in pieces: a photograph's rows can pass the 4 GB that one
// call of zlib's simple interface takes.
std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& raw)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK)
        throw std::bad_alloc();
    // The buffer must not grow during the loop, because next_out points into it; room is reserved
    // up front and the unused tail is cut off by the resize.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(raw.size())) + 64);
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.next_out = out.data();
    std::size_t left = raw.size();
    int status = Z_OK;
    do {
        // avail_in is a uInt, so the input is offered in pieces of at most 1 GiB: 2.5 GiB of rows
        // go as 1, 1 and 0.5.
        const uInt piece = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        stream.avail_in = piece;
        left -= piece;
        stream.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size() - stream.total_out, 1u << 30));
        // Z_FINISH announces the end of the input, so it is passed only once the last piece has
        // been handed over.
        status = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    } while (status == Z_OK || (status == Z_BUF_ERROR && stream.avail_out == 0));
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Tested after deflateEnd so that zlib's state is released on failure too.
    if (status != Z_STREAM_END)
        throw std::runtime_error("image: the pixels could not be encoded");
    return out;
}

} // namespace

std::vector<std::uint8_t> PhotoPng(const py::object& image)
{
    if (!py::isinstance<py::array>(image))
        throw py::type_error("image: expected a NumPy array of uint8 or uint16, not " +
                             py::str(py::type::of(image).attr("__name__")).cast<std::string>());
    const py::array given = image.cast<py::array>();
    const bool wide = given.dtype().is(py::dtype::of<std::uint16_t>());
    if (!wide && !given.dtype().is(py::dtype::of<std::uint8_t>()))
        throw py::type_error("image: expected an array of uint8 or uint16, not " +
                             py::str(given.dtype()).cast<std::string>());
    if (!(given.ndim() == 2 || (given.ndim() == 3 && given.shape(2) == 3)))
        ThrowArgumentError("image", "expected an array of shape (H, W) or (H, W, 3), not of shape " + ShapeText(given));
    const std::int64_t height = given.shape(0);
    const std::int64_t width = given.shape(1);
    if (width == 0 || height == 0)
        ThrowArgumentError("image", "the array of shape " + ShapeText(given) + " has no pixels");
    if (width * height > MAX_PHOTO_PIXELS)
        ThrowArgumentError("image", "has too many pixels: " + std::to_string(width) + " x " + std::to_string(height) +
                                        ", more than the " + std::to_string(MAX_PHOTO_PIXELS) +
                                        " a photograph is read up to");

    // PNG's samples are big-endian, whatever the array's byte order.
    const py::array pixels = wide ? py::array(py::array_t<std::uint16_t, py::array::c_style>::ensure(given))
                                  : py::array(py::array_t<std::uint8_t, py::array::c_style>::ensure(given));
    const int channels = given.ndim() == 3 ? 3 : 1;
    const std::size_t rowSamples = static_cast<std::size_t>(width) * channels;
    const std::size_t rowBytes = rowSamples * (wide ? 2 : 1);
    // Each scanline has one extra byte in front for its filter type: two RGB pixels of 16 bits are
    // 6 samples, 12 bytes, and 13 with that byte.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(height) * (rowBytes + 1));
    for (std::int64_t y = 0; y < height; ++y) {
        std::uint8_t* out = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        *out++ = 0; // no filter
        // The row offsets in both branches rest on the c_style conversion above, which makes
        // sliced or transposed input contiguous, row after row.
        if (wide) {
            const auto* in =
                static_cast<const std::uint16_t*>(pixels.data()) + static_cast<std::size_t>(y) * rowSamples;
            for (std::size_t k = 0; k < rowSamples; ++k) {
                *out++ = static_cast<std::uint8_t>(in[k] >> 8);
                *out++ = static_cast<std::uint8_t>(in[k]);
            }
        } else {
            std::memcpy(out, static_cast<const std::uint8_t*>(pixels.data()) + static_cast<std::size_t>(y) * rowSamples,
                        rowSamples);
        }
    }

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header comes to 13 bytes: two 4-byte sizes, bit depth, color type and three method
    // bytes.
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.push_back(wide ? 16 : 8);
    header.push_back(channels == 3 ? 2 : 0); // RGB or gray
    header.insert(header.end(), {0, 0, 0}); // deflate, adaptive filters, not interlaced
    PutChunk(png, "IHDR", header.data(), header.size());
    const std::vector<std::uint8_t> data = Deflated(raw);
    // One chunk holds less than 2^31 bytes.
    constexpr std::size_t MAX_CHUNK = 1u << 30;
    // A PNG reader joins consecutive IDAT chunks into one zlib stream, so the cuts may fall
    // anywhere in the data.
    for (std::size_t start = 0; start < data.size(); start += MAX_CHUNK)
        PutChunk(png, "IDAT", data.data() + start, std::min(MAX_CHUNK, data.size() - start));
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

Photo DecodePhotoPng(const std::vector<std::uint8_t>& png)
{
    PhotoRead read = DecodePhoto(png, "image");
    if (!read.Ok())
        ThrowArgumentError("image", read.error);
    // The photo is a member of a local, which a plain return would copy.
    return std::move(read.photo);
}
