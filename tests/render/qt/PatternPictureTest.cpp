#include "render/qt/PatternPicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A red square in the top-left quarter of the picture.
void PaintSquare(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, 20, 15), Qt::red);
}

QByteArray Write(PictureFormat format, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePatternPicture(format, buffer, width, height, PaintSquare));
    return bytes;
}

TEST(PatternPicture, PngIsTheClientSizeOnAWhiteGround)
{
    const QImage image = QImage::fromData(Write(PictureFormat::Png, 40, 30), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 25), QColor(Qt::white));
}

TEST(PatternPicture, SvgHasTheViewBoxAndTitle)
{
    const QByteArray svg = Write(PictureFormat::Svg, 40, 30);
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 40 30\"")) << svg.constData();
    EXPECT_TRUE(svg.contains("<title>Whorlan pattern</title>")) << svg.constData();
}

TEST(PatternPicture, PdfPageIsOnePointAPixel)
{
    const QByteArray pdf = Write(PictureFormat::Pdf, 40, 30);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 40.000000 30.000000]")) << "no 40x30 point page";
}

} // namespace
