#include "CommandStatus.h"

#include "export/InterruptCleanup.h"
#include "export/MessageText.h"
#include "export/OutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

namespace {

// Kept ready in fixed storage: the terminate handler may run with no memory
// left to allocate.
constexpr std::size_t SUBJECT_CAPACITY = 4200;
char g_subject[SUBJECT_CAPACITY] = "whorlan-cli: ";
// What an interruption says once the output is in place.
std::string g_writtenNotice;

int Report(const std::string& reason, int status)
{
    // The parser's own messages quote what was typed as it was typed.
    std::cerr << "whorlan-cli: " << MessageText(reason) << '\n';
    return status;
}

void Say(const char* text)
{
    std::size_t size = std::strlen(text);
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, size);
        if (written <= 0)
            return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

[[noreturn]] void OnTerminate()
{
    RemoveTemporaryFiles();
    const char* reason = "an unexpected error";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            reason = "not enough memory";
        } catch (const std::exception& other) {
            reason = other.what();
        } catch (...) {
        }
    }
    if (ProgressLineOpen())
        Say("\n");
    Say(g_subject);
    Say(reason);
    Say("\n");
    ::_exit(EXIT_FAILED);
}

} // namespace

int Failed(const std::string& reason)
{
    return Report(reason, EXIT_FAILED);
}

int BadUsage(const std::string& reason)
{
    return Report(reason, EXIT_USAGE);
}

void Warn(const std::string& reason)
{
    std::cerr << "whorlan-cli: warning: " << MessageText(reason) << '\n';
}

int StandardOutputStatus()
{
    // The stream keeps no reason of its own: the system's is the one left by
    // the write that failed, this flush's or, when the stream had already
    // failed, the last one before it.
    if (std::cout)
        errno = 0;
    std::cout.flush();
    if (!std::cout)
        return Failed(std::string("Could not write standard output: ") +
                      (errno != 0 ? std::strerror(errno) : "write error"));
    return EXIT_DONE;
}

void SetCurrentOutput(const std::string& path)
{
    const std::string name = DoubleQuoted(path);
    SetInterruptNotice(path.empty() ? std::string("whorlan-cli: interrupted\n")
                                    : "whorlan-cli: interrupted; " + name + " was not written\n");
    g_writtenNotice = path.empty() ? std::string("whorlan-cli: interrupted\n")
                                   : "whorlan-cli: interrupted after " + name + " was written\n";
    const std::string subject =
        path.empty() ? std::string("whorlan-cli: ") : "whorlan-cli: Could not write " + name + ": ";
    const std::size_t size = std::min(subject.size(), SUBJECT_CAPACITY - 1);
    std::memcpy(g_subject, subject.data(), size);
    g_subject[size] = '\0';
}

bool CommitOutputFile(COutputFile& out)
{
    return out.Commit([] { SetInterruptNotice(g_writtenNotice); });
}

void InstallFailureHandler()
{
    std::set_terminate(OnTerminate);
}

int RunGuarded(const std::string& output, const std::function<int()>& run)
{
    // Ctrl-C or a SIGTERM ends the run with an earlier output file intact,
    // no temporary file left and one line saying so, and then by the signal
    // itself, so that a shell's loop stops too.
    const CInterruptCleanup cleanup;
    SetCurrentOutput(output);
    InstallFailureHandler();
    try {
        return run();
    } catch (const std::bad_alloc&) {
        return Failed("not enough memory");
    } catch (const std::exception& error) {
        return Failed(error.what());
    }
}
