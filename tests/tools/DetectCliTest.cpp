// Runs `whorlan-cli detect` and `analyze --photo` on photographs the test
// paints itself: dark discs on a light ground set at the golden angle, whose
// centres are known.

#include "CliProcess.h"
#include "ExportFixtures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the CSV that `detect` prints. The fields stand in column order because ReadSeedCsv
// fills them by position, so a reordering here would swap values without a compile error.
// TrueSeeds sets only x and y and leaves the rest at the defaults.
struct Seed
{
    double x = 0.0;
    double y = 0.0;
    double size = 0.0;
    double score = 0.0;
    bool inferred = false;
};

// The defaults keep the whole head inside the image: the centre is at x = 0.45 * 240 = 108 and y =
// 0.45 * 210 = 94.5, and the outermost seed lies 5 * sqrt(300) = 86.6 away, less than the 94.5 to
// the lower edge. A larger step or more seeds needs larger sides.
struct Painting
{
    int width = 240;
    int height = 210;
    int seeds = 300;
    double step = 5.0; // the k-th seed at step * sqrt(k) from the centre
    // The centre, from the left and from the top, as fractions of the sides:
    // off the middle, so that a photograph read upside down shows.
    double centreX = 0.45;
    double centreFromTop = 0.55;
    bool lightSeeds = false;
    int faintEvery = 0; // every so many seeds painted with a fifth of the contrast; 0 for none
};

// The true centres in the finder's axes: y up from the lower edge, the
// centre of the top left pixel at (0.5, height - 0.5).
std::vector<Seed> TrueSeeds(const Painting& p)
{
    // The golden angle as a fraction of a turn, about 0.382 or 137.5 degrees.
    const double golden = (3.0 - std::sqrt(5.0)) / 2.0;
    std::vector<Seed> seeds;
    // Counting from 1 leaves the centre itself without a seed. Seed k ends up at index k - 1, at
    // distance step * sqrt(k), which gives each seed the same share of the area.
    for (int k = 1; k <= p.seeds; ++k) {
        const double r = p.step * std::sqrt(double(k));
        const double a = 2.0 * std::numbers::pi * golden * k;
        seeds.push_back({p.centreX * p.width + r * std::cos(a), (1.0 - p.centreFromTop) * p.height + r * std::sin(a)});
    }
    return seeds;
}

// Discs of 0.9 step across, their edges smoothed over a pixel.
QImage Paint(const Painting& p)
{
    // One byte per pixel, so that scanLine(j)[i] below is pixel i of row j.
    QImage image(p.width, p.height, QImage::Format_Grayscale8);
    // With a depth of 160 the grays run from 220 down to 60, or from 40 up to 200. Both stay
    // within a byte, so the cast to uchar cannot wrap.
    const int ground = p.lightSeeds ? 40 : 220;
    image.fill(QColor(ground, ground, ground));
    const double radius = 0.45 * p.step;
    const std::vector<Seed> seeds = TrueSeeds(p);
    for (std::size_t k = 0; k < seeds.size(); ++k) {
        // A faint seed differs from the ground by 0.375 * 160 = 60 levels, a full one by 160. With
        // faintEvery 17 the faint ones are the indices 5, 22, 39 and so on, 18 of 300. A
        // faintEvery from 1 to 5 would give none, as the remainder never reaches 5.
        const double depth = (p.faintEvery > 0 && k % p.faintEvery == 5 ? 0.375 : 1.0) * 160.0;
        const double cx = seeds[k].x;
        // Image rows count down from the top while the seeds have y up, so the centre is turned
        // over here: y = 94.5 in 210 rows becomes 115.5.
        const double cy = p.height - seeds[k].y;
        // The box reaches about two pixels past the radius, while the smoothed edge ends half a
        // pixel past it, so no partly covered pixel is missed.
        for (int j = int(cy - radius) - 2; j <= int(cy + radius) + 2; ++j)
            for (int i = int(cx - radius) - 2; i <= int(cx + radius) + 2; ++i) {
                // Discs may stick out over the border; the part outside is dropped, as writing it
                // would leave the image's memory.
                if (i < 0 || j < 0 || i >= p.width || j >= p.height)
                    continue;
                // The share of the pixel that the disc covers, taken from the distance of the
                // pixel's middle. For a radius of 2.25 it is 1 up to 1.75, 0.5 at 2.25 and 0 from
                // 2.75 on.
                const double cover = std::clamp(radius + 0.5 - std::hypot(i + 0.5 - cx, j + 0.5 - cy), 0.0, 1.0);
                const int value = int(std::lround(ground + (p.lightSeeds ? depth : -depth) * cover));
                uchar& stored = image.scanLine(j)[i];
                // Where the boxes of two seeds overlap, the stronger mark stays. Plain assignment
                // would let the uncovered corner of a later box paint ground over an earlier disc.
                stored = static_cast<uchar>(p.lightSeeds ? std::max(value, int(stored)) : std::min(value, int(stored)));
            }
    }
    return image;
}

