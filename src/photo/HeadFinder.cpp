#include "photo/HeadFinder.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The tiles whose spectra are read: TILE pixels square at each level of a
// pyramid, so that one tile holds several seeds at some level whatever the
// seeds' size. Their rings are sought between these frequencies (cycles a
// tile): below, the tile's window and the light's gradients; above, noise.
constexpr int TILE = 64;
constexpr int LOW_RING = 4;
constexpr int HIGH_RING = 18;
// A tile is of the head when its ring stands this far above the power on
// either side of it; the head shows at least CLEAR_TILES rings CLEAR or
// more. Noise and smooth surfaces, petals and leaves reach REGULAR in a
// tile or two by chance; a head's rings stand five to fifteen times
// above.
constexpr double REGULAR = 2.5;
constexpr double CLEAR = 4.0;
constexpr int CLEAR_TILES = 3;

struct Spectra
{
    cv::Mat window;
    std::vector<int> ring; // the ring of each frequency of a tile, -1 beyond HIGH_RING + 3
};

Spectra MakeSpectra()
{
    Spectra s;
    cv::createHanningWindow(s.window, cv::Size(TILE, TILE), CV_32F);
    s.ring.resize(TILE * TILE);
    for (int v = 0; v < TILE; ++v)
        for (int u = 0; u < TILE; ++u) {
            const int fu = u < TILE / 2 ? u : u - TILE, fv = v < TILE / 2 ? v : v - TILE;
            const int k = int(std::lround(std::hypot(fu, fv)));
            s.ring[v * TILE + u] = k <= HIGH_RING + 3 ? k : -1;
        }
    return s;
}

// The ring of one tile: its frequency (cycles a tile, between rings) and how
// far it stands above its surroundings; regularity 0 when there is none.
struct Ring
{
    double frequency = 0.0;
    double regularity = 0.0;
};

Ring ReadRing(const cv::Mat& tile, const Spectra& spectra)
{
    cv::Mat t;
    tile.copyTo(t);
    t -= cv::mean(t)[0];
    t = t.mul(spectra.window);
    cv::Mat f;
    cv::dft(t, f, cv::DFT_COMPLEX_OUTPUT);
    std::vector<double> power(HIGH_RING + 4, 0.0);
    std::vector<int> count(HIGH_RING + 4, 0);
    for (int v = 0; v < TILE; ++v) {
        const cv::Vec2f* row = f.ptr<cv::Vec2f>(v);
        for (int u = 0; u < TILE; ++u) {
            const int k = spectra.ring[v * TILE + u];
            if (k < 0)
                continue;
            power[k] += double(row[u][0]) * row[u][0] + double(row[u][1]) * row[u][1];
            ++count[k];
        }
    }
    for (std::size_t k = 0; k < power.size(); ++k)
        power[k] /= std::max(1, count[k]);
    Ring best;
    for (int k = LOW_RING + 1; k <= HIGH_RING; ++k) {
        if (power[k] < power[k - 1] || power[k] < power[k + 1])
            continue;
        const double around = 0.5 * (power[k - 3 < 1 ? 1 : k - 3] + power[k + 3]);
        const double regularity = power[k] / std::max(around, 1e-30);
        if (regularity > best.regularity) {
            // The peak between rings, from a parabola through the logarithms.
            const double a = std::log(power[k - 1] + 1e-30), b = std::log(power[k] + 1e-30),
                         c = std::log(power[k + 1] + 1e-30);
            const double d = a - 2.0 * b + c;
            const double shift = d < 0.0 ? std::clamp(0.5 * (a - c) / d, -0.5, 0.5) : 0.0;
            best = {k + shift, regularity};
        }
    }
    return best;
}

// The rows of a hexagonal lattice are sqrt(3) / 2 of its spacing apart,
// but a head's lattice is sheared between its parastichy transitions and
// its strongest ring is then that of its longer rows: the period is
// nearer the distance between neighbours, and the seeds' own distances
// correct it later (LatticeCheck).
double SpacingOfRing(double frequency, double scale)
{
    return TILE / frequency * scale;
}

struct Level
{
    std::vector<TextureTile> tiles; // all, in full-resolution pixels
    double scale = 1.0;
    int columns = 0, rows = 0;
    double step = 0.0;
};

Level ReadLevel(const cv::Mat& image, double scale, const Spectra& spectra)
{
    Level level;
    level.scale = scale;
    // Half-overlapping tiles, unless there are many.
    const int stride = double(image.total()) > 4e6 ? TILE : TILE / 2;
    level.columns = image.cols >= TILE ? (image.cols - TILE) / stride + 1 : 0;
    level.rows = image.rows >= TILE ? (image.rows - TILE) / stride + 1 : 0;
    level.step = stride * scale;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c) {
            const cv::Rect rect(c * stride, r * stride, TILE, TILE);
            const Ring ring = ReadRing(image(rect), spectra);
            TextureTile tile;
            tile.x = (c * stride + TILE / 2.0) * scale;
            tile.y = (r * stride + TILE / 2.0) * scale;
            tile.spacing = ring.regularity > 0.0 ? SpacingOfRing(ring.frequency, scale) : 0.0;
            tile.regularity = ring.regularity;
            level.tiles.push_back(tile);
        }
    return level;
}

} // namespace

double HeadEstimate::SpacingAt(double distance) const
{
    return std::clamp(spacingAtCentre + spacingSlope * distance, minSpacing, maxSpacing);
}

