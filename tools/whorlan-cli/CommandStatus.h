#pragma once

#include <functional>
#include <string>

// The exit statuses of whorlan-cli, the same for every command.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_FAILED = 1; // the output could not be written or computed
constexpr int EXIT_USAGE = 2; // a bad option or value: nothing was done
// Ended by SIGINT or SIGTERM: 128 + the signal's number, as a shell reports
// a process the signal ended.
constexpr int EXIT_INTERRUPTED = 130;
constexpr int EXIT_TERMINATED = 143;

// Prints "whorlan-cli: <reason>" as one line on stderr and returns the
// status to exit with.
int Failed(const std::string& reason);
int BadUsage(const std::string& reason);

// For the commands that print their result: flushes standard output and
// returns EXIT_DONE, or EXIT_FAILED after one line when it could not be
// written.
int StandardOutputStatus();

// The file being written, for the one line of a failure that ends the
// process from deep inside a library (see InstallFailureHandler) and for
// the notice of an interruption (see CInterruptCleanup); empty for none.
void SetCurrentOutput(const std::string& path);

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
