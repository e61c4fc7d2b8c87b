#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a help file's table of contents.
struct HelpTopic
{
    QString name; // the text shown in the list
    QString local; // the page it opens, as written ("pattern.html"); may be empty for a heading
    int depth = 0; // 0 for the outermost list, 1 for a list nested in it, ...

    bool operator==(const HelpTopic&) const = default;
};

// Reads the table of contents of a help project (a ".hhc" sitemap: nested
// <UL> lists of <LI><OBJECT type="text/sitemap"> entries whose <param>
// elements carry "Name" and "Local"). Tags and attribute names are matched
// without regard to case, as help compilers write them either way; entries
// without a name are skipped. Returns the entries in document order.
QList<HelpTopic> ParseHelpContents(const QByteArray& sitemap);
