#include "photo/BlobFinder.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Blobs are sought where the local spacing is about this many pixels: enough
// for the Laplacian's smallest scale and a sub-pixel fit, few enough that a
// 12-megapixel photograph of large seeds is worked on small.
constexpr double WORKING_SPACING = 10.0;
// The Gaussian scale that answers most to a seed `spacing` apart from its
// neighbours (a disc of diameter d answers most at d / (2 sqrt 2), and a
// packed seed is nearly as wide as the spacing).
constexpr double SIGMA_PER_SPACING = 0.3;
// The most pixels the head is worked on (each a dozen floats of filter
// responses), and the smallest spacing (of the smallest seeds, 0.6 of the
// typical) it may be shrunk to for that.
constexpr double MAX_WORKING_PIXELS = 30e6;
constexpr double MIN_WORKING_SPACING = 4.0;
// Scales a quarter of an octave apart.
const double SCALE_STEP = std::pow(2.0, 0.25);

} // namespace

BlobField FindBlobs(const PlaneImage& gray, const HeadEstimate& head, const BlobSearch& search)
{
    BlobField field;
    const cv::Mat full(gray.height, gray.width, CV_32F, const_cast<float*>(gray.values.data()));
    // The part of the photograph about the head, with a margin for the
    // filters, at the working resolution.
    const double reach = head.radius + 2.0 * head.maxSpacing;
    const int x0 = std::max(0, int(std::floor(head.centreX - reach)));
    const int y0 = std::max(0, int(std::floor(head.centreY - reach)));
    const int x1 = std::min(gray.width, int(std::ceil(head.centreX + reach)));
    const int y1 = std::min(gray.height, int(std::ceil(head.centreY + reach)));
    if (x1 - x0 < 8 || y1 - y0 < 8)
        return field;
    // Small seeds over a large head would ask for gigabytes of filter
    // responses: beyond MAX_WORKING_PIXELS the head is worked on smaller,
    // down to MIN_WORKING_SPACING, and refused beyond that.
    const double area = double(x1 - x0) * double(y1 - y0);
    const double natural = std::max(1.0, head.minSpacing / WORKING_SPACING);
    const double capped = std::sqrt(area / MAX_WORKING_PIXELS);
    const double shrink = std::max(natural, capped);
    if (capped > natural && head.minSpacing / shrink < MIN_WORKING_SPACING) {
        field.problem = "the head is too large for its small seeds: " + std::to_string(int(std::lround(area / 1e6))) +
                        " megapixels of seeds about " +
                        std::to_string(int(std::lround(head.SpacingAt(0.5 * head.radius)))) +
                        " pixels apart (photograph the head smaller, or find the seeds in parts with a region)";
        return field;
    }
    cv::Mat work;
    const cv::Size size(std::max(8, int(std::lround((x1 - x0) / shrink))),
                        std::max(8, int(std::lround((y1 - y0) / shrink))));
    if (shrink > 1.0)
        cv::resize(full(cv::Rect(x0, y0, x1 - x0, y1 - y0)), work, size, 0, 0, cv::INTER_AREA);
    else
        full(cv::Rect(x0, y0, x1 - x0, y1 - y0)).copyTo(work);
    const double sx = double(x1 - x0) / work.cols, sy = double(y1 - y0) / work.rows;
    // From working pixels to the photograph's, and back.
    const auto toX = [&](double u) { return x0 + u * sx; };
    const auto toY = [&](double v) { return y0 + v * sy; };

    // The scales, from the smallest local spacing to the largest.
    std::vector<double> spacings;
    const double lo = head.minSpacing / shrink, hi = head.maxSpacing / shrink;
    for (double a = lo; a < hi * SCALE_STEP; a *= SCALE_STEP)
        spacings.push_back(a);
    std::vector<cv::Mat> responses;
    for (double a : spacings) {
        const double sigma = SIGMA_PER_SPACING * a;
        cv::Mat smooth, laplacian;
        cv::GaussianBlur(work, smooth, cv::Size(0, 0), sigma, sigma, cv::BORDER_REFLECT);
        cv::Laplacian(smooth, laplacian, CV_32F, 1, sigma * sigma, 0.0, cv::BORDER_REFLECT);
        responses.push_back(laplacian); // dark blobs answer positive
    }
    // Each pixel takes the response of its own spacing, interpolated
    // between the two nearest scales.
    cv::Mat response(work.size(), CV_32F);
    cv::Mat localSpacing(work.size(), CV_32F);
    for (int v = 0; v < work.rows; ++v)
        for (int u = 0; u < work.cols; ++u) {
            const double d = std::hypot((u + 0.5) * sx - (head.centreX - x0), (v + 0.5) * sy - (head.centreY - y0));
            const double a = head.SpacingAt(d) / shrink;
            const double position =
                std::clamp(std::log(a / lo) / std::log(SCALE_STEP), 0.0, double(spacings.size() - 1));
            const int last = int(spacings.size()) - 1;
            const int i = std::min(int(position), std::max(0, last - 1));
            const double t = last > 0 ? position - i : 0.0;
            const float r0 = responses[i].at<float>(v, u);
            const float r1 = last > 0 ? responses[i + 1].at<float>(v, u) : r0;
            response.at<float>(v, u) = float((1.0 - t) * r0 + t * r1);
            localSpacing.at<float>(v, u) = float(a);
        }
    // Dark seeds make the response's tall peaks positive, the ground
    // between them a lower network: the third moment has the seeds' sign.
    {
        double m2 = 0.0, m3 = 0.0;
        long count = 0;
        for (int v = 0; v < work.rows; ++v)
            for (int u = 0; u < work.cols; ++u) {
                const double d = std::hypot((u + 0.5) * sx - (head.centreX - x0), (v + 0.5) * sy - (head.centreY - y0));
                if (d > head.radius)
                    continue;
                const double r = response.at<float>(v, u);
                m2 += r * r;
                m3 += r * r * r;
                ++count;
            }
        field.darkSkew = m2 > 0.0 ? m3 / std::pow(m2, 1.5) * std::sqrt(double(count)) : 0.0;
        field.dark = search.decidePolarity ? m3 >= 0.0 : search.dark;
    }
    if (!field.dark)
        response = -response;
    // The local contrast: the response's root mean square over a few
    // seeds, with a floor so that bare ground and noise stay weak.
    const double meanSpacing = 0.5 * (lo + hi);
    cv::Mat energy;
    cv::GaussianBlur(response.mul(response), energy, cv::Size(0, 0), 1.5 * meanSpacing, 1.5 * meanSpacing,
                     cv::BORDER_REFLECT);
    cv::sqrt(energy, energy);
    std::vector<float> inside;
    for (int v = 0; v < work.rows; v += 2)
        for (int u = 0; u < work.cols; u += 2)
            if (std::hypot((u + 0.5) * sx - (head.centreX - x0), (v + 0.5) * sy - (head.centreY - y0)) < head.radius)
                inside.push_back(energy.at<float>(v, u));
    if (inside.empty())
        return field;
    std::nth_element(inside.begin(), inside.begin() + inside.size() / 2, inside.end());
    const float floor = 0.3f * inside[inside.size() / 2];
    cv::Mat strength = response / (energy + floor);
    // Maxima over a disc of 0.35 of the smallest spacing, then of their own.
    const int radius = std::max(1, int(std::floor(0.35 * lo)));
    cv::Mat dilated;
    cv::dilate(strength, dilated,
               cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1)));
    for (int v = 1; v + 1 < work.rows; ++v) {
        const float* s = strength.ptr<float>(v);
        const float* m = dilated.ptr<float>(v);
        for (int u = 1; u + 1 < work.cols; ++u) {
            if (s[u] < search.minStrength || s[u] < m[u])
                continue;
            const double a = localSpacing.at<float>(v, u);
            // A maximum within the local suppression distance of a stronger
            // one is not kept (the disc above is the largest spacing's).
            bool beaten = false;
            const int r = std::max(1, int(std::floor(0.35 * a)));
            for (int dv = -r; dv <= r && !beaten; ++dv)
                for (int du = -r; du <= r && !beaten; ++du) {
                    if ((du == 0 && dv == 0) || du * du + dv * dv > r * r || v + dv < 0 || v + dv >= work.rows ||
                        u + du < 0 || u + du >= work.cols)
                        continue;
                    const float other = strength.at<float>(v + dv, u + du);
                    beaten = other > s[u] || (other == s[u] && (dv < 0 || (dv == 0 && du < 0)));
                }
            if (beaten)
                continue;
            // The peak between pixels, from parabolas through the
            // neighbours.
            const double l = s[u - 1], c = s[u], rr = s[u + 1];
            const double up = strength.at<float>(v - 1, u), down = strength.at<float>(v + 1, u);
            const double dx = (l - 2 * c + rr) < 0 ? std::clamp(0.5 * (l - rr) / (l - 2 * c + rr), -0.5, 0.5) : 0.0;
            const double dy =
                (up - 2 * c + down) < 0 ? std::clamp(0.5 * (up - down) / (up - 2 * c + down), -0.5, 0.5) : 0.0;
            Blob blob;
            blob.x = toX(u + 0.5 + dx);
            blob.y = toY(v + 0.5 + dy);
            blob.strength = c;
            blob.score = std::clamp(c / FULL_STRENGTH, 0.0, 1.0);
            blob.spacing = a * shrink;
            // The size: the scale that answers most at this point.
            int best = 0;
            for (std::size_t i = 1; i < responses.size(); ++i)
                if ((field.dark ? 1 : -1) * responses[i].at<float>(v, u) >
                    (field.dark ? 1 : -1) * responses[best].at<float>(v, u))
                    best = int(i);
            // Between scales, from a parabola through the best and its
            // neighbours in the logarithm of the scale.
            double step = 0.0;
            if (best > 0 && best + 1 < int(responses.size())) {
                const double sign = field.dark ? 1.0 : -1.0;
                const double a = sign * responses[best - 1].at<float>(v, u), b = sign * responses[best].at<float>(v, u),
                             c = sign * responses[best + 1].at<float>(v, u);
                const double d = a - 2.0 * b + c;
                step = d < 0.0 ? std::clamp(0.5 * (a - c) / d, -0.5, 0.5) : 0.0;
            }
            // A disc of diameter D answers most at the scale D / (2 sqrt 2).
            blob.size = 2.0 * std::sqrt(2.0) * SIGMA_PER_SPACING * spacings[best] * std::pow(SCALE_STEP, step) * shrink;
            field.blobs.push_back(blob);
        }
    }
    std::stable_sort(field.blobs.begin(), field.blobs.end(),
                     [](const Blob& a, const Blob& b) { return a.strength > b.strength; });

    // Faint seeds: maxima of the image (seeds bright) smoothed a little,
    // against the ground (the local minimum over most of a spacing) and
    // the plain seeds' top (the local maximum over a spacing and a half).
    cv::Mat tone = field.dark ? cv::Mat(-work) : work;
    cv::Mat smooth, ground, top, peaks;
    const double sigma = std::max(0.8, 0.15 * lo);
    cv::GaussianBlur(tone, smooth, cv::Size(0, 0), sigma, sigma, cv::BORDER_REFLECT);
    const int groundRadius = std::max(1, int(std::lround(0.7 * meanSpacing)));
    const int topRadius = std::max(1, int(std::lround(1.5 * meanSpacing)));
    cv::erode(smooth, ground,
              cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * groundRadius + 1, 2 * groundRadius + 1)));
    cv::dilate(smooth, top, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * topRadius + 1, 2 * topRadius + 1)));
    cv::dilate(smooth, peaks, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * radius + 1, 2 * radius + 1)));
    for (int v = 1; v + 1 < work.rows; ++v) {
        const float* value = smooth.ptr<float>(v);
        const float* peak = peaks.ptr<float>(v);
        const float* low = ground.ptr<float>(v);
        const float* high = top.ptr<float>(v);
        for (int u = 1; u + 1 < work.cols; ++u) {
            if (value[u] < peak[u] || high[u] <= low[u])
                continue;
            const double depth = (value[u] - low[u]) / double(high[u] - low[u]);
            if (depth < MIN_FAINT_SCORE || depth > 0.9)
                continue; // the plain seeds are the Laplacian's
            Blob blob;
            blob.x = toX(u + 0.5);
            blob.y = toY(v + 0.5);
            blob.score = depth;
            blob.spacing = localSpacing.at<float>(v, u) * shrink;
            blob.size = 2.0 * std::sqrt(2.0) * SIGMA_PER_SPACING * blob.spacing;
            field.faint.push_back(blob);
        }
    }
    std::stable_sort(field.faint.begin(), field.faint.end(),
                     [](const Blob& a, const Blob& b) { return a.score > b.score; });
    return field;
}
