#pragma once

// What the help tests share: the committed help file and its sources, the
// topics of its table of contents, and small file helpers.

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace help_fixtures {

inline const QString HELP_FILE = QStringLiteral(WHORLAN_HELP_FILE);
inline const QString HELP_SOURCES = QStringLiteral(WHORLAN_HELP_SOURCE_DIR);

// The help window's topics, in the order of its table of contents.
inline const QStringList TOPICS{
    "The pattern",
    "The slider strip",
    "The graphs",
    "The fraction panel",
    "The menus",
    "The control panel",
    "Printing",
    "The command line: whorlan-cli",
    "Reading parastichies",
    "Measuring your own plants",
    "How patterns grow",
    "The Measure window",
    "The Grow window",
};

inline bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray data(size, Qt::Uninitialized);
    for (char& byte : data)
        byte = static_cast<char>(generator.bounded(256));
    return data;
}

} // namespace help_fixtures
