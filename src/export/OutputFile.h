#pragma once

#include "export/ByteSink.h"

#include <cstdio>
#include <filesystem>
#include <string>

// An export file written through the C library's buffered stream, created or
// truncated when opened.
//
// Every write, the final flush and the close are checked. A file that is not
// completed by Commit() is removed again, so a full disk or a closed pipe
// never leaves a silently shortened export behind. Only regular files are
// removed: a device or pipe named as the output (such as /dev/full or
// /dev/stdout) is left in place.
class COutputFile final : public CByteSink
{
public:
    explicit COutputFile(std::filesystem::path path);
    ~COutputFile() override;
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Creates or truncates the file; false (with ErrorMessage()) if it cannot
    // be opened for writing.
    bool Open();

    bool Write(const char* data, std::size_t size) override;

    // Flushes and closes; false when any write, the flush or the close
    // failed, in which case the incomplete file has been removed.
    bool Commit();

    // Closes and removes the incomplete file.
    void Discard();

    const std::filesystem::path& Path() const { return m_path; }

    // One line naming the file and the system's reason; empty while all is well.
    const std::string& ErrorMessage() const { return m_strError; }

private:
    void Fail(int error);
    void CloseAndRemove();
    void RemovePartial();

    std::filesystem::path m_path;
    std::FILE* m_pFile = nullptr;
    bool m_bRegular = false;
    bool m_bFailed = false;
    std::string m_strError;
};