// The path goes in unescaped, so it must not hold a single quote itself.
std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

// An existing file is emptied first, which lets a test put a known text back before each run.
// Binary mode keeps the image bytes as they are.
void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Encodes into memory rather than to a file, so that a test can cut the bytes short before writing
// them.
std::string Saved(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    // The conversion goes by length, so zero bytes inside the image do not end the string.
    return bytes.toStdString();
}

// PNG loses nothing, so the program sees exactly the grays that Paint set; the picture tests
// compare pixels on that ground. A name used again replaces the earlier photograph.
std::filesystem::path SavePhoto(const CTempDir& dir, const std::string& name, const QImage& image)
{
    const std::filesystem::path path = dir / name;
    Write(path, Saved(image, "PNG"));
    return path;
}

// The checksum that closes each PNG chunk. It covers the chunk's type and data but not its length,
// and callers pass the bytes accordingly.
std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        // Without the cast a char of 0x80 or more could be sign-extended and flip the upper 24
        // bits as well.
        crc ^= static_cast<unsigned char>(c);
        // Subtracting the lowest bit from 0 gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian(std::uint32_t value)
{
    // Highest byte first, as PNG stores its numbers: 20000 is 0x4E20 and gives 00 00 4E 20. The
    // list of chars keeps the zero bytes.
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A PNG file whose header promises width x height gray pixels, and that
// holds only the first bytes of them.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    // The length 5 has to be given, since a plain literal would end at its first zero byte. After
    // the type come 4 + 4 + 5 = 13 bytes, the chunk length written in front of it below.
    const std::string header = "IHDR" + BigEndian(width) + BigEndian(height) + std::string("\x08\x00\x00\x00\x00", 5);
    // The checksums are right and the chunks are in order, so the file is well formed up to its
    // pixels and the size in its header is what a reader meets first.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + header + BigEndian(Crc32(header)) + BigEndian(2) +
           "IDAT\x78\x01" + BigEndian(Crc32("IDAT\x78\x01")) + BigEndian(0) + "IEND" + BigEndian(Crc32("IEND"));
}

// The whole text has to be a number: "1.5x" fails the check but still returns 1.5, so the rest of
// the CSV is read and reported too.
double Number(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << text;
    return value;
}

// The CSV of `detect`, checked line by line for its form.
std::vector<Seed> ReadSeedCsv(const std::string& csv)
{
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "x,y,size,score,inferred");
    std::vector<Seed> seeds;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        // A comma at the end of a row opens no further field here, so "1,2,3,4," counts as four
        // and fails the check below.
        for (std::string field; std::getline(row, field, ',');)
            fields.push_back(field);
        EXPECT_EQ(fields.size(), 5u) << line;
        // EXPECT_EQ only records the failure, so a row of the wrong length must be skipped before
        // its fields are indexed. ASSERT_EQ cannot be used in a function that returns a value.
        if (fields.size() != 5)
            continue;
        EXPECT_TRUE(fields[4] == "0" || fields[4] == "1") << line;
        seeds.push_back({Number(fields[0]), Number(fields[1]), Number(fields[2]), Number(fields[3]), fields[4] == "1"});
    }
    return seeds;
}

// How far the nearest of `found` is from (x, y).
double Nearest(const std::vector<Seed>& found, double x, double y)
{
    // With nothing found the distance stays infinite, so each upper bound checked against it fails
    // instead of passing unnoticed.
    double best = INFINITY;
    for (const Seed& s : found)
        best = std::min(best, std::hypot(s.x - x, s.y - y));
    return best;
}

