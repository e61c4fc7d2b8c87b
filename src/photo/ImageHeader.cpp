/*
 * Judges whether an image file is whole and how large its picture is by walking its structure,
 * with no pixel decoded. ReadImageHeader picks one of three walkers from the opening bytes, and
 * its size tests are also what lets a walker read those first bytes unchecked. The byte helpers
 * index without a bounds test, so a walker compares a range with the file's size before it reads
 * there. A failure leaves through Refused, which drops what had been gathered and returns a phrase
 * instead.
 */
#include "photo/ImageHeader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The caller must have made sure that four bytes exist at `at`. Each byte is widened before its
// shift: left as a promoted int, a first byte of 0x80 or more would be shifted into the sign bit.
std::uint32_t BigEndian32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}

std::uint32_t BigEndian16(const Bytes& b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 8) | b[at + 1];
}

// Width and height stay 0 in a refused header, even when the walker had already read them.
ImageHeader Refused(ImageFormat format, std::string problem)
{
    ImageHeader header;
    header.format = format;
    header.problem = std::move(problem);
    return header;
}

ImageHeader ReadPng(const Bytes& b)
{
    // Signature, then IHDR first: length 13, "IHDR", width, height.
    if (b.size() < 8 + 8 + 13 + 4)
        return Refused(ImageFormat::Png, "truncated PNG image: it ends inside its header");
    // The length field counts only a chunk's data, so the type stands at 12, after the signature's
    // 8 bytes and the length's 4, and the data begin at 16.
    if (BigEndian32(b, 8) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return Refused(ImageFormat::Png, "damaged PNG image: it does not begin with its header chunk");
    ImageHeader header;
    header.format = ImageFormat::Png;
    header.width = BigEndian32(b, 16);
    header.height = BigEndian32(b, 20);
    if (header.width == 0 || header.height == 0 || header.width > 0x7fffffff || header.height > 0x7fffffff)
        return Refused(ImageFormat::Png, "damaged PNG image: its header gives an impossible size");
    // The walk starts again at the header chunk. A chunk takes 12 bytes besides its data: length,
    // type and checksum, 4 each. The header chunk of 13 bytes thus moves `at` from 8 to 33. The
    // checksums are stepped over, not compared.
    std::size_t at = 8;
    bool data = false;
    while (true) {
        if (at + 12 > b.size())
            return Refused(ImageFormat::Png, "truncated PNG image: it ends before its end chunk (IEND)");
        const std::uint64_t length = BigEndian32(b, at);
        const std::array<char, 4> type{char(b[at + 4]), char(b[at + 5]), char(b[at + 6]), char(b[at + 7])};
        // The length is held in 64 bits, so a value near 2^32 cannot wrap the sum round and pass
        // the test.
        if (at + 12 + length > b.size())
            return Refused(ImageFormat::Png, "truncated PNG image: it ends inside a chunk");
        if (type == std::array<char, 4>{'I', 'D', 'A', 'T'})
            data = true;
        if (type == std::array<char, 4>{'I', 'E', 'N', 'D'})
            break;
        at += 12 + length;
    }
    if (!data)
        return Refused(ImageFormat::Png, "damaged PNG image: it holds no image data");
    return header;
}

// The three markers left out lie in the same range, but their segments hold no picture size; taken
// for a frame, they would have other bytes read as height and width.
bool IsStartOfFrame(std::uint8_t marker)
{
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

ImageHeader ReadJpeg(const Bytes& b)
{
    const std::string truncated = "truncated JPEG image: ";
    ImageHeader header;
    header.format = ImageFormat::Jpeg;
    bool frame = false;
    // Past the two bytes of the start of image marker, which has no length.
    std::size_t at = 2;
    // The segments before the first scan, each a marker and a length.
    while (true) {
        while (at < b.size() && b[at] == 0xFF && at + 1 < b.size() && b[at + 1] == 0xFF)
            ++at; // fill bytes
        if (at + 4 > b.size())
            return Refused(ImageFormat::Jpeg, truncated + "it ends before its first scan");
        if (b[at] != 0xFF)
            return Refused(ImageFormat::Jpeg, "damaged JPEG image: a segment does not begin with a marker");
        const std::uint8_t marker = b[at + 1];
        // Tested before the length is read, since this marker has none and the bytes after it
        // would be misread as one.
        if (marker == 0xD9)
            return Refused(ImageFormat::Jpeg, "damaged JPEG image: it ends before its first scan");
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        // The length counts its own two bytes but not the marker's, hence the minimum of 2 and the
        // step of 2 + length: a segment at 2 with length 16 is followed by one at 20.
        const std::size_t length = BigEndian16(b, at + 2);
        if (length < 2)
            return Refused(ImageFormat::Jpeg, "damaged JPEG image: a segment has an impossible length");
        if (at + 2 + length > b.size())
            return Refused(ImageFormat::Jpeg, truncated + "it ends inside a segment before its first scan");
        if (IsStartOfFrame(marker)) {
            if (length < 8)
                return Refused(ImageFormat::Jpeg, "damaged JPEG image: its frame header is too short");
            // Marker, length and one byte of sample precision come first, which puts the height at
            // 5 and the width at 7. The segment is already known to lie inside the file.
            header.height = BigEndian16(b, at + 5);
            header.width = BigEndian16(b, at + 7);
            frame = true;
        }
        at += 2 + length;
        if (marker == 0xDA)
            break; // the first scan's header: entropy-coded data follow
    }
    if (!frame)
        return Refused(ImageFormat::Jpeg, "damaged JPEG image: it has no frame header before its scan");
    if (header.width == 0 || header.height == 0)
        return Refused(ImageFormat::Jpeg,
                       "JPEG image whose height is given only after its scan (DNL), "
                       "which is not read");
    // Coded data never hold 0xFF followed by anything but 0x00, a restart
    // marker or a later segment's marker, so the end of image is the first
    // 0xFF 0xD9 after the first scan's header.
    for (std::size_t i = at; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xD9)
            return header;
    return Refused(ImageFormat::Jpeg, truncated + "no end of image marker after its scan");
}

class CTiffReader
{
public:
    CTiffReader(const Bytes& bytes, bool littleEndian) : m_bytes(bytes), m_little(littleEndian) {}

    bool Has(std::uint64_t at, std::uint64_t count) const
    {
        // Subtracts rather than adds, so that no offset and count can overflow: with 100 bytes, 20
        // at 90 fail because only 10 remain.
        return at <= m_bytes.size() && count <= m_bytes.size() - at;
    }

    std::uint32_t U16(std::size_t at) const
    {
        return m_little ? (std::uint32_t(m_bytes[at]) | (std::uint32_t(m_bytes[at + 1]) << 8))
                        : BigEndian16(m_bytes, at);
    }

    std::uint32_t U32(std::size_t at) const
    {
        return m_little ? (U16(at) | (U16(at + 2) << 16)) : BigEndian32(m_bytes, at);
    }

private:
    // Held by reference: the bytes must outlive the reader.
    const Bytes& m_bytes;
    bool m_little;
};

// One entry of a TIFF directory, its values read as unsigned numbers.
struct TiffField
{
    std::uint32_t tag = 0;
    std::vector<std::uint64_t> values;
};

// Bounds what one directory entry can make ReadTiff collect: 2^24 values at eight bytes each are
// 128 MiB.
constexpr std::uint64_t MAX_TIFF_VALUES = 1u << 24;

ImageHeader ReadTiff(const Bytes& b)
{
    const CTiffReader tiff(b, b[0] == 'I');
    if (tiff.U16(2) == 43)
        return Refused(ImageFormat::Tiff, "BigTIFF image, which is not read");
    if (tiff.U16(2) != 42)
        return Refused(ImageFormat::Tiff, "damaged TIFF image: its header has the wrong version");
    const std::uint64_t directory = tiff.U32(4);
    if (!tiff.Has(directory, 2))
        return Refused(ImageFormat::Tiff, "truncated TIFF image: it ends before its image directory");
    const std::uint32_t entries = tiff.U16(directory);
    // An entry is 12 bytes; the 4 after the last are the offset of the next directory, which must
    // be present though it is not followed.
    if (!tiff.Has(directory + 2, std::uint64_t(entries) * 12 + 4))
        return Refused(ImageFormat::Tiff, "truncated TIFF image: it ends inside its image directory");
    std::vector<TiffField> fields;
    for (std::uint32_t e = 0; e < entries; ++e) {
        const std::size_t at = directory + 2 + std::size_t(e) * 12;
        TiffField field;
        field.tag = tiff.U16(at);
        const std::uint32_t type = tiff.U16(at + 2);
        const std::uint64_t count = tiff.U32(at + 4);
        if (type != 3 && type != 4)
            continue; // only SHORT and LONG fields are wanted here
        const std::uint64_t size = type == 3 ? 2 : 4;
        if (count > MAX_TIFF_VALUES)
            return Refused(ImageFormat::Tiff, "damaged TIFF image: a field of its directory is impossibly long");
        // Values that fit in four bytes stand in the entry itself, otherwise the entry holds their
        // offset: two SHORTs are read in place, three (6 bytes) elsewhere.
        const std::uint64_t valuesAt = count * size <= 4 ? at + 8 : tiff.U32(at + 8);
        if (!tiff.Has(valuesAt, count * size))
            return Refused(ImageFormat::Tiff, "truncated TIFF image: it ends inside a field of its directory");
        for (std::uint64_t v = 0; v < count; ++v)
            field.values.push_back(type == 3 ? tiff.U16(valuesAt + v * 2) : tiff.U32(valuesAt + v * 4));
        fields.push_back(std::move(field));
    }
    // A field with no values counts as absent, so callers may read element 0. The pointers lead
    // into `fields`, which must not grow once they are taken.
    const auto find = [&](std::uint32_t tag) -> const std::vector<std::uint64_t>* {
        for (const TiffField& field : fields)
            if (field.tag == tag && !field.values.empty())
                return &field.values;
        return nullptr;
    };
    const auto* width = find(256);
    const auto* height = find(257);
    if (!width || !height || (*width)[0] == 0 || (*height)[0] == 0)
        return Refused(ImageFormat::Tiff, "damaged TIFF image: its directory gives no size");
    ImageHeader header;
    header.format = ImageFormat::Tiff;
    header.width = std::int64_t((*width)[0]);
    header.height = std::int64_t((*height)[0]);
    // The image data: strips (273, 279) or tiles (324, 325), every one of
    // which must lie inside the file.
    const auto* offsets = find(273);
    const auto* counts = find(279);
    // Both lists are replaced together, so strip offsets are never paired with tile sizes.
    if (!offsets) {
        offsets = find(324);
        counts = find(325);
    }
    if (!offsets || !counts || offsets->size() != counts->size())
        return Refused(ImageFormat::Tiff, "damaged TIFF image: its directory does not say where its data lie");
    for (std::size_t i = 0; i < offsets->size(); ++i)
        if (!tiff.Has((*offsets)[i], (*counts)[i]))
            return Refused(ImageFormat::Tiff, "truncated TIFF image: its data end before the last of its strips");
    return header;
}

} // namespace

// The bytes alone decide the format. Each size test stands before the indexing it guards, and the
// 8 bytes asked of a TIFF cover the directory offset that ReadTiff reads at 4. Version 43 is let
// through so that ReadTiff can refuse it by name.
ImageHeader ReadImageHeader(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::array<std::uint8_t, 8> PNG{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(PNG.begin(), PNG.end(), bytes.begin()))
        return ReadPng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ReadJpeg(bytes);
    if (bytes.size() >= 8 && ((bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
                              (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42) ||
                              (bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 43 && bytes[3] == 0) ||
                              (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 43)))
        return ReadTiff(bytes);
    return Refused(ImageFormat::Unknown, bytes.empty() ? "empty file" : "not a PNG, JPEG or TIFF image");
}
