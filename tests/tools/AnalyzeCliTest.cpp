// Runs `whorlan-cli analyze`, `render --parastichies` and `phase-map` as a
// user would.

#include "CliProcess.h"
#include "ExportFixtures.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

// Drives the command-line program from outside: the tests hand an argument string to RunCli and
// judge the exit status, the two output streams and the files written. JSON is parsed and pictures
// are loaded back, so the checks are on values and pixels. Status is asserted before output is
// parsed, because parsing the empty output of a failed run would throw. Tests share no mutable
// state and those needing files make their own CTempDir, so they can run in any order. The
// expected fractions, pairs and rise below are worked out from these two numbers, so changing
// either one means recomputing them.
const std::string GOLDEN = "--angle 0.381966 --radius 0.05";

TEST(AnalyzeCli, PrintsTheAnalysisAsJson)
{
    const CliOutcome r = RunCli("analyze " + GOLDEN);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    const std::vector<std::string> keys{
        "divergence", "divergence_degrees", "continued_fraction", "convergents", "lattice",
        "annuli",     "transitions",        "stop_distance",      "packing",     "overlapping_circles"};
    // Both lists are sorted and compared whole, so a key added to the output fails the test just
    // as a missing one does.
    std::vector<std::string> seen;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        seen.push_back(it.key());
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> wanted = keys;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(seen, wanted);

    EXPECT_NEAR(doc["divergence"].get<double>(), 0.381966, 1e-12);
    EXPECT_DOUBLE_EQ(doc["divergence_degrees"].get<double>(), doc["divergence"].get<double>() * 360.0);
    // 1 / 0.381966 is about 2.618, so the term after the leading 0 is 2. The terms 0, 2, 1, 1, 1
    // give the convergents 0/1, 1/2, 1/3, 2/5 and 3/8, which puts 3/8 at index 4.
    EXPECT_EQ(doc["continued_fraction"][1], 2);
    EXPECT_EQ(doc["convergents"][4], nlohmann::json({3, 8}));
    EXPECT_EQ(doc["convergents"].size(), doc["continued_fraction"].size());
    EXPECT_EQ(doc["lattice"]["principal_pair"], nlohmann::json({5, 8}));
    // About 0.007765. EXPECT_DOUBLE_EQ tolerates only four units in the last place, so the divisor
    // has to keep exactly these digits; even a change in the last one would fail.
    EXPECT_DOUBLE_EQ(doc["lattice"]["rise"].get<double>(), std::log1p(0.05) / 6.28318530678);
    const auto& annuli = doc["annuli"];
    // Five annuli come back when --annuli is not given. The assertion is fatal because index 4 is
    // read next.
    ASSERT_EQ(annuli.size(), 5u);
    EXPECT_EQ(annuli[4]["pair"], nlohmann::json({5, 8}));
    for (const char* key : {"from_distance", "to_distance", "points", "pair", "share", "rise"})
        EXPECT_TRUE(annuli[0].contains(key)) << key;
    EXPECT_GT(doc["packing"].get<double>(), 0.3);
    EXPECT_LT(doc["packing"].get<double>(), 1.0);
    EXPECT_EQ(doc["stop_distance"], 313);
}

TEST(AnalyzeCli, ArithmeticPatternsHaveNoLatticeButARisePerAnnulus)
{
    const CliOutcome r = RunCli("analyze --angle 0.381966 --radius 0.5 --arithmetic --annuli 8");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_FALSE(doc.contains("lattice"));
    ASSERT_EQ(doc["annuli"].size(), 8u);
    // Without a lattice there is no single rise for the whole pattern, so even the last of the
    // eight annuli has to carry a number of its own and not null.
    EXPECT_TRUE(doc["annuli"][7]["rise"].is_number());
    EXPECT_GE(doc["transitions"].size(), 2u);
}