// For runs that must succeed in silence: a warning on standard error fails the test, so options
// that raise a doubt need RunCli itself. The options are appended unquoted and may hold several
// words.
std::vector<Seed> Detect(const std::filesystem::path& photo, const std::string& options = "")
{
    const CliOutcome r = RunCli("detect " + Quoted(photo) + " " + options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return ReadSeedCsv(r.out);
}

} // namespace

TEST(DetectCli, FindsThePaintedSeedsWithYUpFromTheLowerEdge)
{
    const CTempDir dir;
    const Painting painting;
    const std::vector<Seed> truth = TrueSeeds(painting);
    const std::filesystem::path upright = SavePhoto(dir, "upright.png", Paint(painting));
    // Mirrored top to bottom only; left and right stay, so x can be compared unchanged.
    const std::filesystem::path flipped = SavePhoto(dir, "flipped.png", Paint(painting).mirrored(false, true));

    const std::vector<Seed> found = Detect(upright);
    // Between 285 and 300 seeds. Checking the count first gives one message for a failed detection
    // instead of one for each seed.
    ASSERT_GE(found.size(), truth.size() * 95 / 100);
    ASSERT_LE(found.size(), truth.size());
    for (const Seed& t : truth)
        EXPECT_LT(Nearest(found, t.x, t.y), 0.4 * painting.step) << t.x << "," << t.y;
    // The other direction: the loop above shows that no painted seed is missed, this one that no
    // seed is reported where none was painted. The 2 pixels allowed are far less than the 8.5 or
    // so between neighbours, so a neighbour cannot stand in.
    for (const Seed& s : found) {
        EXPECT_LT(Nearest(truth, s.x, s.y), 0.4 * painting.step) << s.x << "," << s.y;
        EXPECT_GT(s.size, 0.0);
        EXPECT_GE(s.score, 0.0);
        EXPECT_LE(s.score, 1.0);
    }
    // The same photograph upside down: every seed mirrored about the
    // middle row, which only a y measured from the lower edge gives.
    const std::vector<Seed> mirrored = Detect(flipped);
    ASSERT_EQ(mirrored.size(), found.size());
    // Half a pixel is allowed here against 2 above, because two detections of the same discs are
    // compared, not a detection with the truth. A y from the upper edge would be off by about 21
    // pixels, as the centre moves from 94.5 to 115.5.
    for (const Seed& s : found)
        EXPECT_LT(Nearest(mirrored, s.x, painting.height - s.y), 0.1 * painting.step);
}

