#pragma once

#include <csignal>
#include <string>

// What an interrupted export leaves behind: nothing but the files that were
// there before it started.
//
// A file being written lives under a temporary name until it is complete
// (see COutputFile), and that name is registered here. While a
// CInterruptCleanup exists, SIGINT and SIGTERM remove every registered
// temporary file, end an open progress line, print the notice set for the
// interruption and end the process with status 128 + the signal's number
// (130 and 143). Everything the handler does is safe in a signal handler,
// and it may run on any thread.

// Registers a temporary file's name; returns the slot to release, or -1 when
// the name is too long or every slot is taken (the file is then written all
// the same, only not removed on an interruption).
int RegisterTemporaryFile(const std::string& path);
void ReleaseTemporaryFile(int slot);

// Removes every registered temporary file now: for a process that must end
// at once (an error no handler can recover from). Safe in a signal handler.
void RemoveTemporaryFiles();

// Whether a progress line without its line feed stands on stderr.
void SetProgressLineOpen(bool open);
bool ProgressLineOpen();

// The line printed on stderr when a signal ends the process; empty for none.
// It is cut to a few hundred bytes.
void SetInterruptNotice(const std::string& line);

// Installs the handlers for its lifetime and puts the earlier ones back at
// the end. Nesting is allowed. A signal that was ignored when the guard was
// made (as a shell does for SIGINT of a background job) stays ignored.
class CInterruptCleanup
{
public:
    CInterruptCleanup();
    ~CInterruptCleanup();
    CInterruptCleanup(const CInterruptCleanup&) = delete;
    CInterruptCleanup& operator=(const CInterruptCleanup&) = delete;

private:
    struct sigaction m_savedInt
    {};
    struct sigaction m_savedTerm
    {};
};
