// Runs `whorlan-cli print` as a user would: one PDF page per printed page,
// and bad options refused without leaving a file.

#include "CliProcess.h"
#include "ExportFixtures.h"

#include <QImage>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace {

// Runs the command in `cwd`; its output is captured outside that folder,
// which shows only what the command created.
CliOutcome RunPrint(const std::string& args, const std::filesystem::path& cwd)
{
    return RunCli("print " + args, cwd);
}

// Page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
int PdfPages(const std::string& pdf)
{
    static const std::regex page(R"(/Type\s*/Page[^s\w])");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

const char* const PATTERN = "--angle 0.381966 --radius 0.05";

} // namespace

TEST(CliPrint, WritesOnePdfPagePerPrintedPage)
{
    struct Case
    {
        const char* options;
        int pages;
        const char* mediaBox; // the sheet in points
    };
    // A4 at 300 dots per inch is 2480 x 3508 pixels, Letter 2550 x 3300, A4
    // at 150 dots per inch 1240 x 1754, A3 at 300 3508 x 4961.
    for (const Case c :
         {Case{"--inches 7", 1, "[0 0 595"}, Case{"--inches 10", 2, "[0 0 595"},
          Case{"--inches 12 --page-size Letter", 4, "[0 0 612"}, Case{"--inches 20 --dpi 150", 6, "[0 0 595"},
          Case{"--inches +20 --dpi ' 150 '", 6, "[0 0 595"},
          Case{"--inches 9 --page-size a3 --numbers", 1, "[0 0 842"}}) {
        const CTempDir dir;
        const CliOutcome run = RunPrint(std::string(PATTERN) + " " + c.options + " -o print.pdf", dir.Path());
        ASSERT_EQ(run.status, 0) << c.options << ": " << run.err;
        EXPECT_TRUE(run.err.empty()) << c.options << ": " << run.err;
        const std::string pdf = ReadBytes(dir / "print.pdf");
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << c.options;
        EXPECT_EQ(PdfPages(pdf), c.pages) << c.options;
        EXPECT_NE(pdf.find(std::string("/MediaBox ") + c.mediaBox), std::string::npos) << c.options;
    }
}

TEST(CliPrint, BadOptionsExitWithStatusTwoAndLeaveNoFile)
{
    struct Case
    {
        const char* options;
        const char* mentions;
    };
    for (const Case c :
         {Case{"--inches 0 -o print.pdf", "--inches"}, Case{"--inches 101 -o print.pdf", "--inches"},
          Case{"--inches abc -o print.pdf", "--inches"}, Case{"-o print.pdf", "--inches"},
          Case{"--inches 7 --page-size Foo -o print.pdf", "--page-size"},
          Case{"--inches 7 --dpi 10 -o print.pdf", "--dpi"}, Case{"--inches 7 --dpi 7e2 -o print.pdf", "--dpi"},
          Case{"--inches 7 -o print.png", "--output"}, Case{"--inches 7 -o ''", "--output"},
          // Every page draws the whole view again: both are bounded.
          Case{"--inches 100 --page-size A10 -o print.pdf", "at most 1000"},
          Case{"--inches 7 --size 4097x4096 -o print.pdf", "--size"}}) {
        const CTempDir dir;
        const CliOutcome run = RunPrint(std::string(PATTERN) + " " + c.options, dir.Path());
        EXPECT_EQ(run.status, 2) << c.options;
        EXPECT_TRUE(run.out.empty()) << c.options << ": " << run.out;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.options << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.options << ": " << run.err;
        EXPECT_TRUE(dir.Empty()) << c.options;
    }
}