TEST(DetectCli, JsonHoldsTheCsvNumbersAndTheHead)
{
    const CTempDir dir;
    Painting dark;
    Painting light;
    light.lightSeeds = true;
    struct Case
    {
        const char* name;
        Painting painting;
        std::string options;
        std::string polarity;
    };
    // Each polarity given agrees with its painting, since Detect accepts no warning and a wrong
    // one raises a doubt.
    const Case cases[] = {
        {"dark, auto", dark, "", "dark"},
        {"light, auto", light, "", "light"},
        {"light, --light", light, "--light", "light"},
        {"dark, --dark", dark, "--dark", "dark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path photo = SavePhoto(dir, "photo.png", Paint(c.painting));
        // Both runs get the same photograph and options, so the seeds can be compared by position
        // further down.
        const std::vector<Seed> csv = Detect(photo, c.options);
        const CliOutcome r = RunCli("detect " + Quoted(photo) + " --format json " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["width"], c.painting.width);
        EXPECT_EQ(json["height"], c.painting.height);
        const nlohmann::json& head = json["head"];
        EXPECT_EQ(head["polarity"], c.polarity);
        const double spacing = head["spacing"];
        // The distance of the last painted seed, 5 * sqrt(300) = 86.6.
        const double outer = c.painting.step * std::sqrt(double(c.painting.seeds));
        // From 7 to 10 pixels for a step of 5.
        EXPECT_NEAR(spacing, 1.7 * c.painting.step, 0.3 * c.painting.step);
        EXPECT_NEAR(double(head["radius"]), outer, spacing);
        EXPECT_NEAR(double(head["centre"][0]), c.painting.centreX * c.painting.width, 0.4 * c.painting.step);
        EXPECT_NEAR(double(head["centre"][1]), (1.0 - c.painting.centreFromTop) * c.painting.height,
                    0.4 * c.painting.step);
        // An empty profile would let the loop below pass without checking a single sample.
        ASSERT_FALSE(head["spacing_profile"].empty());
        for (const nlohmann::json& sample : head["spacing_profile"]) {
            EXPECT_LE(double(sample["distance"]), outer);
            EXPECT_NEAR(double(sample["spacing"]), spacing, 0.3 * spacing);
        }
        // The sizes must agree before the loop indexes both lists with the same k.
        ASSERT_EQ(json["seeds"].size(), csv.size());
        for (std::size_t k = 0; k < csv.size(); ++k) {
            const nlohmann::json& seed = json["seeds"][k];
            // Bit for bit: both are the shortest text of the same double.
            EXPECT_EQ(double(seed["x"]), csv[k].x);
            EXPECT_EQ(double(seed["y"]), csv[k].y);
            EXPECT_EQ(double(seed["size"]), csv[k].size);
            EXPECT_EQ(double(seed["score"]), csv[k].score);
            EXPECT_EQ(bool(seed["inferred"]), csv[k].inferred);
        }
    }
}

// Seeds found that may not be right are written, with status 0, and the
// doubt is said on standard error and kept in the JSON; seeds without a
// doubt say nothing more.
TEST(DetectCli, ADoubtIsWarnedAndKeptInTheJson)
{
    const CTempDir dir;
    const std::filesystem::path photo = SavePhoto(dir, "photo.png", Paint(Painting{}));
    struct Case
    {
        const char* options;
        const char* doubt; // empty: none
    };
    // The painted seeds are dark, so only --light contradicts the photograph. Its text is just the
    // start of the doubt; the test leaves the rest open.
    for (const Case& c : {Case{"", ""}, Case{"--dark", ""},
                          Case{"--light", "the photograph shows dark seeds, not light ones as given"}}) {
        SCOPED_TRACE(c.options);
        const CliOutcome r = RunCli("detect " + Quoted(photo) + " --format json " + c.options);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json json = nlohmann::json::parse(r.out);
        if (!*c.doubt) {
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(json["doubt"].is_null());
            continue;
        }
        const std::string doubt = json["doubt"];
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(doubt.rfind(c.doubt, 0), 0u) << doubt;
        // Standard error must be this one line and nothing else, with the same words that the JSON
        // holds.
        EXPECT_EQ(r.err, "whorlan-cli: warning: '" + photo.string() + "': " + doubt + "\n");
        // `analyze --photo` has to give the identical warning, so a change of wording must reach
        // both commands.
        const CliOutcome analysed = RunCli("analyze --photo " + Quoted(photo) + " " + c.options);
        EXPECT_EQ(analysed.err, r.err);
    }
}

TEST(DetectCli, FaintSeedsAreKeptAsInferredBelowTheMinimumScore)
{
    const CTempDir dir;
    Painting painting;
    painting.faintEvery = 17;
    const std::filesystem::path photo = SavePhoto(dir, "faint.png", Paint(painting));
    // The score itself is not known in advance; what must hold at each minimum is that a seed
    // below it is marked as inferred.
    for (const double minScore : {0.3, 0.6, 0.9}) {
        SCOPED_TRACE(minScore);
        const std::vector<Seed> found = Detect(photo, "--min-score " + std::to_string(minScore));
        ASSERT_FALSE(found.empty());
        int inferred = 0;
        for (const Seed& s : found) {
            if (s.inferred)
                ++inferred;
            else
                EXPECT_GE(s.score, minScore);
        }
        // Nothing is asked at 0.3, where the faint seeds may score high enough to count as seen.
        if (minScore > 0.5) {
            EXPECT_GT(inferred, 0);
        }
    }
    // Only seeds inside the region are looked for.
    const std::vector<Seed> all = Detect(photo);
    const double cx = painting.centreX * painting.width;
    const double cy = (1.0 - painting.centreFromTop) * painting.height;
    // The region is given in the same axes as the seeds, y up. Since r = 5 * sqrt(k), a radius of
    // 50 holds the first 100 of the 300 painted seeds, well between the bounds of 30 and two
    // thirds of all.
    const std::vector<Seed> inner = Detect(photo, "--region " + std::to_string(cx) + "," + std::to_string(cy) + ",50");
    ASSERT_GT(inner.size(), 30u);
    EXPECT_LT(inner.size(), all.size() * 2 / 3);
    for (const Seed& s : inner)
        EXPECT_LE(std::hypot(s.x - cx, s.y - cy), 50.0);
}

TEST(DetectCli, BadPhotographsAndOptionsAreRefusedWithOneLineAndNoFile)
{
    const CTempDir dir;
    const std::string png = Saved(Paint(Painting{}), "PNG");
    const std::string jpeg = Saved(Paint(Painting{}), "JPEG");
    // Makes sure that a real JPEG was encoded, so that half of it still holds enough to be
    // recognised as one.
    ASSERT_GT(jpeg.size(), 1000u);
    Write(dir / "truncated.png", png.substr(0, png.size() / 2));
    Write(dir / "truncated.jpg", jpeg.substr(0, jpeg.size() / 2));
    Write(dir / "text.png", "x,y\n1,2\n");
    Write(dir / "empty.png", "");
    // A valid image of a single gray: it can be read, but there is nothing in it to find.
    QImage plain(200, 160, QImage::Format_Grayscale8);
    plain.fill(QColor(128, 128, 128));
    Write(dir / "plain.png", Saved(plain, "PNG"));
    Write(dir / "good.png", png);
    // Promises 200 million pixels in a file of 59 bytes, so the refusal, which names both sides,
    // can rest only on the header.
    Write(dir / "huge.png", PngHeaderOnly(20000, 10000));
    std::filesystem::create_directory(dir / "folder");
    struct Case
    {
        std::string args;
        std::string message; // the start of the line after "whorlan-cli: "
    };
    const std::string good = Quoted(dir / "good.png");
    // Two spacings are refused differently: 1 is outside the option's range and the message names
    // the option, while 1000 is turned down with the photograph's name. The last case gives no
    // photograph at all.
    const Case cases[] = {
        {Quoted(dir / "none.png"), "'" + (dir / "none.png").string() + "' cannot be read"},
        {Quoted(dir / "folder"), "'" + (dir / "folder").string() + "' is a folder"},
        {Quoted(dir / "text.png"), "'" + (dir / "text.png").string() + "' is not a PNG, JPEG or TIFF image"},
        {Quoted(dir / "empty.png"), "'" + (dir / "empty.png").string() + "' is an empty file"},
        {Quoted(dir / "truncated.png"), "'" + (dir / "truncated.png").string() + "' is a truncated PNG"},
        {Quoted(dir / "truncated.jpg"), "'" + (dir / "truncated.jpg").string() + "' is a truncated JPEG"},
        {Quoted(dir / "plain.png"), "'" + (dir / "plain.png").string() + "': no plant head found"},
        {Quoted(dir / "huge.png"), "'" + (dir / "huge.png").string() + "' has too many pixels: 20000 x 10000"},
        {good + " --dark --light", "--dark excludes --light"},
        {good + " --spacing 1", "--spacing: '1' is out of range"},
        {good + " --spacing 1000", "'" + (dir / "good.png").string() + "': the seed spacing must be"},
        {good + " --spacing five", "--spacing: 'five' is not a number"},
        {good + " --min-score 1.5", "--min-score: '1.5' is out of range (accepted: 0 to 1)"},
        {good + " --min-score -0.1", "--min-score: '-0.1' is out of range (accepted: 0 to 1)"},
        {good + " --region 1,2", "--region: expected X,Y,R"},
        {good + " --region 1,2,0", "--region: '1,2,0': the radius R must be above 0"},
        {good + " --region 1,nan,3", "--region: 'nan' is not a number"},
        {good + " --centre 1", "--centre: expected X,Y"},
        {good + " --format xml", "--format: xml not in {csv,json}"},
        {good + " --picture seeds.gif", "--picture: 'seeds.gif' has an unknown extension"},
        {"", "PHOTO is required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A new folder for each case, so that the check for emptiness at the end shows that this
        // very run left neither out.csv nor a partial file.
        const CTempDir work;
        const CliOutcome r = RunCli("detect " + c.args + " -o out.csv", work.Path());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("whorlan-cli: " + c.message, 0), 0u) << r.err;
        // One newline in all: the message is a single finished line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(work.Empty());
    }
}

TEST(DetectCli, OutputFileIsReplacedOnlyByAWholeOne)
{
    const CTempDir dir;
    const std::filesystem::path photo = SavePhoto(dir, "photo.png", Paint(Painting{}));
    // Text under an image's name, so that the second run of each round is refused.
    Write(dir / "plain.png", "not a photograph");
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        const std::string options = std::string(" --format ") + format;
        // The printed output is the yardstick: the file written with -o must hold the same bytes.
        const CliOutcome printed = RunCli("detect " + Quoted(photo) + options);
        ASSERT_EQ(printed.status, 0);
        // The old text shows that an existing file really is replaced, not just that a missing one
        // is created.
        Write(dir / "seeds.out", "earlier");
        const CliOutcome written = RunCli("detect " + Quoted(photo) + options + " -o " + Quoted(dir / "seeds.out"));
        EXPECT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(ReadBytes(dir / "seeds.out"), printed.out);

        Write(dir / "seeds.out", "earlier");
        const CliOutcome refused =
            RunCli("detect " + Quoted(dir / "plain.png") + options + " -o " + Quoted(dir / "seeds.out"));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(ReadBytes(dir / "seeds.out"), "earlier");
        // The exact list of names also shows that no temporary file stays behind, after a success
        // or after a refusal.
        EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"photo.png", "plain.png", "seeds.out"}));
    }
    // On Linux each write to this device fails as if the disk were full. A failed write ends with
    // status 1, refused input with 2.
    const CliOutcome full = RunCli("detect " + Quoted(photo) + " -o /dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err.rfind("whorlan-cli: Could not write \"/dev/full\": No space left on device", 0), 0u) << full.err;
}

