#include "SyntheticHead.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double PI = std::numbers::pi;

// Numbers drawn the same way by every standard library (the library's
// distributions are not specified to the bit).
class CRandom
{
public:
    explicit CRandom(std::uint32_t seed) : m_engine(seed) {}
    double Uniform() { return (double(m_engine() >> 5) + 0.5) / double(1u << 27); }
    double Normal() { return std::sqrt(-2.0 * std::log(Uniform())) * std::cos(2.0 * PI * Uniform()); }

private:
    std::mt19937 m_engine;
};

double Smooth(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Blends `colour` into the pixels of an ellipse of half axes `along` (in
// direction `angle`) and `across`, with a soft rim, in the frame of the
// head: a point (x, y) of the picture is (x - cx, (y - cy) / squash) there.
struct CEllipsePainter
{
    cv::Mat& image;
    double cx, cy, squash;

    void Paint(double hx, double hy, double along, double across, double angle, const cv::Vec3d& colour,
               double strength, double softness) const
    {
        const double reach = along + 2.0;
        const double c = std::cos(angle), s = std::sin(angle);
        const int x0 = std::max(0, int(std::floor(cx + hx - reach)));
        const int x1 = std::min(image.cols - 1, int(std::ceil(cx + hx + reach)));
        const int y0 = std::max(0, int(std::floor(cy + squash * (hy - reach))));
        const int y1 = std::min(image.rows - 1, int(std::ceil(cy + squash * (hy + reach))));
        for (int y = y0; y <= y1; ++y) {
            cv::Vec3f* row = image.ptr<cv::Vec3f>(y);
            for (int x = x0; x <= x1; ++x) {
                const double u = x + 0.5 - cx - hx, v = (y + 0.5 - cy) / squash - hy;
                const double a = (u * c + v * s) / along, b = (-u * s + v * c) / across;
                const double d = std::sqrt(a * a + b * b);
                const double w = strength * (1.0 - Smooth(1.0 - softness, 1.0, d));
                if (w > 0.0)
                    row[x] = row[x] * float(1.0 - w) + cv::Vec3f(colour * w);
            }
        }
    }
};

} // namespace

PaintedHead PaintHead(const HeadPainting& p)
{
    CRandom random(p.randomSeed);
    PaintedHead head;
    const double cx = p.headX * p.width, cy = p.headY * p.height;
    // r_n = c n^g: the area of a seed is 2 pi g c^2 n^(2g - 1), and a
    // hexagonal cell of area A has neighbours sqrt(2 A / sqrt 3) apart.
    const auto spacingAt = [&](double n, double c) {
        return std::sqrt(2.0 * 2.0 * PI * p.growth * c * c * std::pow(n, 2.0 * p.growth - 1.0) / std::sqrt(3.0));
    };
    const double c = p.spacing / spacingAt(p.seeds, 1.0);
    struct Seed
    {
        double x, y, spacing, tone;
        bool faint;
    };
    std::vector<Seed> seeds;
    const double outer = c * std::pow(p.seeds, p.growth);
    for (int n = 1; n <= p.seeds; ++n) {
        const double r = c * std::pow(n - 0.5, p.growth);
        const double turn = n * p.divergence;
        const double theta = 2.0 * PI * (turn - std::floor(turn));
        const double a = spacingAt(n, c);
        const double x = r * std::cos(theta) + p.jitter * a * random.Normal();
        const double y = r * std::sin(theta) + p.jitter * a * random.Normal();
        const double tone = 1.0 + 0.12 * random.Normal();
        const bool faint = p.faintShare > 0.0 && random.Uniform() < p.faintShare;
        if (p.wedgeFrom != p.wedgeTo) {
            const double angle = std::atan2(y, x) / (2.0 * PI);
            const double wrapped = angle - std::floor(angle - p.wedgeFrom);
            if (wrapped < p.wedgeTo && r > p.wedgeInner * outer && r < p.wedgeOuter * outer)
                continue;
        }
        seeds.push_back({x, y, a, tone, faint});
    }
    const double radius = outer + 0.5 * p.spacing;

    cv::Mat image(p.height, p.width, CV_32FC3);
    // Sky above, ground below.
    for (int y = 0; y < p.height; ++y) {
        const double t = double(y) / p.height;
        image.row(y).setTo(cv::Scalar(0.85 - 0.4 * t, 0.7 - 0.25 * t, 0.45 - 0.1 * t));
    }
    const CEllipsePainter painter{image, cx, cy, p.squash};
    const cv::Vec3d matrix = p.lightSeeds ? cv::Vec3d(0.08, 0.25, 0.3) : cv::Vec3d(0.2, 0.5, 0.62);
    const cv::Vec3d seedColour = p.lightSeeds ? cv::Vec3d(0.3, 0.85, 0.95) : cv::Vec3d(0.06, 0.1, 0.14);
    if (p.petals) {
        const int leaves = 13;
        for (int k = 0; k < leaves; ++k) {
            const double angle = 2.0 * PI * (k + 0.3 * random.Uniform()) / leaves;
            const double length = radius * (0.8 + 0.2 * random.Uniform());
            const double rr = radius * 1.15 + length;
            painter.Paint(rr * std::cos(angle), rr * std::sin(angle), length, 0.3 * length, angle,
                          cv::Vec3d(0.15, 0.45, 0.2) * (0.8 + 0.4 * random.Uniform()), 1.0, 0.15);
        }
        const int petals = 34;
        for (int k = 0; k < petals; ++k) {
            const double angle = 2.0 * PI * (k + 0.2 * random.Normal()) / petals;
            const double length = radius * (0.45 + 0.1 * random.Uniform());
            const double rr = radius + 0.92 * length;
            const double width = std::max(3.0, 2.0 * PI * radius / petals * 0.75);
            painter.Paint(rr * std::cos(angle), rr * std::sin(angle), length, width, angle,
                          cv::Vec3d(0.1, 0.78, 0.95) * (0.85 + 0.15 * random.Uniform()), 1.0, 0.2);
            // A vein along the petal's middle.
            painter.Paint(rr * std::cos(angle), rr * std::sin(angle), 0.8 * length, 0.08 * width, angle,
                          cv::Vec3d(0.1, 0.6, 0.8), 0.5, 0.8);
        }
    }
    painter.Paint(0.0, 0.0, radius, radius, 0.0, matrix, 1.0, 0.02);
    for (const Seed& seed : seeds) {
        const double r = std::hypot(seed.x, seed.y);
        const double contrast = (p.centreContrast + (1.0 - p.centreContrast) * std::min(1.0, r / outer)) *
                                (seed.faint ? p.faintContrast : 1.0);
        const double half = 0.44 * seed.spacing;
        const double e = std::sqrt(p.elongation);
        painter.Paint(seed.x, seed.y, half * e, half / e, std::atan2(seed.y, seed.x), seedColour * seed.tone,
                      std::min(1.0, contrast), 0.45);
    }
    // Light from the right, darker corners.
    const double corner = std::hypot(p.width / 2.0, p.height / 2.0);
    for (int y = 0; y < p.height; ++y) {
        cv::Vec3f* row = image.ptr<cv::Vec3f>(y);
        for (int x = 0; x < p.width; ++x) {
            const double d = std::hypot(x + 0.5 - p.width / 2.0, y + 0.5 - p.height / 2.0) / corner;
            row[x] *= float((1.0 - p.light * (1.0 - (x + 0.5) / p.width)) * (1.0 - p.vignette * d * d));
        }
    }
    if (p.blur > 0.0)
        cv::GaussianBlur(image, image, cv::Size(0, 0), p.blur);
    cv::Mat bytes(p.height, p.width, CV_8UC3);
    for (int y = 0; y < p.height; ++y) {
        const cv::Vec3f* row = image.ptr<cv::Vec3f>(y);
        for (int x = 0; x < p.width; ++x)
            for (int k = 0; k < 3; ++k)
                bytes.at<cv::Vec3b>(y, x)[k] =
                    cv::saturate_cast<std::uint8_t>(255.0 * (row[x][k] + p.noise * random.Normal()));
    }
    if (p.jpegQuality > 0)
        cv::imencode(".jpg", bytes, head.file, {cv::IMWRITE_JPEG_QUALITY, p.jpegQuality});
    else
        cv::imencode(".png", bytes, head.file);

    for (const Seed& seed : seeds) {
        head.seeds.push_back({cx + seed.x, p.height - (cy + p.squash * seed.y)});
        head.spacing.push_back(seed.spacing);
        head.faint.push_back(seed.faint);
    }
    head.centre = {cx, p.height - cy};
    head.radius = radius;
    return head;
}
