// Labels painted from their kept layout against the same labels drawn the
// plain way (measured by the font's metrics and drawn with
// QPainter::drawText): every pixel must agree, on a busy background where
// glyphs that stray out of their box would show.

#include "render/qt/ShapedTextCache.h"

#include "render/DrawingResources.h"
#include "render/qt/QtDrawSurface.h"
#include "render/qt/QtDrawingObjects.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const CDrawingResources g_res;

// Stripes and blocks of colour under the text.
QImage Background(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((x / 3 + y / 2) % 3 == 0) ? 0xff0000c8 : (x % 7 == 0 ? 0xffc80000 : 0xffe0f0d0));
    return image;
}

// What the surface promises, drawn straight with the painter.
QImage DrawnPlainly(const QFont& font, const std::string& text, int x, int y)
{
    QImage image = Background(560, 40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QString qtext = QString::fromLatin1(text.data(), qsizetype(text.size()));
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.ascent() + metrics.descent()),
                     QColor(Qt::white));
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawText(QPointF(x, y + metrics.ascent()), qtext);
    return image;
}

// Through a fresh surface; a text seen before comes from what was laid out
// then.
QImage DrawnBySurface(const CFont& font, const std::string& text, int x, int y, TextSize& measured)
{
    QImage image = Background(560, 40);
    QPainter painter(&image);
    CQtDrawSurface surface(painter);
    surface.SelectFont(font);
    measured = surface.MeasureText(text);
    surface.TextOut(x, y, text);
    return image;
}

std::vector<std::string> Labels()
{
    std::vector<std::string> texts = {
        "Locus angular separation:",
        "Locus radial separation:",
        "Point connection interval:",
        "fraction of full circle",
        "geometric ratio",
        "Sequence interval between locus whose circle radius is constrained and the constraining locus circle = 29",
        "Density of space",
        "Radius of density sample",
        "Sequence of circle radii corresponding to locus sequence",
        "0.382",
        "149.80",
        "1 / 1   =   1.000",
        "AV To Wa fi ffl", // kerning and ligature candidates
        " leading and trailing spaces ",
        "1500",
    };
    // Random printable ASCII; the engine's raw output is the same everywhere.
    std::mt19937 engine(20261216);
    for (int i = 0; i < 60; ++i) {
        std::string s(1 + engine() % 40, ' ');
        for (char& c : s)
            c = char(0x20 + engine() % 95);
        texts.push_back(s);
    }
    return texts;
}

TEST(ShapedTextCache, KeptLabelsPaintAndMeasureAsPlainText)
{
    const CFont fonts[] = {g_res.m_fontText, CFont{"Helvetica", 12, 400}, CFont{"Helvetica", 17, 700}};
    const int positions[][2] = {{0, 0}, {5, 14}, {-3, 30}};
    int index = 0;
    for (const CFont& font : fonts) {
        const QFont qfont = MakeQtFont(font);
        const QFontMetrics metrics(qfont);
        for (const std::string& text : Labels()) {
            const int x = positions[index % 3][0];
            const int y = positions[index % 3][1];
            ++index;
            TextSize measured;
            const QImage laidOut = DrawnBySurface(font, text, x, y, measured);
            const QImage kept = DrawnBySurface(font, text, x, y, measured);
            EXPECT_TRUE(kept == laidOut) << text;
            EXPECT_EQ(measured.cx, metrics.horizontalAdvance(QString::fromLatin1(text.data(), qsizetype(text.size()))))
                << text;
            EXPECT_EQ(measured.cy, metrics.ascent() + metrics.descent()) << text;
            const QImage plain = DrawnPlainly(qfont, text, x, y);
            EXPECT_TRUE(kept == plain) << "\"" << text << "\" at (" << x << ", " << y << ") in " << font.height
                                       << " px, weight " << font.weight;
        }
    }
}

TEST(ShapedTextCache, KeepsOnlyPrintableAscii)
{
    EXPECT_TRUE(CShapedTextCache::Keeps("Locus angular separation: 0.382"));
    EXPECT_TRUE(CShapedTextCache::Keeps(""));
    for (const char* text : {"soft\xadhyphen", "tab\there", "line\nbreak", "caf\xe9", "del\x7f"})
        EXPECT_FALSE(CShapedTextCache::Keeps(text)) << text;
}

// Texts the cache does not keep still paint as plain text does.
TEST(ShapedTextCache, OtherTextsStillPaintAsPlainText)
{
    const QFont qfont = MakeQtFont(g_res.m_fontText);
    for (const std::string text : {"soft\xadhyphen", "caf\xe9 \xbd", "tab\there"}) {
        TextSize measured;
        const QImage surface = DrawnBySurface(g_res.m_fontText, text, 4, 9, measured);
        EXPECT_TRUE(surface == DrawnPlainly(qfont, text, 4, 9)) << text;
    }
}

// One font's cache is found again by later surfaces; another size has its
// own.
TEST(ShapedTextCache, OneCachePerFontAndDevice)
{
    QImage image(20, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    const QFont a = MakeQtFont(g_res.m_fontText);
    const QFont b = MakeQtFont(CFont{"Helvetica", 17, 700});
    painter.setFont(a);
    const auto first = CShapedTextCache::For(painter, a);
    EXPECT_EQ(CShapedTextCache::For(painter, a), first);
    painter.setFont(b);
    const auto other = CShapedTextCache::For(painter, b);
    EXPECT_NE(other, first);
    EXPECT_GT(other->Ascent() + other->Descent(), first->Ascent() + first->Descent());
    const ShapedText* shaped = first->Find("0.382");
    ASSERT_NE(shaped, nullptr);
    EXPECT_GT(shaped->width, 0);
    EXPECT_FALSE(shaped->runs.isEmpty());
    EXPECT_EQ(first->Find("0.382"), shaped);
}

} // namespace
