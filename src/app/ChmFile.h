#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct chmFile;

// A compiled HTML help file (CHM), open for reading through chmlib.
//
// Paths inside the file are absolute and use forward slashes
// ("/index.html", "/images/golden-angle.png"). Topic names found in the
// file's own data ("index.html", "ms-its:x.chm::/index.html") are turned into
// that form by InternalPath.
class CChmFile
{
public:
    // Opens `path`. Returns null, and leaves nothing open, when the file is
    // missing, is a folder, cannot be read or does not carry a CHM header.
    static std::unique_ptr<CChmFile> Open(const QString& path);

    ~CChmFile();
    CChmFile(const CChmFile&) = delete;
    CChmFile& operator=(const CChmFile&) = delete;

    // The file system path the file was opened from.
    const QString& FilePath() const { return m_filePath; }

    bool Contains(const QString& internalPath) const;

    // The whole content of the object at `internalPath`; nothing when the
    // file holds no such object or it cannot be read in full.
    std::optional<QByteArray> Read(const QString& internalPath) const;

    // Every ordinary file the help consists of (pages, images, style sheets,
    // the table of contents), sorted; not the compiler's internal objects
    // ("/#SYSTEM", "/$OBJINST", "::DataSpace/...", "/_#_README_#_") and not
    // folders.
    QStringList Files() const;

    // The project options the file was compiled with, from its "/#SYSTEM"
    // object; empty when the file does not record them.
    const QString& DefaultTopic() const { return m_defaultTopic; }
    const QString& Title() const { return m_title; }
    const QString& ContentsFile() const { return m_contentsFile; }

    // `name` as an absolute path inside the file: a "ms-its:"/"mk:@MSITStore:"
    // prefix up to "::" is dropped, backslashes become slashes, a leading
    // slash is added, and a "#fragment" is kept.
    static QString InternalPath(const QString& name);

private:
    CChmFile(chmFile* handle, QString filePath);
    void ReadSystemOptions();

    chmFile* m_pHandle;
    QString m_filePath;
    QString m_defaultTopic;
    QString m_title;
    QString m_contentsFile;
};
