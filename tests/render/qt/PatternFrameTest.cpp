// Whole frames of the view, painted into a plain image the way the window
// paints them, pinned by the SHA-1 of their pixels. The digests were taken
// from the painting as it was before it kept solved ellipse rows and laid-out
// text from one frame to the next and wrote its lines and fills straight into
// the image; none of that may move a single pixel. A failing case saves the frame
// it painted next to the test's working directory for a look.
//
// The digests hold for the Debian 12 Qt and the Liberation Sans that the dev
// script installs (the text is in that face).

#include "PatternFixtures.h"
#include "TestView.h"
#include "render/DrawingResources.h"
#include "render/FractionControl.h"
#include "render/PatternPlot.h"
#include "render/StillView.h"
#include "render/qt/QtDrawSurface.h"

#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct FrameCase
{
    const char* name;
    StillPatternSettings pattern;
    StillViewDrawing drawing;
    const char* sha1;
};

std::string Digest(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto rowBytes = qsizetype(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes));
    return hash.result().toHex().toStdString();
}

// The image starts dark so that a pixel the frame forgets to clear shows.
QImage PaintFrame(StillView& still, CFractionControl& control)
{
    static const CDrawingResources res;
    const CViewState& view = still.view;
    QImage image(view.m_rcClient.right, view.m_rcClient.bottom, QImage::Format_RGB32);
    image.fill(0xff203040);
    QPainter painter(&image);
    CQtDrawSurface surface(painter);
    PaintPatternPlot(surface, still.view, still.pattern, res, view.m_bShowFractionControl ? &control : nullptr);
    painter.end();
    return image;
}

void ExpectDigest(const QImage& image, const char* expected, const std::string& name)
{
    const std::string actual = Digest(image);
    EXPECT_EQ(actual, expected) << name;
    if (actual != expected)
        image.save(QString::fromStdString("frame-" + name + ".png"));
}

StillViewDrawing Drawing(bool numbers, int connect, bool bonds, bool prime)
{
    StillViewDrawing d;
    d.numbers = numbers;
    d.connect = connect;
    d.bonds = bonds;
    d.prime = prime;
    return d;
}

const FrameCase kFrames[] = {
    {"golden-full-hd", StillSettings(0.381966, 0.1, true, 1920, 1080, true, "density", false),
     Drawing(false, -1, true, false), "62629175b322b068f38651f1ecba87486d02b8e0"},
    {"numbers-radius-graph-panel", StillSettings(0.4142, 0.2, true, 800, 600, true, "radius", true),
     Drawing(true, -1, true, false), "147c67a1b49d853ffd5cc8dbb17a7c46c3025263"},
    {"geometric-connected-bare", StillSettings(2.0 / 7.0, 1.02, false, 640, 480, false, "none", false),
     Drawing(false, 8, false, false), "04b0707f3bfc1317a1dd81be98e15ae9ac5cd878"},
    {"big-circles-prime-panel", StillSettings(0.382, 3.0, true, 1000, 700, true, "density", true),
     Drawing(true, -1, true, true), "f081e1e1a45c9bb6fab168f82ea6b2aae79af85f"},
    {"geometric-huge-circles", StillSettings(0.27, 1.15, false, 600, 450, true, "density", false),
     Drawing(false, -1, true, false), "2cb8555a047444f4ce674f284f0d65e238531f41"},
    {"tiny-view", StillSettings(0.13, 0.5, true, 200, 150, true, "density", false), Drawing(true, -1, true, false),
     "deca34074dd76400eb44e3384e321eab7aa29997"},
    {"ray-off-the-edges", StillSettings(0.0, 20.0, true, 700, 500, false, "radius", false),
     Drawing(false, -1, true, false), "1adcfca34ff7fbc8b33e409d7f12ecef04da11f4"},
    {"near-fraction-crowded", StillSettings(0.3334, 0.05, true, 1200, 900, true, "density", true),
     Drawing(false, 13, true, false), "37e3a83ca9a8595f5af696cfda9bbdb8ffbdfed6"},
};

TEST(PatternFrame, EveryFrameIsPixelIdenticalToThePinnedOne)
{
    for (const FrameCase& c : kFrames) {
        CFractionControl control;
        auto model = BuildStillView(c.pattern, c.drawing, control);
        ExpectDigest(PaintFrame(*model, control), c.sha1, c.name);
    }
}

// Frames one after another into the same image, as the animation paints
// them: what one frame leaves behind (in the image or remembered by the
// painting) must not show in the next.
TEST(PatternFrame, AnimatedFramesInOneImageMatchThePinnedOnes)
{
    static const CDrawingResources res;
    auto m = std::make_unique<CTestView>();
    m->m_bArithmeticRadius = true;
    m->m_dRadiusLow = 0.1;
    const ViewLayout layout = m->ApplyLayout(900, 700);
    m->m_nSliderRange = layout.sliderRange;
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(0xff203040);
    const char* const expected[] = {
        "f6d04bb835de7887f7c9a7199bf8ebf6d5f93ace",
        "f5763414ad93f03e0950afd234dd5cd76d0f5da6",
        "2f66f111fa1db20c77cd9d0c6f1289fc3dd5b020",
        "f5226afbb8abf7fbdd9661215c863a4a49c3a9b5",
    };
    int position = 0;
    for (int frame = 0; frame < 4; ++frame) {
        m->m_nAngleSliderPos = position;
        m->m_bNumberLoci = frame == 2;
        position = (position + 331) % m->m_nSliderRange;
        m->ComputeLoci();
        {
            QPainter painter(&image);
            CQtDrawSurface surface(painter);
            PaintPatternPlot(surface, *m, *m, res, nullptr);
        }
        ExpectDigest(image, expected[frame], "animated-" + std::to_string(frame));
    }
}

} // namespace
