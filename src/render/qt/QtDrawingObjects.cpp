#include "render/qt/QtDrawingObjects.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The cell a height of 0 asks for: the program's own text size.
constexpr int kDefaultCellHeight = 12;

// What "Helvetica" is drawn in. The program was made where that name stands
// for a face with Arial's metrics, so the faces metric-compatible with Arial
// come first (Liberation Sans ships with the program's dependencies), then
// Helvetica itself and its own twins. The first that the font database
// really has is taken; fontconfig would otherwise substitute whatever its
// aliases say, which on many systems is a URW face of another size.
const char* const kHelveticaFaces[] = {
    "Liberation Sans", "Arimo", "Arial", "Helvetica", "Nimbus Sans", "Nimbus Sans L", "TeX Gyre Heros",
};

// True when the font database has `family` itself, not a substitute.
bool IsInstalled(const QString& family)
{
    QFont probe(family);
    probe.setStyleStrategy(QFont::PreferOutline);
    return QFontInfo(probe).family().compare(family, Qt::CaseInsensitive) == 0;
}

int CellHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// The largest pixel size whose cell fits in `cell` pixels. Cells grow with the
// pixel size but not always by one (metrics are rounded up to whole pixels),
// so an exact fit may not exist; then the text stays within the box the
// layout reserved for it rather than overlapping its neighbours.
int PixelSizeForCell(QFont font, int cell)
{
    auto cellAt = [&font](int pixelSize) {
        font.setPixelSize(pixelSize);
        return CellHeight(font);
    };
    int size = std::max(1, cell);
    if (cellAt(size) > cell) {
        while (size > 1 && cellAt(size) > cell)
            --size;
        return size;
    }
    // Faces with a cell smaller than their em: grow while the cell still fits.
    // The bound only guards against a face whose metrics do not grow.
    while (size < 4 * cell && cellAt(size + 1) <= cell)
        ++size;
    return size;
}

} // namespace

QColor MakeQtColor(Color color)
{
    return QColor(color.r, color.g, color.b);
}

QPen MakeQtPen(const CPen& pen)
{
    const int width = std::max(1, pen.width);
    if (width == 1)
        return QPen(QBrush(MakeQtColor(pen.color)), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return QPen(QBrush(MakeQtColor(pen.color)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QBrush MakeQtBrush(const CBrush& brush)
{
    return QBrush(MakeQtColor(brush.color));
}

namespace {

QFont BuildQtFont(const CFont& font)
{
    const QString face = QString::fromLatin1(font.face ? font.face : "");
    const bool helvetica = face.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0;
    QStringList families{face};
    if (helvetica) {
        families.clear();
        for (const char* candidate : kHelveticaFaces) {
            const QString family = QString::fromLatin1(candidate);
            if (IsInstalled(family))
                families.append(family);
        }
        // None installed: the name itself, for whatever the platform's
        // substitution and the style hint give.
        if (families.isEmpty())
            families.append(face);
    }

    QFont qfont;
    qfont.setFamilies(families);
    // The hint only matters when no named family is installed. Outlines are
    // preferred because some X11 installations carry a bitmap "Helvetica" in
    // a handful of sizes, which would defeat the cell-height search.
    // Antialiasing, hinting and kerning are the platform's, as for the text
    // of the widgets around the view.
    qfont.setStyleHint(helvetica ? QFont::SansSerif : QFont::AnyStyle, QFont::PreferOutline);
    // 0 is "don't care" on the 100..900 scale; Qt's scale is the same.
    qfont.setWeight(font.weight <= 0 ? QFont::Normal : QFont::Weight(std::min(font.weight, 1000)));

    if (font.height < 0)
        qfont.setPixelSize(-font.height);
    else
        qfont.setPixelSize(PixelSizeForCell(qfont, font.height == 0 ? kDefaultCellHeight : font.height));
    return qfont;
}

} // namespace

QFont MakeQtFont(const CFont& font)
{
    // Finding the size whose cell matches asks the font database several
    // times; every paint builds a new surface, so remember the answers (the
    // program uses one or two fonts, on the GUI thread only).
    struct Known
    {
        std::string face;
        int height;
        int weight;
        QFont font;
    };
    static std::vector<Known> known;
    const std::string face = font.face ? font.face : "";
    for (const Known& k : known)
        if (k.height == font.height && k.weight == font.weight && k.face == face)
            return k.font;
    QFont built = BuildQtFont(font);
    if (known.size() < 16)
        known.push_back(Known{face, font.height, font.weight, built});
    return built;
}
