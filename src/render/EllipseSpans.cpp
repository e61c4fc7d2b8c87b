#include "render/EllipseSpans.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace {

// The largest offset u = 2x - (left + right - 1) of a covered pixel in the
// row at offset v = 2y - (top + bottom - 1), for a box of w2 = w^2 and
// h2 = h^2; u has the parity of w - 1 (a pixel centre's), and is negative
// when the row holds no pixel.
std::int64_t HalfReach(double w2, double h2, std::int64_t parity, std::int64_t v)
{
    const double dv = double(v);
    const double limit = w2 * (h2 - dv * dv); // inside when u^2 * h^2 <= limit
    std::int64_t u = std::int64_t(std::sqrt(std::max(limit, 0.0) / h2));
    if ((u - parity) % 2 != 0)
        --u;
    while (u >= 0 && double(u) * double(u) * h2 > limit)
        u -= 2;
    while (double(u + 2) * double(u + 2) * h2 <= limit)
        u += 2;
    return u;
}

using Insets = std::vector<std::int32_t>;

// The rows of every box size seen on this thread. Painting is
// single-threaded per surface, and a thread's own table needs no lock. The
// tables of a pattern's few dozen circle sizes are a few kilobytes; should
// a long run of odd sizes pile up more than kMaxRows rows, the lot is
// dropped and solved again as needed (a box still holding a dropped table
// keeps it alive until it is done).
class InsetCache
{
public:
    std::shared_ptr<const Insets> Find(std::int64_t w, std::int64_t h)
    {
        const std::uint64_t key = (std::uint64_t(std::uint32_t(w)) << 32) | std::uint32_t(h);
        const auto found = m_tables.find(key);
        if (found != m_tables.end())
            return found->second;
        if (m_rows + std::size_t(h) > kMaxRows) {
            m_tables.clear();
            m_rows = 0;
        }
        auto table = std::make_shared<Insets>(std::size_t(h));
        const double w2 = double(w) * double(w);
        const double h2 = double(h) * double(h);
        for (std::int64_t row = 0; row < h; ++row) {
            const std::int64_t u = HalfReach(w2, h2, w - 1, 2 * row - (h - 1));
            // Columns left + (w - 1 - u) / 2 .. right - 1 - (w - 1 - u) / 2;
            // w - 1 - u is even.
            (*table)[std::size_t(row)] = u < 0 ? INT32_MIN : std::int32_t((w - 1 - u) / 2);
        }
        m_rows += std::size_t(h);
        m_tables.emplace(key, table);
        return table;
    }

private:
    static constexpr std::size_t kMaxRows = std::size_t(1) << 20;

    std::unordered_map<std::uint64_t, std::shared_ptr<const Insets>> m_tables;
    std::size_t m_rows = 0;
};

} // namespace

CEllipseRows::CEllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
    : m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_empty(right == left || bottom <= top)
{
    const std::int64_t w = right - left;
    const std::int64_t h = bottom - top;
    if (!m_empty && h <= kMaxTabledSize && w <= kMaxTabledSize && w >= -kMaxTabledSize) {
        static thread_local InsetCache cache;
        m_insets = cache.Find(w, h);
    }
}

PixelRun CEllipseRows::Solve(std::int64_t y) const
{
    const std::int64_t w = m_right - m_left;
    const std::int64_t h = m_bottom - m_top;
    const std::int64_t sumX = m_left + m_right - 1; // twice the centre column
    const std::int64_t sumY = m_top + m_bottom - 1;
    const std::int64_t u = HalfReach(double(w) * double(w), double(h) * double(h), sumX, 2 * y - sumY);
    if (u < 0)
        return {};
    return PixelRun{(sumX - u) / 2, (sumX + u) / 2};
}
