#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Which pixels an ellipse covers on the pixel grid, in whole integers.
//
// The ellipse inscribed in the box left..right-1, top..bottom-1 covers the
// pixels whose centres lie in it:
//   (2x - (left + right - 1))^2 / w^2 + (2y - (top + bottom - 1))^2 / h^2 <= 1
// with w = right - left and h = bottom - top. The test is symmetric in both
// axes (and between them when w = h), so the mark is too, and no pixel lies
// outside the box. Each row's half-width is solved in a double, which is
// exact for boxes up to a few thousand pixels; beyond that the answer is
// still the same for every box of one size, wherever it lies.

// Columns first..last of one pixel row; empty when first > last.
struct PixelRun
{
    std::int64_t first = 0;
    std::int64_t last = -1;
    bool Empty() const { return first > last; }
};

// The covered columns of every row of one box.
//
// A box's rows depend only on its size, not on where it lies, so the rows of
// boxes up to kMaxTabledSize pixels are solved once per size and kept for
// the thread's later boxes of that size (a pattern draws thousands of
// circles in a few dozen sizes, frame after frame); larger boxes are solved
// row by row as they are asked for.
class CEllipseRows
{
public:
    static constexpr std::int64_t kMaxTabledSize = 2048;

    CEllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    // The covered columns of row y; empty off the box and for a box without
    // area (w or h zero, or h negative; a negative w mirrors the box).
    PixelRun Row(std::int64_t y) const
    {
        if (y < m_top || y >= m_bottom || m_empty)
            return {};
        if (!m_insets)
            return Solve(y);
        // Columns left + inset .. right - 1 - inset.
        const std::int32_t inset = (*m_insets)[std::size_t(y - m_top)];
        if (inset == kNoPixels)
            return {};
        return PixelRun{m_left + inset, m_right - 1 - inset};
    }

private:
    static constexpr std::int32_t kNoPixels = INT32_MIN;

    PixelRun Solve(std::int64_t y) const;

    std::int64_t m_left;
    std::int64_t m_top;
    std::int64_t m_right;
    std::int64_t m_bottom;
    bool m_empty;
    // Per row from the top: the columns left uncovered on each side.
    std::shared_ptr<const std::vector<std::int32_t>> m_insets;
};

// Whether a run belongs to an ellipse's outline or to its fill.
enum class EllipsePart {
    Outline,
    Fill,
};

// The runs of an ellipse drawn with a one-pixel outline: its outline is the
// part of the shape with a side neighbour outside it. Only rows 0..height-1
// and columns 0..width-1 (the device) are visited and reported, so a huge box
// costs no more than the device's height. Calls run(y, first, last, part)
// for every non-empty run, row by row from the top, left to right.
template <class RunSink>
void RasteriseThinEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                          std::int64_t width, std::int64_t height, RunSink&& run);

// The runs of an ellipse drawn with a two-pixel outline centred on the box's
// edge: the outline covers what the ellipse of the box grown by one pixel on
// every side covers and the ellipse of the box shrunk by one pixel does not;
// the shrunk ellipse is the fill. Clipped and reported as above.
template <class RunSink>
void RasteriseWideEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                          std::int64_t width, std::int64_t height, RunSink&& run);

// ---------------------------------------------------------------------------

namespace ellipse_detail {

// An empty run that also empties any intersection with it.
inline constexpr PixelRun kNone{INT64_MAX, INT64_MIN};

template <class RunSink>
void ClippedRun(std::int64_t y, std::int64_t first, std::int64_t last, std::int64_t width, EllipsePart part,
                RunSink& run)
{
    if (first < 0)
        first = 0;
    if (last > width - 1)
        last = width - 1;
    if (first <= last)
        run(y, first, last, part);
}

} // namespace ellipse_detail

template <class RunSink>
void RasteriseThinEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                          std::int64_t width, std::int64_t height, RunSink&& run)
{
    const CEllipseRows rows(left, top, right, bottom);
    const std::int64_t firstRow = top > 0 ? top : 0;
    const std::int64_t lastRow = bottom - 1 < height - 1 ? bottom - 1 : height - 1;
    if (firstRow > lastRow)
        return;
    auto rowOf = [&rows](std::int64_t y) {
        const PixelRun r = rows.Row(y);
        return r.Empty() ? ellipse_detail::kNone : r;
    };
    PixelRun above = rowOf(firstRow - 1);
    PixelRun row = rowOf(firstRow);
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const PixelRun below = rowOf(y + 1);
        if (!row.Empty()) {
            // Inside pixels have all four side neighbours in the shape.
            std::int64_t innerFirst = row.first + 1;
            innerFirst = innerFirst > above.first ? innerFirst : above.first;
            innerFirst = innerFirst > below.first ? innerFirst : below.first;
            std::int64_t innerLast = row.last - 1;
            innerLast = innerLast < above.last ? innerLast : above.last;
            innerLast = innerLast < below.last ? innerLast : below.last;
            if (innerFirst <= innerLast) {
                ellipse_detail::ClippedRun(y, row.first, innerFirst - 1, width, EllipsePart::Outline, run);
                ellipse_detail::ClippedRun(y, innerFirst, innerLast, width, EllipsePart::Fill, run);
                ellipse_detail::ClippedRun(y, innerLast + 1, row.last, width, EllipsePart::Outline, run);
            } else {
                ellipse_detail::ClippedRun(y, row.first, row.last, width, EllipsePart::Outline, run);
            }
        }
        above = row;
        row = below;
    }
}

template <class RunSink>
void RasteriseWideEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                          std::int64_t width, std::int64_t height, RunSink&& run)
{
    const CEllipseRows outer(left - 1, top - 1, right + 1, bottom + 1);
    const CEllipseRows inner(left + 1, top + 1, right - 1, bottom - 1);
    const std::int64_t firstRow = top - 1 > 0 ? top - 1 : 0;
    const std::int64_t lastRow = bottom < height - 1 ? bottom : height - 1;
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const PixelRun shape = outer.Row(y);
        if (shape.Empty())
            continue;
        const PixelRun fill = inner.Row(y);
        if (!fill.Empty()) {
            ellipse_detail::ClippedRun(y, shape.first, fill.first - 1, width, EllipsePart::Outline, run);
            ellipse_detail::ClippedRun(y, fill.first, fill.last, width, EllipsePart::Fill, run);
            ellipse_detail::ClippedRun(y, fill.last + 1, shape.last, width, EllipsePart::Outline, run);
        } else {
            ellipse_detail::ClippedRun(y, shape.first, shape.last, width, EllipsePart::Outline, run);
        }
    }
}
