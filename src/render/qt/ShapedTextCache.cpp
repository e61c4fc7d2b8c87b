#include "render/qt/ShapedTextCache.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <QThread>

#include <algorithm>
#include <vector>

CShapedTextCache::CShapedTextCache(QPainter& painter, const QFont& font)
    : m_font(font), m_layoutFont(painter.font()), m_dpiX(painter.device()->logicalDpiX()),
      m_dpiY(painter.device()->logicalDpiY()), m_metrics(painter.fontMetrics()), m_ascent(m_metrics.ascent()),
      m_descent(m_metrics.descent())
{}

namespace {

// The kept glyphs hold on to Qt's font engines, which must go before the
// application takes the font system down: the caches are dropped as the
// application ends, and only its own thread keeps any.
std::vector<std::shared_ptr<CShapedTextCache>>& Caches()
{
    static std::vector<std::shared_ptr<CShapedTextCache>> caches;
    return caches;
}

void DropCaches()
{
    Caches().clear();
}

} // namespace

std::shared_ptr<CShapedTextCache> CShapedTextCache::For(QPainter& painter, const QFont& font)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return std::make_shared<CShapedTextCache>(painter, font);
    std::vector<std::shared_ptr<CShapedTextCache>>& caches = Caches();
    const QPaintDevice* device = painter.device();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    for (const auto& cache : caches)
        if (cache->m_dpiX == dpiX && cache->m_dpiY == dpiY && cache->m_font == font)
            return cache;
    if (caches.empty())
        qAddPostRoutine(DropCaches);
    if (caches.size() == kFonts)
        caches.erase(caches.begin());
    caches.push_back(std::make_shared<CShapedTextCache>(painter, font));
    return caches.back();
}

bool CShapedTextCache::Keeps(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

const ShapedText* CShapedTextCache::Find(std::string_view text)
{
    if (!Keeps(text))
        return nullptr;
    if (const auto found = m_texts.find(text); found != m_texts.end())
        return &found->second;
    if (m_texts.size() >= kTexts)
        m_texts.clear();

    const QString qtext = QString::fromLatin1(text.data(), qsizetype(text.size()));
    ShapedText shaped;
    // The width as the metrics give it, which is what a one-off measure says.
    shaped.width = m_metrics.horizontalAdvance(qtext);

    QTextLayout layout(qtext, m_layoutFont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e9);
    layout.endLayout();
    if (line.isValid()) {
        const qreal baseline = line.y() + line.ascent();
        shaped.runs = layout.glyphRuns();
        for (QGlyphRun& run : shaped.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions)
                position.ry() -= baseline;
            run.setPositions(positions);
        }
    }
    return &m_texts.emplace(std::string(text), std::move(shaped)).first->second;
}