TEST(DetectCli, ThePictureMarksTheSeedsOverThePhotograph)
{
    const CTempDir dir;
    Painting painting;
    painting.faintEvery = 17;
    const QImage painted = Paint(painting);
    const std::filesystem::path photo = SavePhoto(dir, "photo.png", painted);
    // The faint seeds and the raised minimum score together provide inferred seeds, without which
    // the ring check would have nothing to test.
    const CliOutcome r = RunCli("detect " + Quoted(photo) + " --min-score 0.6 --picture " + Quoted(dir / "seeds.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Seed> found = ReadSeedCsv(r.out);
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((dir / "seeds.png").string()), "PNG"));
    // Equal sizes mean that one pixel of the picture is one pixel of the photograph, which the
    // coordinates below rely on.
    ASSERT_EQ(picture.size(), painted.size());

    // Seen seeds are filled orange; an inferred one is a sky-blue ring
    // whose middle still shows the photograph.
    const auto pixel = [&](double x, double y) {
        // Turns y up into a row from the top: y = 94.5 in a height of 210 gives 115.5, hence row
        // 115.
        return picture.pixelColor(int(std::floor(x)), int(std::floor(painting.height - y)));
    };
    const auto orange = [](const QColor& c) {
        // Ranges rather than one colour, so that small differences in drawing do not fail the
        // test.
        return c.red() > 200 && c.green() > 120 && c.green() < 190 && c.blue() < 60;
    };
    const auto blue = [](const QColor& c) { return c.blue() > 200 && c.red() < 120; };
    int seen = 0;
    int inferred = 0;
    for (const Seed& s : found) {
        const QColor middle = pixel(s.x, s.y);
        if (!s.inferred) {
            EXPECT_TRUE(orange(middle)) << s.x << "," << s.y << ": " << middle.name().toStdString();
            ++seen;
            continue;
        }
        ++inferred;
        EXPECT_FALSE(orange(middle));
        EXPECT_FALSE(blue(middle));
        // The ring's radius is not fixed here, so 16 directions, 22.5 degrees apart, are searched
        // from 1 pixel out to the seed's size in steps of half a pixel, and one blue pixel is
        // enough. A size below 1 would leave nothing to search and fail. The inner r hides the
        // outcome of the same name.
        bool ring = false;
        for (int a = 0; a < 16 && !ring; ++a)
            for (double r = 1.0; r <= s.size && !ring; r += 0.5)
                ring = blue(
                    pixel(s.x + r * std::cos(a * std::numbers::pi / 8), s.y + r * std::sin(a * std::numbers::pi / 8)));
        EXPECT_TRUE(ring) << s.x << "," << s.y;
    }
    EXPECT_GT(seen, 100);
    EXPECT_GT(inferred, 0);
    // Far from the head the photograph is as it was.
    EXPECT_EQ(picture.pixelColor(2, 2), painted.pixelColor(2, 2));

    // The drawings print the same seeds as detect without a picture.
    const CliOutcome plain = RunCli("detect " + Quoted(photo));
    // These runs leave the minimum score at its default, so they are compared with `plain` and not
    // with the first run. Of the drawing itself only the size is checked.
    for (const char* extension : {"svg", "pdf"}) {
        const std::filesystem::path drawing = dir / (std::string("seeds.") + extension);
        const CliOutcome other = RunCli("detect " + Quoted(photo) + " --picture " + Quoted(drawing));
        EXPECT_EQ(other.status, 0) << other.err;
        EXPECT_EQ(other.out, plain.out);
        EXPECT_GT(std::filesystem::file_size(drawing), 1000u);
    }
}

