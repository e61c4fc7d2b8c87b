#include "photo/SeedFinder.h"
#include "photo/PhotoFile.h"

#include "SeedAccuracy.h"
#include "SyntheticHead.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

namespace {

constexpr double LUCAS = 1.0 / (3.0 + 0.6180339887498949);

struct PhotoCase
{
    const char* name;
    std::function<void(HeadPainting&)> change;
};

// Moderate photographs, each with the faults of a real one (light from one
// side, vignetting, blur, noise, JPEG at quality 70, petals and leaves, young
// seeds of low contrast at the centre, elongated seeds) and one or two more.
const std::vector<PhotoCase>& PhotoCases()
{
    static const std::vector<PhotoCase> cases{
        {"golden with a wedge of lost seeds",
         [](HeadPainting& p) {
             p.wedgeFrom = 0.1;
             p.wedgeTo = 0.16;
         }},
        {"lucas",
         [](HeadPainting& p) {
             p.divergence = LUCAS;
             p.seeds = 900;
             p.spacing = 16.0;
             p.randomSeed = 2;
         }},
        {"small seeds",
         [](HeadPainting& p) {
             p.seeds = 2000;
             p.spacing = 12.0;
             p.width = 720;
             p.height = 700;
             p.randomSeed = 3;
         }},
        {"large seeds, blurred",
         [](HeadPainting& p) {
             p.seeds = 500;
             p.spacing = 60.0;
             p.width = 1700;
             p.height = 1600;
             p.blur = 1.5;
             p.randomSeed = 4;
         }},
        {"tilted, noisy",
         [](HeadPainting& p) {
             p.squash = 0.88;
             p.blur = 1.5;
             p.noise = 0.04;
             p.randomSeed = 5;
         }},
        {"light florets off centre",
         [](HeadPainting& p) {
             p.lightSeeds = true;
             p.headX = 0.45;
             p.randomSeed = 6;
         }},
    };
    return cases;
}

struct Found
{
    PaintedHead head;
    Photo photo;
    SeedFinding finding;
};

Found FindIn(const HeadPainting& painting, const SeedFinderOptions& options = {})
{
    Found found;
    found.head = PaintHead(painting);
    PhotoRead read = DecodePhoto(found.head.file, "painted");
    EXPECT_TRUE(read.Ok()) << read.error;
    found.photo = std::move(read.photo);
    found.finding = FindSeeds(found.photo, options);
    return found;
}

TEST(SeedFinder, FindsTheSeedsOfPaintedHeads)
{
    for (const PhotoCase& c : PhotoCases()) {
        SCOPED_TRACE(c.name);
        HeadPainting painting;
        c.change(painting);
        const Found f = FindIn(painting);
        ASSERT_TRUE(f.finding.Ok()) << f.finding.problem;
        const std::vector<PlanePoint> points = FoundCentres(f.finding);
        const SeedAccuracy accuracy = MeasureAccuracy(points, f.head);
        EXPECT_GE(accuracy.precision, 0.97) << accuracy.found << " found, " << accuracy.matched << " right";
        EXPECT_GE(accuracy.recall, 0.97) << accuracy.truth << " seeds, " << accuracy.matched << " found";
        EXPECT_LE(accuracy.rmsError, 0.15);
        const std::optional<double> pairs = PairAgreement(points, f.head, 5);
        if (pairs) {
            EXPECT_GE(*pairs, 0.8);
        }
        EXPECT_EQ(f.finding.head.polarity, painting.lightSeeds ? SeedPolarity::Light : SeedPolarity::Dark);
        EXPECT_EQ(f.finding.doubt, "");
        // The head as its seeds show it.
        EXPECT_LT(std::hypot(f.finding.head.centre.x - f.head.centre.x, f.finding.head.centre.y - f.head.centre.y),
                  painting.spacing);
        EXPECT_NEAR(f.finding.head.radius, f.head.radius, 1.5 * painting.spacing);
        // The spacing: the median distance to the nearest neighbour, as the
        // truth has it, growing outward as the painter made it.
        const DelaunayGraph graph = TriangulatePoints(f.head.seeds);
        std::vector<double> nearest;
        for (std::size_t i = 0; i < f.head.seeds.size(); ++i) {
            double d = INFINITY;
            for (int e = graph.first[i]; e < graph.first[i + 1]; ++e) {
                const PlanePoint& q = f.head.seeds[graph.neighbours[e]];
                d = std::min(d, std::hypot(q.x - f.head.seeds[i].x, q.y - f.head.seeds[i].y));
            }
            nearest.push_back(d);
        }
        std::sort(nearest.begin(), nearest.end());
        EXPECT_NEAR(f.finding.head.spacing, nearest[nearest.size() / 2], 0.05 * nearest[nearest.size() / 2]);
        ASSERT_GE(f.finding.head.spacingProfile.size(), 2u);
        EXPECT_GT(f.finding.head.spacingProfile.back().spacing, 1.1 * f.finding.head.spacingProfile.front().spacing);
        // Scores in range; sizes of the seeds painted, whose dark cores
        // are about three quarters of the spacing across.
        std::vector<double> sizes;
        for (const FoundSeed& s : f.finding.seeds) {
            ASSERT_GE(s.score, 0.0);
            ASSERT_LE(s.score, 1.0);
            sizes.push_back(s.size);
        }
        std::sort(sizes.begin(), sizes.end());
        EXPECT_GT(sizes[sizes.size() / 2], 0.55 * f.finding.head.spacing);
        EXPECT_LT(sizes[sizes.size() / 2], 0.95 * f.finding.head.spacing);
    }
}

// The lost seeds' wedge is bare ground: nothing is found, let alone
// inferred, inside it.
TEST(SeedFinder, InventsNoSeedsWhereTheyAreLost)
{
    HeadPainting painting;
    painting.wedgeFrom = 0.1;
    painting.wedgeTo = 0.2;
    painting.randomSeed = 11;
    const Found f = FindIn(painting);
    ASSERT_TRUE(f.finding.Ok()) << f.finding.problem;
    const double outer = f.head.radius;
    int inside = 0;
    for (const FoundSeed& s : f.finding.seeds) {
        // In the painter's frame: y down, about the centre, unsquashed.
        const double x = s.x - f.head.centre.x, y = -(s.y - f.head.centre.y);
        const double turn = std::atan2(y, x) / (2.0 * std::acos(-1.0));
        const double t = turn - std::floor(turn - 0.1);
        const double r = std::hypot(x, y);
        // Away from the wedge's edges by a spacing.
        const double margin = painting.spacing / (2.0 * std::acos(-1.0) * std::max(r, 1.0));
        inside += t > 0.1 + margin && t < 0.2 - margin && r > 0.3 * outer + painting.spacing &&
                  r < 0.8 * outer - 2.0 * painting.spacing;
    }
    EXPECT_EQ(inside, 0);
}

// Seeds a quarter as plain as their neighbours fall below the score kept
// on its own, but the lattice around them predicts them: they are kept,
// marked inferred, with their low score; and nothing else is inferred.
TEST(SeedFinder, InfersFaintSeedsTheLatticePredicts)
{
    HeadPainting painting;
    painting.faintShare = 0.06;
    painting.randomSeed = 15;
    const Found f = FindIn(painting);
    ASSERT_TRUE(f.finding.Ok()) << f.finding.problem;
    const SeedAccuracy accuracy = MeasureAccuracy(FoundCentres(f.finding), f.head);
    EXPECT_GE(accuracy.precision, 0.97);
    EXPECT_GE(accuracy.recall, 0.97);
    int faint = 0, faintFound = 0, inferred = 0, inferredRight = 0;
    for (std::size_t t = 0; t < f.head.seeds.size(); ++t)
        faint += f.head.faint[t];
    for (const FoundSeed& s : f.finding.seeds) {
        inferred += s.inferred;
        if (s.inferred) {
            EXPECT_LT(s.score, SeedFinderOptions().minScore);
        }
        for (std::size_t t = 0; t < f.head.seeds.size(); ++t)
            if (std::hypot(s.x - f.head.seeds[t].x, s.y - f.head.seeds[t].y) < MATCH_SPACINGS * f.head.spacing[t]) {
                faintFound += f.head.faint[t] != 0;
                inferredRight += s.inferred;
                break;
            }
    }
    EXPECT_GE(faintFound, 0.6 * faint) << faint << " faint seeds";
    EXPECT_GE(inferred, faintFound * 9 / 10);
    EXPECT_EQ(inferredRight, inferred);
}

// The same photograph gives the same seeds, bit for bit, whatever number of
// threads OpenCV was set to, and the setting is left as it was.
TEST(SeedFinder, SameBitsWhateverTheThreads)
{
    HeadPainting painting;
    painting.seeds = 600;
    const PaintedHead head = PaintHead(painting);
    const PhotoRead read = DecodePhoto(head.file, "painted");
    ASSERT_TRUE(read.Ok());
    const int before = cv::getNumThreads();
    std::vector<SeedFinding> runs;
    for (int threads : {1, 4, 2}) {
        cv::setNumThreads(threads);
        const int set = cv::getNumThreads();
        runs.push_back(FindSeeds(read.photo, {}));
        EXPECT_EQ(cv::getNumThreads(), set);
    }
    cv::setNumThreads(before);
    const auto bits = [](double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (const SeedFinding& run : runs) {
        ASSERT_EQ(run.seeds.size(), runs[0].seeds.size());
        for (std::size_t i = 0; i < run.seeds.size(); ++i) {
            const FoundSeed &a = run.seeds[i], &b = runs[0].seeds[i];
            ASSERT_TRUE(bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.size) == bits(b.size) &&
                        bits(a.score) == bits(b.score) && a.inferred == b.inferred)
                << "seed " << i;
        }
        EXPECT_EQ(bits(run.head.radius), bits(runs[0].head.radius));
        EXPECT_EQ(bits(run.head.centre.x), bits(runs[0].head.centre.x));
    }
}

// The caller is asked between the steps: a "stop" at any of them ends the
// search with nothing found and says so; a caller that never stops gets
// the very seeds of a search it was not asked about.
TEST(SeedFinder, StopsWhenTheCallerSaysSo)
{
    HeadPainting painting;
    painting.seeds = 600;
    const PaintedHead head = PaintHead(painting);
    const PhotoRead read = DecodePhoto(head.file, "painted");
    ASSERT_TRUE(read.Ok());
    const SeedFinding plain = FindSeeds(read.photo, {});
    ASSERT_TRUE(plain.Ok()) << plain.problem;

    int asked = 0;
    SeedFinderOptions counting;
    counting.keepGoing = [&asked] {
        ++asked;
        return true;
    };
    const SeedFinding counted = FindSeeds(read.photo, counting);
    ASSERT_GE(asked, 2);
    ASSERT_TRUE(counted.Ok());
    EXPECT_FALSE(counted.stopped);
    ASSERT_EQ(counted.seeds.size(), plain.seeds.size());
    for (std::size_t i = 0; i < plain.seeds.size(); ++i)
        ASSERT_TRUE(counted.seeds[i].x == plain.seeds[i].x && counted.seeds[i].y == plain.seeds[i].y) << i;

    for (int stopAt = 1; stopAt <= asked; ++stopAt) {
        SCOPED_TRACE(stopAt);
        int calls = 0;
        SeedFinderOptions stopping;
        stopping.keepGoing = [&calls, stopAt] { return ++calls < stopAt; };
        const SeedFinding stopped = FindSeeds(read.photo, stopping);
        EXPECT_EQ(calls, stopAt);
        EXPECT_TRUE(stopped.stopped);
        EXPECT_FALSE(stopped.Ok());
        EXPECT_NE(stopped.problem.find("stopped"), std::string::npos) << stopped.problem;
        EXPECT_TRUE(stopped.seeds.empty());
    }
}

// A head the photograph cuts is measured as far as it shows, with a doubt
// that names the edge; one inside, however near, without.
TEST(SeedFinder, DoubtsAHeadTheEdgeCuts)
{
    struct Case
    {
        double headX, headY;
        const char* doubt;
    };
    for (const Case& c : {Case{0.2, 0.5, "runs off the photograph's left edge"},
                          Case{0.5, 0.25, "runs off the photograph's upper edge"}, Case{0.5, 0.5, ""}}) {
        SCOPED_TRACE(c.doubt);
        HeadPainting painting;
        painting.headX = c.headX;
        painting.headY = c.headY;
        painting.height = 600;
        painting.seeds = 900;
        painting.randomSeed = 9;
        const Found f = FindIn(painting);
        ASSERT_TRUE(f.finding.Ok()) << f.finding.problem;
        EXPECT_NE(f.finding.doubt.find(c.doubt), std::string::npos) << f.finding.doubt;
        if (!*c.doubt) {
            EXPECT_EQ(f.finding.doubt, "");
        }
    }
}

// Positions have y up from the lower edge: a head painted in the upper
// part of the photograph is found there.
TEST(SeedFinder, YCountsUpFromTheLowerEdge)
{
    HeadPainting painting;
    painting.seeds = 500;
    painting.height = 800;
    painting.headY = 0.3; // from the top
    const Found f = FindIn(painting);
    ASSERT_TRUE(f.finding.Ok()) << f.finding.problem;
    EXPECT_NEAR(f.finding.head.centre.y, 0.7 * painting.height, painting.spacing);
    EXPECT_NEAR(f.head.centre.y, 0.7 * painting.height, 1e-9);
}

// The options: a region keeps the seeds inside it; a polarity given wrong
// finds the ground's network, not the seeds, and says so by finding little;
// a spacing and a centre given are used.
TEST(SeedFinder, OptionsAreHonoured)
{
    HeadPainting painting;
    painting.seeds = 800;
    const PaintedHead head = PaintHead(painting);
    const PhotoRead read = DecodePhoto(head.file, "painted");
    ASSERT_TRUE(read.Ok());

    SeedFinderOptions region;
    region.region = PhotoDisc{head.centre.x + 40.0, head.centre.y - 30.0, 90.0};
    const SeedFinding inRegion = FindSeeds(read.photo, region);
    ASSERT_TRUE(inRegion.Ok()) << inRegion.problem;
    int expected = 0;
    for (const PlanePoint& s : head.seeds)
        expected += std::hypot(s.x - region.region->x, s.y - region.region->y) < region.region->radius - 5.0;
    EXPECT_GE(int(inRegion.seeds.size()), expected);
    for (const FoundSeed& s : inRegion.seeds)
        EXPECT_LE(std::hypot(s.x - region.region->x, s.y - region.region->y), region.region->radius);

    SeedFinderOptions given;
    given.spacing = 12.0;
    given.centre = head.centre;
    given.polarity = SeedPolarity::Dark;
    const SeedFinding withHints = FindSeeds(read.photo, given);
    ASSERT_TRUE(withHints.Ok()) << withHints.problem;
    EXPECT_EQ(withHints.head.centre.x, head.centre.x);
    EXPECT_EQ(withHints.head.centre.y, head.centre.y);
    const SeedAccuracy accuracy = MeasureAccuracy(FoundCentres(withHints), head);
    EXPECT_GE(accuracy.precision, 0.97);
    EXPECT_GE(accuracy.recall, 0.97);

    // Told the wrong polarity, it finds the gaps between the seeds, and
    // says it doubts them.
    SeedFinderOptions wrong;
    wrong.polarity = SeedPolarity::Light;
    const SeedFinding gaps = FindSeeds(read.photo, wrong);
    EXPECT_NE(gaps.doubt.find("shows dark seeds, not light ones as given"), std::string::npos) << gaps.doubt;
    EXPECT_EQ(withHints.doubt, "");

    SeedFinderOptions strict;
    strict.minScore = 0.9;
    const SeedFinding fewer = FindSeeds(read.photo, strict);
    for (const FoundSeed& s : fewer.seeds)
        EXPECT_TRUE(s.score >= 0.9 || s.inferred);
}

// Photographs without a head are refused, not answered with seeds.
TEST(SeedFinder, NoHeadNoSeeds)
{
    struct Case
    {
        const char* name;
        Photo photo;
    };
    std::vector<Case> cases;
    const auto plain = [](int width, int height, const std::function<float(int, int)>& value) {
        Photo photo;
        photo.width = width;
        photo.height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                photo.gray.push_back(value(x, y));
        return photo;
    };
    cases.push_back({"grey", plain(300, 200, [](int, int) { return 0.5f; })});
    cases.push_back({"a gradient", plain(400, 300, [](int x, int y) { return float(x + y) / 700.0f; })});
    std::mt19937 random(7);
    cases.push_back({"noise", plain(400, 300, [&](int, int) { return float(random() % 1000) / 1000.0f; })});
    cases.push_back({"too small", plain(20, 10, [](int x, int) { return float(x % 2); })});
    cases.push_back({"empty", Photo{}});
    HeadPainting petalsOnly;
    petalsOnly.seeds = 0;
    const PaintedHead bare = PaintHead(petalsOnly);
    cases.push_back({"a head without seeds", DecodePhoto(bare.file, "bare").photo});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeedFinding finding = FindSeeds(c.photo, {});
        EXPECT_FALSE(finding.Ok());
        EXPECT_TRUE(finding.seeds.empty());
        EXPECT_NE(finding.problem, "");
    }
}

