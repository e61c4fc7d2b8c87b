/*
 * Turns the sitemap of a help file into a flat list of topics, each with its nesting depth, by
 * scanning for tags with regular expressions instead of building a tree. ParseHelpContents walks
 * the tags once, counting open lists and filling one entry at a time from the parameters between
 * an object's opening and closing tags. Attribute picks a value out of a tag's text and passes it
 * through DecodeEntities.
 */
#include "app/HelpContents.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The character references a sitemap's attribute values use.
QString DecodeEntities(const QString& text)
{
    static const QHash<QString, QChar> named{
        {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("lt"), QLatin1Char('<')},
        {QStringLiteral("gt"), QLatin1Char('>')},    {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0xa0)},
    };
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));

    // One pass from left to right, and replaced text is not scanned again: &amp;lt; comes out as
    // &lt; and not as a bare angle bracket.
    QString result;
    qsizetype last = 0;
    auto match = reference.globalMatch(text);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        result += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        bool ok = false;
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        // &#x41; is read as 0x41 and gives A. A number that is zero, above 0x10ffff or too large
        // to convert is kept as written, and so is an unknown name.
        if (ok && code > 0 && code <= 0x10ffff)
            result += QString::fromUcs4(&code, 1);
        else if (const auto it = named.constFind(name.toLower()); !ok && it != named.cend())
            result += *it;
        else
            result += m.captured(0);
        last = m.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

// The value of attribute `name` among `attributes` (the text of a tag after
// its name), quoted with either quote or not at all.
QString Attribute(const QString& attributes, const QString& name)
{
    static const QRegularExpression attribute(
        QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
    auto match = attribute.globalMatch(attributes);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The start is tested, not the text, because a quoted value may be empty: the group that
        // took part in the match has a start of 0 or more, the others have -1.
        for (int group = 2; group <= 4; ++group)
            if (m.capturedStart(group) >= 0)
                return DecodeEntities(m.captured(group));
    }
    return {};
}

} // namespace

QList<HelpTopic> ParseHelpContents(const QByteArray& sitemap)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)\\s*([A-Za-z]+)([^>]*)>"));
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);

    QString text = QString::fromUtf8(sitemap);
    // Removed before the scan, so that tags inside a comment neither add entries nor change the
    // depth.
    text.remove(comment);

    QList<HelpTopic> topics;
    int depth = 0; // lists open around the current point
    bool inEntry = false;
    HelpTopic entry;

    auto match = tag.globalMatch(text);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        const QString attributes = m.captured(3);

        if (name == QLatin1String("ul")) {
            // Held at 0, so a surplus closing tag cannot push later entries to a negative depth.
            depth = closing ? qMax(0, depth - 1) : depth + 1;
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                // Objects of another type switch this off, and their parameters are then skipped.
                inEntry = Attribute(attributes, QStringLiteral("type"))
                              .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
                // An entry inside one open list gets depth 0, inside two depth 1; one outside any
                // list also gets 0.
                entry = HelpTopic{{}, {}, qMax(0, depth - 1)};
            } else if (inEntry) {
                // Entries are added at the closing tag, once their parameters are in; an object
                // that is not closed adds nothing.
                if (!entry.name.isEmpty())
                    topics.append(entry);
                inEntry = false;
            }
        } else if (name == QLatin1String("param") && inEntry && !closing) {
            const QString param = Attribute(attributes, QStringLiteral("name"));
            const QString value = Attribute(attributes, QStringLiteral("value"));
            // The first of each counts; later ones (merged files, alternative
            // windows) do not replace it.
            if (param.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && entry.name.isEmpty())
                entry.name = value.trimmed();
            else if (param.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 && entry.local.isEmpty())
                entry.local = value.trimmed();
        }
    }
    return topics;
}