TEST(CliPrint, UnwritableOutputIsReportedInOneLine)
{
    const CTempDir dir;
    const CliOutcome run = RunPrint(std::string(PATTERN) + " --inches 7 -o missing/print.pdf", dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("missing/print.pdf"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(dir.Empty());
}

namespace {

// Where a pixel stands: paper, a circle's fill, a bond, or an edge between.
enum class Ink { Paper, Blue, Red, Other };

Ink InkOf(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    if (r > 200 && g > 200 && b > 200)
        return Ink::Paper;
    if (b > 150 && r < 80 && g < 80)
        return Ink::Blue;
    if (r > 100 && g < 80 && b < 80)
        return Ink::Red;
    return Ink::Other;
}

// Whether `b` has `ink` within one pixel of (x, y): two rasterisers may put
// an edge or a two-pixel line half a pixel apart.
bool InkNear(const QImage& b, int x, int y, Ink ink)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (b.valid(x + dx, y + dy) && InkOf(b.pixel(x + dx, y + dy)) == ink)
                return true;
    return false;
}

// The share of pixels of either picture with an ink the other lacks nearby.
double Mismatch(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long long differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += !InkNear(b, x, y, InkOf(a.pixel(x, y))) || !InkNear(a, x, y, InkOf(b.pixel(x, y))) ? 1 : 0;
    return static_cast<double>(differ) / (static_cast<double>(a.width()) * a.height());
}

#if defined(PDFTOPPM)
// The first page of `pdf` rasterised at `dpi`, its top left `side` pixels.
QImage FirstPageCorner(const std::filesystem::path& pdf, int dpi, int side)
{
    const auto prefix = pdf.parent_path() / (pdf.stem().string() + "-page");
    const std::string command = std::string(PDFTOPPM) + " -r " + std::to_string(dpi) +
                                " -f 1 -l 1 -singlefile -png -aa no -aaVector no -x 0 -y 0 -W " + std::to_string(side) +
                                " -H " + std::to_string(side) + " '" + pdf.string() + "' '" + prefix.string() + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(prefix.string() + ".png")).convertToFormat(QImage::Format_RGB32);
}
#endif

} // namespace

// The printed square is the pattern `render` draws for the same options: a
// view without strips of 600 x 600 pixels, printed 2 inches wide at 300
// dots per inch, puts the rendered picture in the first page's corner, one
// printer pixel a pattern pixel. Two angles print two different patterns.
TEST(CliPrint, ThePrintedPatternIsThePatternRenderDraws)
{
#if !defined(PDFTOPPM)
    GTEST_SKIP() << "pdftoppm is needed to read the printed page";
#else
    const CTempDir dir;
    std::vector<QImage> printed;
    for (const std::string angle : {"0.381966", "0.25"}) {
        const std::vector<std::string> view{"--angle", angle,          "--radius", "0.05", "--size",
                                            "600x600", "--no-sliders", "--graph",  "none"};
        auto render = view;
        render.insert(render.begin(), "render");
        render.insert(render.end(), {"-o", "rendered.png"});
        auto print = view;
        print.insert(print.begin(), "print");
        print.insert(print.end(), {"--inches", "2", "--dpi", "300", "-o", "printed.pdf"});
        ASSERT_EQ(RunCliIn(dir.Path(), render).status, 0) << angle;
        ASSERT_EQ(RunCliIn(dir.Path(), print).status, 0) << angle;

        const QImage rendered(QString::fromStdString((dir / "rendered.png").string()));
        printed.push_back(FirstPageCorner(dir / "printed.pdf", 300, 600));
        ASSERT_EQ(printed.back().size(), QSize(600, 600)) << angle;
        // Read without smoothing, the page differs at most by a pixel's
        // shift of an edge.
        EXPECT_LT(Mismatch(printed.back(), rendered.convertToFormat(QImage::Format_RGB32)), 0.002) << angle;
    }
    EXPECT_GT(Mismatch(printed[0], printed[1]), 0.1);
#endif
}

// The slider strip of the printed page reads the separations asked for.
TEST(CliPrint, TheStripShowsTheSeparationsAskedFor)
{
#if !defined(PDFTOTEXT)
    GTEST_SKIP() << "pdftotext is needed to read the printed page";
#else
    const CTempDir dir;
    ASSERT_EQ(
        RunCliIn(dir.Path(), {"print", "--angle", "0.25", "--radius", "0.05", "--inches", "7", "-o", "p.pdf"}).status,
        0);
    const std::string command =
        std::string(PDFTOTEXT) + " -f 1 -l 1 '" + (dir / "p.pdf").string() + "' '" + (dir / "p.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = ReadBytes(dir / "p.txt");
    EXPECT_NE(text.find("\n0.250\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n0.050\n"), std::string::npos) << text;
#endif
}