TEST(DetectCli, AnalyzePhotoIsAnalyzePointsOnTheDetectedCentres)
{
    const CTempDir dir;
    const std::filesystem::path photo = SavePhoto(dir, "photo.png", Paint(Painting{}));
    struct Case
    {
        std::string detect; // options of both commands
        std::string analyze; // options of the analysis
    };
    // The centre in the last case is the painted one, 0.45 * 240 and 0.45 * 210.
    const Case cases[] = {
        {"", ""},
        {"", "--format text --annuli 3"},
        {"--spacing 8.5 --dark --min-score 0.5", "--annuli 4"},
        {"--centre 108,94.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detect + " | " + c.analyze);
        const CliOutcome detected =
            RunCli("detect " + Quoted(photo) + " " + c.detect + " -o " + Quoted(dir / "seeds.csv"));
        ASSERT_EQ(detected.status, 0) << detected.err;
        // The CSV has no column for the centre, so a given one must be passed to the analysis of
        // the points as well; the other options matter only for finding seeds. It is recognised
        // only as the first option of the case.
        const std::string centre = c.detect.rfind("--centre", 0) == 0 ? c.detect : "";
        const CliOutcome points =
            RunCli("analyze --points " + Quoted(dir / "seeds.csv") + " " + centre + " " + c.analyze);
        const CliOutcome photoed = RunCli("analyze --photo " + Quoted(photo) + " " + c.detect + " " + c.analyze);
        ASSERT_EQ(points.status, 0) << points.err;
        ASSERT_EQ(photoed.status, 0) << photoed.err;
        // The outputs must match byte for byte, so the detour through the CSV may not change any
        // number that the analysis prints.
        EXPECT_EQ(photoed.out, points.out);
    }

    const CliOutcome pictured =
        RunCli("analyze --photo " + Quoted(photo) + " --picture " + Quoted(dir / "spirals.png"));
    ASSERT_EQ(pictured.status, 0) << pictured.err;
    // Drawing a picture must not change what is printed.
    EXPECT_EQ(pictured.out, RunCli("analyze --photo " + Quoted(photo)).out);
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((dir / "spirals.png").string()), "PNG"));
    // The photograph's ground shows under the plot, where the points'
    // picture alone is white.
    const QColor corner = picture.pixelColor(4, 4);
    // 220 is the ground that Paint uses for dark seeds. Exact equality means that the photograph
    // is neither tinted nor faded at this corner.
    EXPECT_EQ(corner, QColor(220, 220, 220)) << corner.name().toStdString();

    struct Refusal
    {
        std::string args;
        std::string message;
    };
    // Both photo.png and the seeds.csv from the last round above exist, so the first five refusals
    // come from the combination of options and not from a missing file.
    const Refusal refusals[] = {
        {"--photo " + Quoted(photo) + " --points " + Quoted(dir / "seeds.csv"), "--points excludes --photo"},
        {"--photo " + Quoted(photo) + " --angle 0.3", "--angle excludes --photo"},
        {"--angle 0.3 --radius 1 --spacing 6", "--spacing requires --photo"},
        {"--points " + Quoted(dir / "seeds.csv") + " --dark", "--dark requires --photo"},
        {"--angle 0.3 --radius 1 --centre 1,2", "--centre requires --points or --photo"},
        {"--photo " + Quoted(dir / "none.png"), "'" + (dir / "none.png").string() + "' cannot be read"},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.args);
        const CliOutcome r = RunCli("analyze " + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("whorlan-cli: " + c.message, 0), 0u) << r.err;
    }
}
