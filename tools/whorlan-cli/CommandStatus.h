#pragma once

#include <functional>
#include <string>

class COutputFile;

// The exit statuses of whorlan-cli, the same for every command. SIGINT and
// SIGTERM end it by the signal itself, after one line (see
// CInterruptCleanup); a shell reports them as 130 and 143.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1; // the output could not be written or computed
constexpr int EXIT_USAGE = 2; // a bad option or value: nothing was done

// Prints "whorlan-cli: <reason>" as one line on stderr and returns the
// status to exit with. Whatever the reason quotes, the line stays one line
// of printable text (see MessageText).
int Failed(const std::string& reason);
int BadUsage(const std::string& reason);

// Prints "whorlan-cli: warning: <reason>" as one line on stderr: the work
// is done, but its result may not be what it seems.
void Warn(const std::string& reason);

// For the commands that print their result: flushes standard output and
// returns EXIT_DONE, or EXIT_FAILED after one line when it could not be
// written.
int StandardOutputStatus();

// The file being written, for the one line of a failure that ends the
// process from deep inside a library (see InstallFailureHandler) and for
// the notice of an interruption (see CInterruptCleanup); empty for none.
void SetCurrentOutput(const std::string& path);

// Puts the output file in place (see COutputFile::Commit). From then on an
// interruption says that the file was written: a signal that comes while
// the file is being put in place waits until it is there or gone and the
// notice says which.
bool CommitOutputFile(COutputFile& out);

// An exception that cannot reach main, such as std::bad_alloc thrown inside
// Qt code built without exception support, ends the process through
// std::terminate. This handler makes that one line ("Could not write
// "FILE": not enough memory"), removes the temporary files and exits with
// EXIT_FAILED instead of aborting.
void InstallFailureHandler();

// Runs a command's work as every command runs: SIGINT and SIGTERM guarded
// (see CInterruptCleanup), `output` (empty for none) named in the one line
// of a failure, the failure handler installed, and an exception turned into
// one line and EXIT_FAILED. Returns the exit status `run` returns.
int RunGuarded(const std::string& output, const std::function<int()>& run);