// Options that cannot be used are refused, each with its own message,
// before any work; none of them hangs or exhausts memory (a spacing of a
// thousandth of a pixel would ask for thousands of filter scales).
TEST(SeedFinder, RefusesOptionsItCannotUse)
{
    HeadPainting painting;
    painting.seeds = 300;
    painting.width = painting.height = 400;
    const PaintedHead head = PaintHead(painting);
    const Photo photo = DecodePhoto(head.file, "painted").photo;
    const double nan = std::nan("");
    struct Case
    {
        const char* name;
        std::function<void(SeedFinderOptions&)> change;
        const char* problem;
    };
    const std::vector<Case> cases{
        {"spacing too small", [](SeedFinderOptions& o) { o.spacing = 1e-3; },
         "the seed spacing must be between 4 and 200"},
        {"spacing too large", [](SeedFinderOptions& o) { o.spacing = 201.0; }, "the seed spacing must be between"},
        {"negative spacing", [](SeedFinderOptions& o) { o.spacing = -12.0; }, "not -12"},
        {"spacing not a number", [&](SeedFinderOptions& o) { o.spacing = nan; }, "not nan"},
        {"centre not a number",
         [&](SeedFinderOptions& o) {
             o.centre = PlanePoint{nan, 3.0};
         },
         "the head's centre must be a point"},
        {"region of no radius",
         [](SeedFinderOptions& o) {
             o.region = PhotoDisc{200.0, 200.0, 0.0};
         },
         "the region must be a disc of positive radius"},
        {"region at infinity",
         [](SeedFinderOptions& o) {
             o.region = PhotoDisc{INFINITY, 200.0, 50.0};
         },
         "the region must be a disc"},
        {"score above 1", [](SeedFinderOptions& o) { o.minScore = 1.5; }, "the smallest score must be between 0 and 1"},
        {"score below 0", [](SeedFinderOptions& o) { o.minScore = -0.1; }, "not -0.1"},
        // Usable, but nothing there.
        {"region beside the head",
         [](SeedFinderOptions& o) {
             o.region = PhotoDisc{20.0, 20.0, 15.0};
         },
         "no plant head found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedFinderOptions options;
        c.change(options);
        const SeedFinding finding = FindSeeds(photo, options);
        EXPECT_NE(finding.problem.find(c.problem), std::string::npos) << finding.problem;
        EXPECT_TRUE(finding.seeds.empty());
    }
}

} // namespace
