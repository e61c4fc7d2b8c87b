#include "photo/SeedFinder.h"

#include "analysis/CentreEstimate.h"
#include "photo/BlobFinder.h"
#include "photo/HeadFinder.h"
#include "photo/LatticeCheck.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

// The weakest blob kept at all, as a score: below it noise and bare ground.
constexpr double WEAKEST_SCORE = 0.12;
// The spacing profile is read in this many rings of equal counts of seeds.
constexpr int PROFILE_RINGS = 8;
// Below this skewness of the blob response (BlobField::darkSkew) the
// texture does not tell dark seeds from light ones.
constexpr double CLEAR_SKEW = 0.2;
// The rim of the head is at this quantile of the seeds' distances from its
// centre: a head's outermost ring holds many more seeds than the share of
// strays a photograph leaves.
constexpr double RIM_QUANTILE = 0.98;

// OpenCV splits its filters among threads by rows, each row computed
// alike; running them on one thread keeps that beyond doubt, and is what
// the finder's time is measured on.
class CSingleThread
{
public:
    CSingleThread() : m_threads(cv::getNumThreads()) { cv::setNumThreads(1); }
    ~CSingleThread() { cv::setNumThreads(m_threads); }
    CSingleThread(const CSingleThread&) = delete;
    CSingleThread& operator=(const CSingleThread&) = delete;

private:
    int m_threads;
};

std::string Number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// Why the options cannot be used with a photograph of this size; empty
// when they can.
std::string OptionsProblem(const SeedFinderOptions& options, int width, int height)
{
    const double longest = 0.5 * std::max(width, height);
    if (options.spacing != 0.0 && !(options.spacing >= MIN_SEED_SPACING && options.spacing <= longest))
        return "the seed spacing must be between " + Number(MIN_SEED_SPACING) + " and " + Number(longest) +
               " pixels (half the photograph's longer side), not " + Number(options.spacing);
    if (options.centre && !(std::isfinite(options.centre->x) && std::isfinite(options.centre->y)))
        return "the head's centre must be a point of the plane, not (" + Number(options.centre->x) + ", " +
               Number(options.centre->y) + ")";
    if (options.region && !(std::isfinite(options.region->x) && std::isfinite(options.region->y) &&
                            std::isfinite(options.region->radius) && options.region->radius > 0.0))
        return "the region must be a disc of positive radius, not (" + Number(options.region->x) + ", " +
               Number(options.region->y) + ") radius " + Number(options.region->radius);
    if (!(options.minScore >= 0.0 && options.minScore <= 1.0))
        return "the smallest score must be between 0 and 1, not " + Number(options.minScore);
    return {};
}

} // namespace

const char* SeedPolarityName(SeedPolarity polarity)
{
    switch (polarity) {
    case SeedPolarity::Dark:
        return "dark";
    case SeedPolarity::Light:
        return "light";
    case SeedPolarity::Auto:
        break;
    }
    return "auto";
}

