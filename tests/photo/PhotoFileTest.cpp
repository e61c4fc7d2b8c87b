#include "photo/PhotoFile.h"

#include "ImageFiles.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <random>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PhotoFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("whorlan-photo-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const fs::path path = m_folder / name;
        WriteBytes(path, bytes);
        return path.string();
    }

    fs::path m_folder;
};

// The pixels read are those written: lossless formats to the byte, gray
// by the usual luma weights, rows from the top.
TEST_F(PhotoFileTest, LosslessFormatsReadExactly)
{
    const cv::Mat picture = TestPicture(41, 29);
    cv::Mat gray;
    cv::cvtColor(picture, gray, cv::COLOR_BGR2GRAY);
    for (const char* extension : {".png", ".tiff"}) {
        SCOPED_TRACE(extension);
        const PhotoRead read = ReadPhoto(Write(std::string("picture") + extension, EncodeImage(picture, extension)));
        ASSERT_TRUE(read.Ok()) << read.error;
        ASSERT_EQ(read.photo.width, 41);
        ASSERT_EQ(read.photo.height, 29);
        ASSERT_EQ(read.photo.gray.size(), 41u * 29u);
        ASSERT_EQ(read.photo.rgb.size(), 3u * 41u * 29u);
        int wrong = 0;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 41; ++x) {
                const cv::Vec3b bgr = picture.at<cv::Vec3b>(y, x);
                const std::size_t at = std::size_t(y) * 41 + std::size_t(x);
                wrong += read.photo.rgb[3 * at] != bgr[2] || read.photo.rgb[3 * at + 2] != bgr[0];
                wrong += std::abs(read.photo.gray[at] * 255.0f - gray.at<std::uint8_t>(y, x)) > 1e-3f;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PhotoFileTest, JpegReadsNearlyWhatWasWritten)
{
    cv::Mat picture(48, 64, CV_8UC3, cv::Scalar(40, 90, 200));
    cv::circle(picture, {20, 30}, 9, cv::Scalar(250, 250, 250), cv::FILLED);
    const PhotoRead read =
        ReadPhoto(Write("picture.jpg", EncodeImage(picture, ".jpg", {cv::IMWRITE_JPEG_QUALITY, 95})));
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.photo.width, 64);
    EXPECT_GT(read.photo.gray[30 * 64 + 20], 0.9f); // the white disc, from the top
    EXPECT_LT(read.photo.gray[5 * 64 + 50], 0.5f);
}

// Each problem is refused with one message that names the file and the
// problem, and nothing is decoded.
TEST_F(PhotoFileTest, RefusalsNameTheProblem)
{
    const cv::Mat picture = TestPicture(64, 48);
    const auto jpeg = EncodeImage(picture, ".jpg", {cv::IMWRITE_JPEG_QUALITY, 70});
    const auto png = EncodeImage(picture, ".png");
    struct Case
    {
        std::string path;
        const char* message;
    };
    const std::vector<Case> cases{
        {(m_folder / "missing.png").string(), "cannot be read: no such file"},
        {m_folder.string(), "is a folder"},
        {Write("seeds.csv", {'x', ',', 'y', '\n'}), "is not a PNG, JPEG or TIFF image"},
        {Write("empty.png", {}), "is an empty file"},
        {Write("cut.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.end() - 200)), "is a truncated JPEG image"},
        {Write("cut.png", std::vector<std::uint8_t>(png.begin(), png.end() - 40)), "is a truncated PNG image"},
        {Write("cut.tif", TiffClaiming(64, 48, 64 * 48, 1000)), "is a truncated TIFF image"},
        // Far more pixels than the limit, in files of a few bytes: the size
        // is refused from the header, before anything is allocated.
        {Write("huge.png", PngClaiming(100000, 100000)), "has too many pixels: 100000 x 100000"},
        {Write("huge.jpg", JpegClaiming(60000, 50000)), "has too many pixels: 60000 x 50000"},
        {Write("huge.tif", TiffClaiming(20000, 5001, 10, 10)), "has too many pixels: 20000 x 5001"},
        // Whole in its structure, but its data are not an image.
        {Write("garbage.png", PngClaiming(64, 48)), "is a damaged image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PhotoRead read = ReadPhoto(c.path);
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(read.error.find("'" + c.path + "' " + c.message), std::string::npos) << read.error;
        EXPECT_EQ(read.error.find('\n'), std::string::npos);
        EXPECT_TRUE(read.photo.gray.empty());
    }
}

// Files damaged anywhere (bytes overwritten, not cut) are read or refused
// with a message, never crash; what is read has the header's size.
TEST_F(PhotoFileTest, DamagedFilesAreReadOrRefused)
{
    std::mt19937 random(5);
    const cv::Mat picture = TestPicture(40, 30);
    int read = 0, refused = 0;
    for (const char* extension : {".png", ".jpg", ".tiff"}) {
        SCOPED_TRACE(extension);
        const auto whole = EncodeImage(picture, extension);
        for (int trial = 0; trial < 60; ++trial) {
            auto bytes = whole;
            for (int k = 1 + int(random() % 6); k > 0; --k)
                bytes[random() % bytes.size()] = std::uint8_t(random());
            const PhotoRead result = DecodePhoto(bytes, "damaged");
            if (result.Ok()) {
                ++read;
                EXPECT_EQ(result.photo.gray.size(), std::size_t(result.photo.width) * result.photo.height);
                EXPECT_EQ(result.photo.rgb.size(), 3 * result.photo.gray.size());
            } else {
                ++refused;
                EXPECT_EQ(result.error.rfind("'damaged' ", 0), 0u) << result.error;
            }
        }
    }
    // Both happen: damage in the data decodes to a wrong picture, damage
    // in the structure is refused.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

// At the limit a photograph is read; one row more is refused.
TEST_F(PhotoFileTest, PixelLimitIsExact)
{
    static_assert(MAX_PHOTO_PIXELS % 10000 == 0);
    const auto atLimit = ReadPhoto(Write("limit.png", PngClaiming(10000, MAX_PHOTO_PIXELS / 10000)));
    EXPECT_EQ(atLimit.error.find("too many pixels"), std::string::npos) << atLimit.error;
    const auto beyond = ReadPhoto(Write("beyond.png", PngClaiming(10000, MAX_PHOTO_PIXELS / 10000 + 1)));
    EXPECT_NE(beyond.error.find("too many pixels"), std::string::npos) << beyond.error;
}

} // namespace
