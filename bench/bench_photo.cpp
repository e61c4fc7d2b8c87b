// Finding the seeds of 12-megapixel photographs of about 3000 seeds, on one
// core (the finder's target is about 2 s), and of a 24-megapixel one of
// 10000, beside a plain multi-scale
// Laplacian-of-Gaussian blob detector written here with OpenCV, with the
// precision, recall and position error of each against the painted truth
// as counters: the finder must be the more accurate.

#include "photo/PhotoFile.h"
#include "photo/SeedFinder.h"

#include "SeedAccuracy.h"
#include "SyntheticHead.h"

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

struct BenchPhoto
{
    PaintedHead head;
    Photo photo;
};

// The photographs: 4000 x 3000 pixels, about 3000 seeds, with every fault
// of the painter; the second tilted, of Lucas' divergence and lost seeds;
// the third 24 megapixels of 10000 seeds.
const BenchPhoto& Photograph(int which)
{
    static std::map<int, BenchPhoto> photos;
    auto found = photos.find(which);
    if (found != photos.end())
        return found->second;
    HeadPainting p;
    p.width = 4000;
    p.height = 3000;
    p.seeds = 3000;
    p.spacing = 44.0;
    p.blur = 1.5;
    p.randomSeed = 100 + which;
    if (which == 1) {
        p.divergence = 1.0 / (3.0 + 0.6180339887498949);
        p.squash = 0.88;
        p.wedgeFrom = 0.3;
        p.wedgeTo = 0.36;
        p.headX = 0.55;
    }
    if (which == 2) {
        p.width = 6000;
        p.height = 4000;
        p.seeds = 10000;
        p.spacing = 30.0;
    }
    BenchPhoto photo;
    photo.head = PaintHead(p);
    photo.photo = DecodePhoto(photo.head.file, "painted").photo;
    return photos.emplace(which, std::move(photo)).first->second;
}

void Report(benchmark::State& state, const std::vector<PlanePoint>& found, const PaintedHead& head)
{
    const SeedAccuracy accuracy = MeasureAccuracy(found, head);
    state.counters["seeds"] = accuracy.truth;
    state.counters["found"] = accuracy.found;
    state.counters["precision"] = accuracy.precision;
    state.counters["recall"] = accuracy.recall;
    state.counters["rms_spacings"] = accuracy.rmsError;
}

void BM_SeedFinder(benchmark::State& state)
{
    const BenchPhoto& photo = Photograph(int(state.range(0)));
    SeedFinding finding;
    for (auto _ : state) {
        finding = FindSeeds(photo.photo, {});
        benchmark::DoNotOptimize(finding.seeds.data());
    }
    Report(state, FoundCentres(finding), photo.head);
}

// The textbook detector: the scale-normalised Laplacian at scales a fifth
// of an octave apart over the whole range of seed sizes (spacings 8 to 60
// pixels), maxima over space and scale above a share of the strongest
// response, and of two blobs overlapping by more than half the weaker
// dropped. Dark seeds, as the photographs have them; no head, no lattice.
std::vector<PlanePoint> BaselineLoG(const Photo& photo)
{
    const cv::Mat gray(photo.height, photo.width, CV_32F, const_cast<float*>(photo.gray.data()));
    std::vector<double> sigmas;
    for (double s = 0.3 * 8.0; s <= 0.3 * 60.0; s *= std::pow(2.0, 0.2))
        sigmas.push_back(s);
    std::vector<cv::Mat> responses, dilated;
    double strongest = 0.0;
    for (double sigma : sigmas) {
        cv::Mat smooth, laplacian, grown;
        cv::GaussianBlur(gray, smooth, cv::Size(0, 0), sigma);
        cv::Laplacian(smooth, laplacian, CV_32F, 1, sigma * sigma);
        cv::dilate(laplacian, grown, cv::Mat());
        double high = 0.0;
        cv::minMaxLoc(laplacian, nullptr, &high);
        strongest = std::max(strongest, high);
        responses.push_back(laplacian);
        dilated.push_back(grown);
    }
    struct Peak
    {
        double x, y, sigma, response;
    };
    std::vector<Peak> peaks;
    const float threshold = float(0.1 * strongest);
    for (std::size_t k = 0; k < sigmas.size(); ++k)
        for (int y = 1; y + 1 < photo.height; ++y) {
            const float* r = responses[k].ptr<float>(y);
            const float* here = dilated[k].ptr<float>(y);
            const float* below = k > 0 ? dilated[k - 1].ptr<float>(y) : nullptr;
            const float* above = k + 1 < sigmas.size() ? dilated[k + 1].ptr<float>(y) : nullptr;
            for (int x = 1; x + 1 < photo.width; ++x)
                if (r[x] >= threshold && r[x] >= here[x] && (!below || r[x] >= below[x]) &&
                    (!above || r[x] >= above[x]))
                    peaks.push_back({x + 0.5, photo.height - y - 0.5, sigmas[k], r[x]});
        }
    std::sort(peaks.begin(), peaks.end(), [](const Peak& a, const Peak& b) { return a.response > b.response; });
    // Overlap pruning on a grid of cells as wide as the largest blob.
    const double cell = 2.0 * std::sqrt(2.0) * sigmas.back();
    const int columns = int(photo.width / cell) + 1;
    std::vector<std::vector<int>> grid(std::size_t(columns) * (int(photo.height / cell) + 1));
    std::vector<PlanePoint> kept;
    std::vector<double> radii;
    for (const Peak& p : peaks) {
        const int cx = int(p.x / cell), cy = int(p.y / cell);
        const double radius = std::sqrt(2.0) * p.sigma;
        bool overlaps = false;
        for (int dy = -1; dy <= 1 && !overlaps; ++dy)
            for (int dx = -1; dx <= 1 && !overlaps; ++dx) {
                const int gx = cx + dx, gy = cy + dy;
                if (gx < 0 || gy < 0 || gx >= columns || std::size_t(gy) * columns + gx >= grid.size())
                    continue;
                for (int j : grid[std::size_t(gy) * columns + gx])
                    overlaps = overlaps || std::hypot(kept[j].x - p.x, kept[j].y - p.y) < 0.5 * (radius + radii[j]);
            }
        if (overlaps)
            continue;
        grid[std::size_t(cy) * columns + cx].push_back(int(kept.size()));
        kept.push_back({p.x, p.y});
        radii.push_back(radius);
    }
    return kept;
}

void BM_BaselineLoG(benchmark::State& state)
{
    const BenchPhoto& photo = Photograph(int(state.range(0)));
    const int threads = cv::getNumThreads();
    cv::setNumThreads(1);
    std::vector<PlanePoint> found;
    for (auto _ : state) {
        found = BaselineLoG(photo.photo);
        benchmark::DoNotOptimize(found.data());
    }
    cv::setNumThreads(threads);
    Report(state, found, photo.head);
}

} // namespace

BENCHMARK(BM_SeedFinder)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaselineLoG)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
