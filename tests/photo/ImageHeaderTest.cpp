/*
 * Checks that ReadImageHeader tells the format and size of an image from its bytes and refuses a
 * file that is cut short or of another kind. Refusal shows as text in the problem field, which is
 * empty for an accepted file. One test runs a table of encoded and hand-made files; the other cuts
 * small encoded files at every possible length.
 */
#include "photo/ImageHeader.h"

#include "ImageFiles.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. Width and height are compared only when no problem is expected, so the
// zeros in refused rows are not checked.
struct HeaderCase
{
    const char* name;
    std::vector<std::uint8_t> bytes;
    ImageFormat format;
    std::int64_t width;
    std::int64_t height;
    const char* problem; // a part of the expected problem; nullptr for none
};

// Drops bytes from the end of a copy, leaving the caller's file whole for further cases. The drop
// must not exceed the size, or the unsigned subtraction wraps round.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t drop)
{
    bytes.resize(bytes.size() - drop);
    return bytes;
}

std::vector<HeaderCase> HeaderCases()
{
    // The sides differ, so a reader that swapped width and height would fail.
    const cv::Mat picture = TestPicture(37, 23);
    const auto png = EncodeImage(picture, ".png");
    const auto jpeg = EncodeImage(picture, ".jpg", {cv::IMWRITE_JPEG_QUALITY, 70});
    const auto progressive =
        EncodeImage(picture, ".jpg", {cv::IMWRITE_JPEG_QUALITY, 90, cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    const auto tiff = EncodeImage(picture, ".tiff");
    // Little-endian, as TiffClaiming writes it, with all 20 bytes of its strip present.
    auto bigEndianTiff = TiffClaiming(5, 4, 20, 20);
    // The cuts are chosen by structure. A PNG's end chunk is 12 bytes: length, type and checksum
    // of 4 each, with no data. Keeping 20 bytes of a PNG leaves the 8 of the signature, 8 of
    // length and type, and 4 of the 13 header bytes. The last 2 bytes of a JPEG are its end
    // marker. The hand-made TIFF has 62 bytes before its strip, so dropping 20 stops inside the
    // third directory entry. The huge sizes are accepted: the reader reports them and leaves any
    // limit to its caller.
    return {
        {"png", png, ImageFormat::Png, 37, 23, nullptr},
        {"jpeg", jpeg, ImageFormat::Jpeg, 37, 23, nullptr},
        {"progressive jpeg", progressive, ImageFormat::Jpeg, 37, 23, nullptr},
        {"tiff", tiff, ImageFormat::Tiff, 37, 23, nullptr},
        {"hand-made tiff", bigEndianTiff, ImageFormat::Tiff, 5, 4, nullptr},
        {"huge png header", PngClaiming(200000, 100000), ImageFormat::Png, 200000, 100000, nullptr},
        {"huge jpeg header", JpegClaiming(65535, 65535), ImageFormat::Jpeg, 65535, 65535, nullptr},
        // Cut short: a decoder would fill the rest with grey.
        {"png without its end chunk", Cut(png, 12), ImageFormat::Png, 0, 0, "truncated PNG"},
        {"png cut inside its data", Cut(png, png.size() / 2), ImageFormat::Png, 0, 0, "truncated PNG"},
        {"png cut inside its header", Cut(png, png.size() - 20), ImageFormat::Png, 0, 0, "truncated PNG"},
        {"jpeg without its end marker", Cut(jpeg, 2), ImageFormat::Jpeg, 0, 0, "truncated JPEG"},
        {"jpeg cut in its scan", Cut(jpeg, jpeg.size() / 3), ImageFormat::Jpeg, 0, 0, "truncated JPEG"},
        {"progressive jpeg cut between scans", Cut(progressive, progressive.size() / 2), ImageFormat::Jpeg, 0, 0,
         "truncated JPEG"},
        {"jpeg cut in its headers", Cut(jpeg, jpeg.size() - 100), ImageFormat::Jpeg, 0, 0, "truncated JPEG"},
        {"tiff cut in its strip", TiffClaiming(5, 4, 20, 19), ImageFormat::Tiff, 0, 0, "truncated TIFF"},
        {"encoded tiff cut", Cut(tiff, tiff.size() / 2), ImageFormat::Tiff, 0, 0, "truncated TIFF"},
        {"tiff cut in its directory", Cut(TiffClaiming(5, 4, 20, 0), 20), ImageFormat::Tiff, 0, 0, "truncated TIFF"},
        // Not images, or not of the formats read.
        {"empty", {}, ImageFormat::Unknown, 0, 0, "empty file"},
        {"text", {'x', ',', 'y', '\n', '1', ',', '2', '\n'}, ImageFormat::Unknown, 0, 0, "not a PNG, JPEG or TIFF"},
        {"bmp", EncodeImage(picture, ".bmp"), ImageFormat::Unknown, 0, 0, "not a PNG, JPEG or TIFF"},
        {"png of no pixels", PngClaiming(0, 7), ImageFormat::Png, 0, 0, "impossible size"},
        {"jpeg sized after its scan", JpegClaiming(16, 0), ImageFormat::Jpeg, 0, 0, "DNL"},
        {"bigtiff", {'I', 'I', 43, 0, 8, 0, 0, 0, 16, 0, 0, 0}, ImageFormat::Tiff, 0, 0, "BigTIFF"},
    };
}

TEST(ImageHeader, SizeAndCompletenessFromTheBytes)
{
    for (const HeaderCase& c : HeaderCases()) {
        SCOPED_TRACE(c.name);
        const ImageHeader header = ReadImageHeader(c.bytes);
        EXPECT_EQ(header.format, c.format);
        if (c.problem) {
            // Looks for a part of the text, so the wording around it may change freely.
            EXPECT_NE(header.problem.find(c.problem), std::string::npos) << header.problem;
        } else {
            EXPECT_EQ(header.problem, "");
            EXPECT_EQ(header.width, c.width);
            EXPECT_EQ(header.height, c.height);
        }
    }
}

// Every prefix of a whole file but the file itself is refused, whatever
// byte it stops at; nothing reads past the end.
TEST(ImageHeader, EveryPrefixIsRefused)
{
    const cv::Mat picture = TestPicture(19, 11);
    for (const char* extension : {".png", ".jpg", ".tiff"}) {
        SCOPED_TRACE(extension);
        const auto bytes = EncodeImage(picture, extension);
        // The whole file must be accepted first, or refusing its prefixes would prove nothing.
        ASSERT_EQ(ReadImageHeader(bytes).problem, "");
        // Starts with the empty file and ends one byte short of the whole one.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
            EXPECT_NE(ReadImageHeader(prefix).problem, "") << "accepted the first " << length << " bytes";
        }
    }
}

} // namespace
