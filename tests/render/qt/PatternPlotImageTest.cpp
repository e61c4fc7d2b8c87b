// The whole painting path on a real raster image: the colours a user sees.

#include "TestView.h"
#include "render/DrawingResources.h"
#include "render/PatternPlot.h"
#include "render/qt/QtDrawSurface.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

QImage PaintToImage(CTestView& m)
{
    static const CDrawingResources res;
    QImage image(m.m_rcClient.right, m.m_rcClient.bottom, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    CQtDrawSurface surface(painter);
    PaintPatternPlot(surface, m, m, res, nullptr);
    painter.end();
    return image;
}

} // namespace

TEST(PatternPlotImage, CirclesBondsAndStripHaveTheProgramColours)
{
    auto m = std::make_unique<CTestView>();
    m->m_bArithmeticRadius = true;
    m->ApplyLayout(627, 479);
    // A ray to the right: circles of radius 5, 10 pixels apart.
    m->Compute(m->SweepPatternInputs(0.0, 10.0));
    ASSERT_EQ(m->m_loci[3].radius, 5.0);
    const QImage image = PaintToImage(*m);

    const int x = static_cast<int>(m->m_loci[3].x);
    const int y = static_cast<int>(m->m_loci[3].y);
    // The bond runs along the ray through the centres; just off it the fill shows.
    EXPECT_EQ(image.pixelColor(x, y - 3), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(x - 5, y), QColor(200, 0, 0));
    // Whole client cleared, slider strip framed blue, density strip framed blue.
    EXPECT_EQ(image.pixelColor(20, 300), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(300, 0), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(626, 60), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(300, 329), QColor(0, 0, 200));
    EXPECT_EQ(image.pixelColor(300, 478), QColor(0, 0, 200));
}