// A computed pattern and the same points measured name an annulus' count
// alike, so one reader serves both; every point falls in one annulus.
TEST(AnalyzeCli, AnnuliCountTheirPointsUnderOneKeyInBothAnalyses)
{
    CTempDir dir;
    const std::string pattern = "--angle 0.381966 --radius 0.02 --count 600";
    const CliOutcome loci = RunCli("loci " + pattern);
    ASSERT_EQ(loci.status, 0) << loci.err;
    const std::string csv = (dir / "points.csv").string();
    {
        // The inner block closes the stream, which flushes the points to disk before the second
        // case reads the file.
        std::ofstream out(csv);
        // Seventeen significant digits bring a double back unchanged, so the measured points are
        // the computed ones and none can slip across an annulus edge through rounding.
        out.precision(17);
        out << "x,y\n";
        const auto doc = nlohmann::json::parse(loci.out);
        for (const auto& locus : doc["loci"])
            out << locus["x"].get<double>() << ',' << locus["y"].get<double>() << '\n';
    }
    const struct
    {
        std::string args;
        int annuli;
    } cases[] = {
        {"analyze " + pattern + " --annuli 4", 4},
        {"analyze --points '" + csv + "' --centre 0,0 --annuli 3", 3},
    };
    for (const auto& c : cases) {
        const CliOutcome r = RunCli(c.args);
        ASSERT_EQ(r.status, 0) << c.args << "\n" << r.err;
        // This has to be a copy: the parsed document is a temporary, and a reference into it would
        // dangle after this statement. A missing key yields null, whose size is 0, so the next
        // assertion catches it.
        const auto annuli = nlohmann::json::parse(r.out)["annuli"];
        ASSERT_EQ(annuli.size(), static_cast<std::size_t>(c.annuli)) << c.args;
        int total = 0;
        for (const auto& ring : annuli) {
            EXPECT_FALSE(ring.contains("loci")) << c.args;
            total += ring["points"].get<int>();
        }
        // The sum must equal the --count of 600: a point left out lowers it and a point counted in
        // two annuli raises it.
        EXPECT_EQ(total, 600) << c.args;
    }
}

