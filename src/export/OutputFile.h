#pragma once

#include "export/ByteSink.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// An output file that is either complete or not there at all.
//
// The bytes go to a temporary file in the target's folder (an unnamed one
// where the file system has them), every write checked for every byte. Only
// Commit() makes it the target: the bytes are flushed and synced, and the
// file is renamed over the target in one step. Until then, and whenever a
// write, the sync or the rename fails, an earlier file of that name keeps
// its bytes and the temporary file is removed again; a named temporary file
// is also removed on SIGINT or SIGTERM while a CInterruptCleanup is in place
// (the steps that give it a name or take it away run with those signals
// held back, see CHeldInterrupts).
//
// A target that exists and is not a regular file (a device such as /dev/full
// or /dev/null, a pipe, an open descriptor named through /proc) cannot be
// replaced: it is written in place, every byte still checked, and never
// removed. /dev/stdout, /dev/fd/1 and /proc/self/fd/1 are the descriptor 1
// already open, written as it is rather than opened again (a socket cannot
// be): the bytes are whole when the command succeeds, but with no temporary
// file and no rename there, a failure part-way leaves what was written.
// A symbolic link is followed, so that the file it names is the one
// replaced; a name that cannot be followed (a loop of links) is refused with
// the system's reason, and its links are left alone. An existing file keeps
// its permissions; a file that the effective user may not write is refused,
// as it would be if it were written in place.
class COutputFile final : public CByteSink
{
public:
    explicit COutputFile(std::filesystem::path path);

    // Unnamed temporary files are used where the file system has them; off,
    // every file takes the way of the file systems that have none (a hidden
    // name beside the target). For the tests of that way.
    static void SetUnnamedTemporariesAllowed(bool allowed);

    ~COutputFile() override;
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // Creates the temporary file; false (with ErrorMessage()) when the file
    // cannot be written there.
    bool Open();

    bool Write(const char* data, std::size_t size) override;

    // Flushes, syncs and puts the file in place; false when any write, the
    // sync or the rename failed, in which case nothing of it is left. Once
    // the file is in place `placed` runs, before a SIGINT or SIGTERM that came
    // meanwhile is acted on (see CHeldInterrupts): what the handler then
    // says can tell that the file was written.
    bool Commit(const std::function<void()>& placed = {});

    // Removes the temporary file; the target stays as it was.
    void Discard();

    const std::filesystem::path& Path() const { return m_path; }
    bool Failed() const { return m_bFailed; }

    // One line naming the file and the system's reason; empty while all is well.
    const std::string& ErrorMessage() const { return m_strError; }

private:
    bool OpenInPlace();
    bool OpenTemporary();
    bool Flush();
    bool WriteFully(const char* data, std::size_t size);
    bool NameUnnamedTemporary();
    bool PlaceTemporary();
    void FailOpen(int error);
    void Fail(int error);
    void CloseAndRemove();

    std::filesystem::path m_path; // as given, for messages
    std::filesystem::path m_target; // symbolic links followed: the file replaced
    int m_fd = -1;
    bool m_bInPlace = false;
    bool m_bUnnamed = false;
    std::string m_strTemporary; // the temporary's name once it has one
    int m_nSlot = -1; // its registration for removal on a signal
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_nBuffered = 0;
    bool m_bFailed = false;
    std::string m_strError;
};
