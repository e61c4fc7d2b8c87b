#pragma once

// Runs whorlan-cli as a child process: arguments passed as they are (empty
// ones and blanks included) or as one line of shell words, limits set in
// the child, standard input empty, and the child's output captured in files
// outside the folder it works in.

#include "ExportFixtures.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

struct CliOutcome
{
    bool exited = false;
    int status = -1; // exit status when exited
    int signal = 0; // the signal that ended it otherwise
    std::string out;
    std::string err;
};

struct CliLimits
{
    rlim_t fileSize = RLIM_INFINITY; // bytes a file may grow to (SIGXFSZ ignored)
    rlim_t addressSpace = RLIM_INFINITY; // bytes of memory
};

// The arguments of whorlan-cli as a shell reads them: "loci --angle 0.3",
// quotes and all.
struct CliLine
{
    std::string words;
};

// A started whorlan-cli; Wait() collects it.
class CCliProcess
{
public:
    CCliProcess(const std::filesystem::path& cwd, const std::vector<std::string>& args, CliLimits limits = {})
        : CCliProcess(cwd, WHORLAN_CLI, args, limits)
    {}
    // Another copy of the program, at `program`.
    CCliProcess(const std::filesystem::path& cwd, const std::string& program, const std::vector<std::string>& args,
                CliLimits limits = {})
    {
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        Start(cwd, all, limits);
    }
    CCliProcess(const std::filesystem::path& cwd, const CliLine& line, CliLimits limits = {})
    {
        Start(cwd, {"/bin/sh", "-c", std::string("exec ") + WHORLAN_CLI + " " + line.words}, limits);
    }
    ~CCliProcess()
    {
        if (m_pid > 0 && !m_bWaited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    CCliProcess(const CCliProcess&) = delete;
    CCliProcess& operator=(const CCliProcess&) = delete;

    pid_t Pid() const { return m_pid; }

    CliOutcome Wait()
    {
        int raw = 0;
        ::waitpid(m_pid, &raw, 0);
        m_bWaited = true;
        CliOutcome outcome;
        outcome.exited = WIFEXITED(raw);
        outcome.status = outcome.exited ? WEXITSTATUS(raw) : -1;
        outcome.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        outcome.out = ReadBytes(m_capture / "out");
        outcome.err = ReadBytes(m_capture / "err");
        return outcome;
    }

private:
    void Start(const std::filesystem::path& cwd, std::vector<std::string> all, CliLimits limits)
    {
        const std::string out = (m_capture / "out").string();
        const std::string err = (m_capture / "err").string();
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        m_pid = ::fork();
        if (m_pid != 0)
            return;
        // The child: only calls that are safe after fork until exec.
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nullFd = ::open("/dev/null", O_RDONLY);
        if (outFd < 0 || errFd < 0 || nullFd < 0 || ::dup2(nullFd, 0) < 0 || ::dup2(outFd, 1) < 0 ||
            ::dup2(errFd, 2) < 0 || ::chdir(cwd.c_str()) != 0)
            ::_exit(120);
        // Ignored, the signal makes a write past the limit fail with EFBIG,
        // as a full disk fails with ENOSPC.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limits.fileSize, limits.fileSize};
        const rlimit addressSpace{limits.addressSpace, limits.addressSpace};
        if ((limits.fileSize != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) ||
            (limits.addressSpace != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &addressSpace) != 0))
            ::_exit(121);
        ::execv(argv[0], argv.data());
        ::_exit(122);
    }

    CTempDir m_capture;
    pid_t m_pid = -1;
    bool m_bWaited = false;
};

inline CliOutcome RunCliIn(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                           CliLimits limits = {})
{
    CCliProcess process(cwd, args, limits);
    return process.Wait();
}

// whorlan-cli with the arguments of one shell line, e.g.
// RunCli("render --angle 0.3 --radius 1 -o '" + path + "'"), in `cwd`.
inline CliOutcome RunCli(const std::string& words, const std::filesystem::path& cwd = std::filesystem::current_path())
{
    CCliProcess process(cwd, CliLine{words});
    return process.Wait();
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