TEST(AnalyzeCli, TextIsAReadableSummary)
{
    const CliOutcome r = RunCli("analyze " + GOLDEN + " --format text");
    ASSERT_EQ(r.status, 0) << r.err;
    // The bracket is left open on purpose, so further terms may follow without breaking the test.
    EXPECT_NE(r.out.find("continued fraction [0; 2, 1, 1, 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("convergents 0/1 1/2 1/3 2/5 3/8"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("principal pair 5 and 8"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("5 and 8 from "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("px outward"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("packing "), std::string::npos) << r.out;
}

TEST(AnalyzeCli, BadOptionsAreRefusedWithOneLine)
{
    struct Case
    {
        std::string args;
        std::string mentions;
    };
    // Values sit just past the limits where possible, such as 0 and 101 for 1 to 100. 1.7e308
    // still fits a double, so it is the range check that must refuse it, while 1e400 overflows on
    // conversion. The radius 1000000.5 is refused together with --arithmetic, and the message has
    // to say so.
    const Case cases[] = {
        {"analyze " + GOLDEN + " --annuli 0", "--annuli: '0' is out of range (accepted: 1 to 100)"},
        {"analyze " + GOLDEN + " --annuli 101", "--annuli: '101' is out of range"},
        {"analyze " + GOLDEN + " --annuli ten", "--annuli: 'ten' is not a whole number"},
        {"analyze " + GOLDEN + " --format csv", "--format"},
        {"analyze --angle 0.3", "--radius"},
        {"analyze --angle nan --radius 0.1", "--angle: 'nan' is not a number"},
        {"analyze --angle 1.7e308 --radius 0.1", "--angle: '1.7e308' is out of range (accepted: -1000000 to 1000000)"},
        {"analyze --angle -1000000.5 --radius 0.1", "--angle: '-1000000.5' is out of range"},
        {"analyze --angle 0.3 --radius 1e400", "--radius: '1e400' is out of range"},
        {"analyze --angle 0.3 --radius 1000000.5 --arithmetic",
         "--radius: '1000000.5' is out of range with --arithmetic"},
    };
    for (const Case& c : cases) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
        // Exactly one newline means the message is a single finished line, with no usage text
        // after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
}

// Counts exact matches only, so pixels blended by antialiasing are left out. The masks drop alpha,
// and the area must lie inside the image.
int CountColour(const QImage& image, QRgb colour, const QRect& area)
{
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= and
    // not <.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

TEST(RenderCli, ParastichiesAreDrawnInTwoColoursInsideThePatternArea)
{
    const CTempDir dir;
    const std::string plain = (dir / "plain.png").string();
    const std::string lines = (dir / "lines.png").string();
    ASSERT_EQ(RunCli("render " + GOLDEN + " -o " + plain).status, 0);
    const CliOutcome r = RunCli("render " + GOLDEN + " --parastichies -o " + lines);
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage a(QString::fromStdString(plain));
    const QImage b(QString::fromStdString(lines));
    ASSERT_FALSE(a.isNull());
    // An image that fails to load has size 0 by 0, so this also catches an unreadable second
    // picture.
    ASSERT_EQ(a.size(), b.size());
    // Pattern area of the default 627 x 479 view: below the 135-pixel slider
    // strip, above the 150-pixel graph strip.
    const QRect pattern(0, 135, 627, 479 - 135 - 150);
    // The area is 479 - 135 - 150 = 194 rows high, rows 135 to 328, and the lower strip starts at
    // row 329.
    EXPECT_GT(CountColour(b, qRgb(230, 159, 0), pattern), 200);
    EXPECT_GT(CountColour(b, qRgb(86, 180, 233), pattern), 200);
    // The plain picture is the control: with none of this colour there, the pixels counted above
    // must come from --parastichies.
    EXPECT_EQ(CountColour(a, qRgb(230, 159, 0), pattern), 0);
    // The strips are untouched.
    for (const QRect strip : {QRect(0, 0, 627, 135), QRect(0, 479 - 150, 627, 150)})
        EXPECT_EQ(a.copy(strip), b.copy(strip));
}

// The same map whatever the threads, and however its numbers are spelled.
TEST(PhaseMapCli, CsvHasOneRowPerPointWhateverTheThreads)
{
    const CTempDir dir;
    const CliOutcome one = RunCli(
        "phase-map --angle-range 0.36:0.4 --radius-range 0.02:0.2 --angle-increments 3 "
        "--radius-increments 4 --size 400x400 --jobs 1 -o " +
        (dir / "one.csv").string());
    ASSERT_EQ(one.status, 0) << one.err;
    // The same values with stray blanks, plus signs and an exponent: +2e-1 is 0.2. Only this run
    // passes --annuli, so equal files also require that leaving it out gives the same result as 5.
    const CliOutcome two = RunCli(
        "phase-map --angle-range ' +0.36 : 0.4' --radius-range '0.02:+2e-1 ' "
        "--angle-increments ' +3' --radius-increments '4 ' --size ' 400x+400' "
        "--jobs +2 --annuli ' 5' -o " +
        (dir / "two.csv").string());
    ASSERT_EQ(two.status, 0) << two.err;
    const std::string csv = ReadBytes(dir / "one.csv");
    EXPECT_EQ(csv, ReadBytes(dir / "two.csv"));
    // 3 angles times 4 radii make 12 rows, plus the header. The radii step by (0.2 - 0.02) / 3 =
    // 0.06, so the second one is 0.08.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 13);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(csv.rfind("angle,radius,m,n,share\n", 0), 0u);
    // Angle-major: the second row is the first angle with the second radius.
    EXPECT_NE(csv.find("\n0.36,0.08,"), std::string::npos) << csv;
    EXPECT_TRUE(one.err.empty()) << one.err; // no progress bar off a terminal
}

TEST(PhaseMapCli, PngShowsThePairsWithAKey)
{
    const CTempDir dir;
    const std::string path = (dir / "map.png").string();
    const CliOutcome r = RunCli(
        "phase-map --angle-range 0.37:0.4 --radius-range 0.01:0.2 --angle-increments 12 "
        "--radius-increments 10 --size 400x400 -o " +
        path);
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // The picture must be at least 600 wide although --size says 400x400, so that option does not
    // set the picture's width.
    EXPECT_GE(image.width(), 600);
    // The most frequent pair takes the first colour.
    EXPECT_GT(CountColour(image, qRgb(230, 159, 0), image.rect()), 100);
}

TEST(PhaseMapCli, BadInputIsRefusedAndLeavesNoFile)
{
    const CTempDir dir;
    // Three is the smallest count accepted, so the grid passes and the fault under test is what
    // gets reported. The trailing blanks separate the joined pieces.
    const std::string grid = "--angle-increments 3 --radius-increments 3 ";
    const std::string ranges = "--angle-range 0.3:0.4 --radius-range 0.02:0.2 ";
    const std::string csv = "-o " + (dir / "m.csv").string();
    // This subdirectory is never created, so opening a file in it fails. The extension is added
    // per case to cover both CSV and PNG output.
    const std::string missing = (dir / "missing" / "m").string();
    struct Case
    {
        std::string args;
        // 2 when the options are refused, 1 when they are accepted but the output cannot be
        // opened.
        int status;
        std::string mentions;
    };
    // The sweep from 0.5 to 0.50000000000001 in 1000 increments would need steps near 1e-17, finer
    // than the 1.1e-16 spacing of doubles there, so neighbouring angles would coincide. 1e-400 is
    // too small for a double and must be refused, not read as 0.
    const Case cases[] = {
        {"phase-map " + ranges + grid, 2, "--output is required"},
        {"phase-map " + ranges + grid + "-o " + (dir / "map.txt").string(), 2, "has an unknown extension"},
        {"phase-map " + ranges + grid + "-o ''", 2, "--output: the file name is empty"},
        {"phase-map --radius-range 0.02:0.2 " + grid + csv, 2, "--angle-range is required"},
        {"phase-map --angle-range 0.4:0.3 --radius-range 0.02:0.2 " + grid + csv, 2,
         "the low end must be less than the high end"},
        {"phase-map --angle-range 0.3:1.5 --radius-range 0.02:0.2 " + grid + csv, 2,
         "the high end must be between 0.001 and 1"},
        {"phase-map --angle-range 0.3:0.4 --radius-range 101:200 " + grid + csv, 2,
         "the low end must be between 0 and 100"},
        {"phase-map --angle-range 0:1e-400 --radius-range 0.02:0.2 " + grid + csv, 2, "'1e-400' is out of range"},
        {"phase-map --angle-range 0:inf --radius-range 0.02:0.2 " + grid + csv, 2, "'inf' is not a number"},
        {"phase-map --angle-range 0.5:0.50000000000001 --radius-range 0.02:0.2 --angle-increments 1000 "
         "--radius-increments 3 " +
             csv,
         2, "is too narrow to be swept in 1000 increments"},
        {"phase-map " + ranges + "--angle-increments 2 --radius-increments 3 " + csv, 2,
         "--angle-increments: '2' is out of range (accepted: 3 to 1000)"},
        {"phase-map " + ranges + "--angle-increments 3 --radius-increments 3.0 " + csv, 2,
         "--radius-increments: '3.0' is not a whole number"},
        {"phase-map " + ranges + grid + "--annuli 101 " + csv, 2, "--annuli: '101' is out of range"},
        {"phase-map " + ranges + grid + "--jobs 1025 " + csv, 2,
         "--jobs: '1025' is out of range (accepted: 1 to 1024)"},
        {"phase-map " + ranges + grid + "--size 100001x5 " + csv, 2, "--size"},
        {"phase-map " + ranges + grid + "-o " + missing + ".csv", 1,
         "Could not open \"" + missing + ".csv\" for writing: No such file or directory"},
        {"phase-map " + ranges + grid + "-o " + missing + ".png", 1,
         "Could not open \"" + missing + ".png\" for writing: No such file or directory"},
    };
    for (const Case& c : cases) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
    // Checked after all the cases, so a refused run that had already created its output file would
    // show up here.
    EXPECT_TRUE(dir.Empty());
}

} // namespace
