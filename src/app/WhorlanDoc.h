#pragma once

#include <QString>

// The document of the single-document window. Every pattern starts from the
// same defaults and nothing is saved, so the document holds no data: a new
// document is empty, and opening a file only proves that the file can be
// opened. Because nothing ever marks it modified, closing never asks to save.
class CWhorlanDoc
{
public:
    CWhorlanDoc() = default;

    // A fresh, empty document. Always succeeds.
    bool OnNewDocument();

    // Opens `path` for reading and closes it again without reading anything.
    // On failure returns false and, when `error` is given, a message that
    // names the file and the reason; the document is then left unchanged.
    bool OnOpenDocument(const QString& path, QString* error = nullptr);

    // The absolute path of the file last opened, empty for a new document.
    const QString& GetPathName() const { return m_strPathName; }

    // The name a window shows for the document: the file's name, or
    // "Untitled" for a new document.
    QString GetTitle() const;

    bool IsModified() const { return false; }

private:
    QString m_strPathName;
};