HeadEstimate EstimateHead(const PlaneImage& gray, const HeadHints& hints)
{
    HeadEstimate head;
    const Spectra spectra = MakeSpectra();
    cv::Mat image(gray.height, gray.width, CV_32F, const_cast<float*>(gray.values.data()));
    // The pyramid: each level half the last, down to a few tiles across.
    std::vector<Level> levels;
    cv::Mat current = image;
    double scale = 1.0;
    while (std::min(current.cols, current.rows) >= 2 * TILE) {
        levels.push_back(ReadLevel(current, scale, spectra));
        cv::Mat next;
        cv::resize(current, next, cv::Size(current.cols / 2, current.rows / 2), 0, 0, cv::INTER_AREA);
        current = next;
        scale *= 2.0;
    }
    const auto inRegion = [&](const TextureTile& t) {
        return hints.regionRadius <= 0.0 || std::hypot(t.x - hints.regionX, t.y - hints.regionY) <= hints.regionRadius;
    };
    // The level whose regular tiles cover the most of the photograph; with
    // a spacing given, the level where it is nearest a mid-band ring.
    int chosen = -1;
    double bestCover = 0.0;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        double cover = 0.0;
        for (const TextureTile& t : levels[l].tiles)
            if (t.regularity >= REGULAR && inRegion(t))
                cover += levels[l].step * levels[l].step * std::min(t.regularity / REGULAR, 3.0);
        if (hints.spacing > 0.0) {
            const double mid = SpacingOfRing(0.5 * (LOW_RING + HIGH_RING), levels[l].scale);
            cover = -std::abs(std::log(hints.spacing / mid));
            if (chosen < 0 || cover > bestCover) {
                bestCover = cover;
                chosen = int(l);
            }
            continue;
        }
        if (cover > bestCover) {
            bestCover = cover;
            chosen = int(l);
        }
    }
    if (chosen < 0) {
        head.problem = "no plant head found: no part of the photograph shows a regular texture of blobs";
        return head;
    }
    const Level& level = levels[chosen];
    // The head: the largest connected patch of regular tiles, its holes
    // (a lost seed, the irregular very centre) filled.
    cv::Mat mask(level.rows, level.columns, CV_8U, cv::Scalar(0));
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c) {
            const TextureTile& t = level.tiles[r * level.columns + c];
            mask.at<std::uint8_t>(r, c) = t.regularity >= REGULAR && inRegion(t) ? 255 : 0;
        }
    cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(3, 3)));
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    int largest = 0;
    for (int i = 1; i < count; ++i)
        if (largest == 0 || stats.at<int>(i, cv::CC_STAT_AREA) > stats.at<int>(largest, cv::CC_STAT_AREA))
            largest = i;
    if (largest == 0) {
        head.problem = "no plant head found: no part of the photograph shows a regular texture of blobs";
        return head;
    }
    cv::Mat component = labels == largest;
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(component.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    component.setTo(0);
    cv::drawContours(component, contours, -1, cv::Scalar(255), cv::FILLED);
    double sumX = 0.0, sumY = 0.0;
    int area = 0;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c)
            if (component.at<std::uint8_t>(r, c)) {
                const TextureTile& t = level.tiles[r * level.columns + c];
                sumX += t.x;
                sumY += t.y;
                ++area;
                if (t.regularity >= REGULAR)
                    head.tiles.push_back(t);
            }
    if (std::count_if(head.tiles.begin(), head.tiles.end(),
                      [](const TextureTile& t) { return t.regularity >= CLEAR; }) < CLEAR_TILES) {
        head.problem = "no plant head found: no part of the photograph shows a regular texture of blobs";
        return head;
    }
    head.centreX = hints.centreX ? *hints.centreX : sumX / area;
    head.centreY = hints.centreY ? *hints.centreY : sumY / area;
    // A tile stands for the square of its step, and reaches half a tile
    // beyond its centre.
    head.radius = std::sqrt(area / std::numbers::pi) * level.step + 0.5 * TILE * level.scale;

    // The spacing against the distance from the centre: a straight line
    // fitted to the tiles, once again without those far off it.
    std::vector<char> used(head.tiles.size(), 1);
    double a = 0.0, b = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        double s0 = 0, s1 = 0, s2 = 0, t0 = 0, t1 = 0;
        for (std::size_t i = 0; i < head.tiles.size(); ++i) {
            if (!used[i])
                continue;
            const double d = std::hypot(head.tiles[i].x - head.centreX, head.tiles[i].y - head.centreY);
            s0 += 1;
            s1 += d;
            s2 += d * d;
            t0 += head.tiles[i].spacing;
            t1 += d * head.tiles[i].spacing;
        }
        const double det = s0 * s2 - s1 * s1;
        b = det > 1e-9 * s0 * s2 && s0 >= 6 ? (s0 * t1 - s1 * t0) / det : 0.0;
        a = (t0 - b * s1) / s0;
        for (std::size_t i = 0; i < head.tiles.size(); ++i) {
            const double d = std::hypot(head.tiles[i].x - head.centreX, head.tiles[i].y - head.centreY);
            used[i] = std::abs(head.tiles[i].spacing - (a + b * d)) < 0.2 * (a + b * d);
        }
    }
    std::vector<double> spacings;
    for (const TextureTile& t : head.tiles)
        spacings.push_back(t.spacing);
    std::sort(spacings.begin(), spacings.end());
    const double median = spacings[spacings.size() / 2];
    // A spacing given sets the scale; the texture still says how it
    // changes across the head.
    const double given = hints.spacing > 0.0 ? hints.spacing / median : 1.0;
    head.spacingAtCentre = a * given;
    head.spacingSlope = b * given;
    head.minSpacing = 0.6 * median * given;
    head.maxSpacing = 1.5 * median * given;
    return head;
}