namespace {

// Whether the caller lets the search go on; marks the finding stopped when not.
bool GoOn(const SeedFinderOptions& options, SeedFinding& finding)
{
    if (!options.keepGoing || options.keepGoing())
        return true;
    finding.stopped = true;
    finding.problem = "the search for seeds was stopped";
    return false;
}

SeedFinding Find(const Photo& photo, const SeedFinderOptions& options)
{
    SeedFinding finding;
    if (photo.width <= 0 || photo.height <= 0 || photo.gray.size() != std::size_t(photo.width) * photo.height) {
        finding.problem = "the photograph is empty";
        return finding;
    }
    finding.problem = OptionsProblem(options, photo.width, photo.height);
    if (!finding.problem.empty())
        return finding;
    const double height = photo.height;
    const PlaneImage gray{photo.width, photo.height, photo.gray};
    HeadHints hints;
    if (options.spacing > 0.0)
        hints.spacing = options.spacing;
    if (options.centre) {
        hints.centreX = options.centre->x;
        hints.centreY = height - options.centre->y;
    }
    if (options.region) {
        hints.regionX = options.region->x;
        hints.regionY = height - options.region->y;
        hints.regionRadius = options.region->radius;
    }
    if (!GoOn(options, finding))
        return finding;
    const HeadEstimate head = EstimateHead(gray, hints);
    if (!head.problem.empty()) {
        finding.problem = head.problem;
        return finding;
    }
    BlobSearch search;
    search.decidePolarity = options.polarity == SeedPolarity::Auto;
    search.dark = options.polarity != SeedPolarity::Light;
    search.minStrength = std::min(WEAKEST_SCORE, options.minScore) * FULL_STRENGTH;
    if (!GoOn(options, finding))
        return finding;
    BlobField field = FindBlobs(gray, head, search);
    if (!field.problem.empty()) {
        finding.problem = field.problem;
        return finding;
    }
    if (options.region) {
        std::erase_if(field.blobs, [&](const Blob& b) {
            return std::hypot(b.x - hints.regionX, b.y - hints.regionY) > hints.regionRadius;
        });
    }
    LatticeLimits limits;
    limits.minStrength = options.minScore * FULL_STRENGTH;
    if (options.region) {
        std::erase_if(field.faint, [&](const Blob& b) {
            return std::hypot(b.x - hints.regionX, b.y - hints.regionY) > hints.regionRadius;
        });
    }
    std::vector<Blob> blobs = field.blobs;
    blobs.insert(blobs.end(), field.faint.begin(), field.faint.end());
    if (!GoOn(options, finding))
        return finding;
    const std::vector<LatticeSeed> kept = CheckLattice(blobs, limits);
    if (kept.size() < 3) {
        finding.problem = "no plant head found: too few seeds in the regular texture of the photograph";
        return finding;
    }
    for (const LatticeSeed& s : kept) {
        FoundSeed seed;
        seed.x = s.blob.x;
        seed.y = height - s.blob.y;
        seed.size = s.blob.size;
        seed.score = s.blob.score;
        seed.inferred = s.inferred;
        finding.seeds.push_back(seed);
    }
    std::sort(finding.seeds.begin(), finding.seeds.end(),
              [](const FoundSeed& a, const FoundSeed& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });

    // The head as its seeds show it.
    std::vector<PlanePoint> points;
    for (const FoundSeed& s : finding.seeds)
        points.push_back({s.x, s.y});
    const DelaunayGraph graph = TriangulatePoints(points);
    SeedHead& result = finding.head;
    result.centre = options.centre ? *options.centre : EstimateCentre(points, graph);
    result.polarity = field.dark ? SeedPolarity::Dark : SeedPolarity::Light;
    if (std::abs(field.darkSkew) < CLEAR_SKEW) {
        if (options.polarity == SeedPolarity::Auto)
            finding.doubt = std::string("the photograph hardly tells dark seeds from light ones; they were taken as ") +
                            SeedPolarityName(result.polarity) + ", and the seeds found may be the gaps between them";
    } else if ((field.darkSkew > 0.0) != field.dark) {
        finding.doubt = std::string("the photograph shows ") + (field.darkSkew > 0.0 ? "dark" : "light") +
                        " seeds, not " + SeedPolarityName(result.polarity) +
                        " ones as given: the seeds found may be the gaps between them";
    }
    struct Ring
    {
        double distance;
        double nearest;
    };
    std::vector<Ring> rings;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double nearest = INFINITY;
        for (int e = graph.first[i]; e < graph.first[i + 1]; ++e) {
            const PlanePoint& q = points[graph.neighbours[e]];
            nearest = std::min(nearest, std::hypot(q.x - points[i].x, q.y - points[i].y));
        }
        const double distance = std::hypot(points[i].x - result.centre.x, points[i].y - result.centre.y);
        if (std::isfinite(nearest))
            rings.push_back({distance, nearest});
    }
    std::sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) { return a.distance < b.distance; });
    std::vector<double> all;
    for (const Ring& r : rings)
        all.push_back(r.nearest);
    std::sort(all.begin(), all.end());
    result.spacing = all.empty() ? 0.0 : all[all.size() / 2];
    // The radius reaches half a spacing beyond the seeds of the outer rim,
    // read below the farthest few, which may be strays.
    if (!rings.empty()) {
        const Ring& rim = rings[std::size_t(RIM_QUANTILE * double(rings.size() - 1))];
        result.radius = rim.distance + 0.5 * rim.nearest;
    }
    // A head the photograph cuts: its centre, estimated from the seeds
    // inside, and its outer rings are not what the plant has.
    const double margins[] = {result.centre.x, photo.width - result.centre.x, result.centre.y,
                              photo.height - result.centre.y};
    const char* sides[] = {"left", "right", "lower", "upper"};
    for (int k = 0; k < 4 && finding.doubt.empty(); ++k)
        if (margins[k] < result.radius - result.spacing)
            finding.doubt = std::string("the head runs off the photograph's ") + sides[k] +
                            " edge: its seeds beyond it are missing, and its centre and outer rings are uncertain";
    const int count = int(rings.size());
    for (int k = 0; k < PROFILE_RINGS && count >= PROFILE_RINGS; ++k) {
        const int from = k * count / PROFILE_RINGS, to = (k + 1) * count / PROFILE_RINGS;
        std::vector<double> nearest;
        for (int i = from; i < to; ++i)
            nearest.push_back(rings[i].nearest);
        std::sort(nearest.begin(), nearest.end());
        result.spacingProfile.push_back({rings[(from + to) / 2].distance, nearest[nearest.size() / 2]});
    }
    return finding;
}

} // namespace

SeedFinding FindSeeds(const Photo& photo, const SeedFinderOptions& options)
{
    const CSingleThread singleThread;
    // Nothing leaves the layer as an exception: OpenCV refuses what it
    // cannot do by throwing, and memory may run out on a large photograph.
    try {
        return Find(photo, options);
    } catch (const cv::Exception& error) {
        SeedFinding failed;
        failed.problem = "the photograph could not be processed: " + std::string(error.what());
        return failed;
    } catch (const std::bad_alloc&) {
        SeedFinding failed;
        failed.problem = "the photograph could not be processed: not enough memory";
        return failed;
    }
}
