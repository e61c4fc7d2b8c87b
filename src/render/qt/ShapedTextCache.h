#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QPainter;

// A text laid out once: its advance as the font's metrics measure it and its
// glyphs, positioned with the baseline at y = 0.
struct ShapedText
{
    int width = 0;
    QList<QGlyphRun> runs;
};

// Texts laid out in one font for raster devices of one resolution, kept for
// later paints on the application's thread (elsewhere a surface keeps its own
// for as long as it lives).
//
// The view repaints the same dozen labels every frame, and laying a text out
// (itemising, shaping with HarfBuzz) costs far more than drawing its glyphs;
// painting the kept glyphs gives the same pixels as drawing the text anew.
// Only printable ASCII is kept: other characters (soft hyphens, controls,
// line breaks) are treated differently by a one-off draw and a text layout,
// so such texts go the long way.
class CShapedTextCache
{
public:
    // The cache for the painter's current font (`font` being what was handed
    // to setFont) on the painter's device. At most kFonts fonts are kept; a
    // surface holds on to its cache, so one dropped meanwhile stays usable.
    static std::shared_ptr<CShapedTextCache> For(QPainter& painter, const QFont& font);

    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }

    // The text laid out, or nullptr when it is not kept (see above). The
    // result stays valid until the next call.
    const ShapedText* Find(std::string_view text);

    static bool Keeps(std::string_view text);

    CShapedTextCache(QPainter& painter, const QFont& font);

private:
    static constexpr std::size_t kFonts = 8;
    // Labels with changing numbers add a few texts a frame; past this many
    // the lot is dropped and laid out again as needed.
    static constexpr std::size_t kTexts = 4096;

    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    QFont m_font; // the key: what the surface handed to setFont
    QFont m_layoutFont; // resolved for the device, as the painter draws it
    int m_dpiX = 0;
    int m_dpiY = 0;
    QFontMetrics m_metrics;
    int m_ascent = 0;
    int m_descent = 0;
    std::unordered_map<std::string, ShapedText, Hash, std::equal_to<>> m_texts;
};
