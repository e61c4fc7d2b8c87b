// Output named as standard output goes to the descriptor already open,
// whatever it is; a name the system would refuse as too long is refused
// before any work; and a failed write to standard output says that it was
// standard output.

#include "CliProcess.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <climits>

namespace {

// whorlan-cli with its standard output one end of a socket pair, which
// cannot be opened again by name (ENXIO): the bytes that came through it.
CliOutcome RunIntoSocket(const std::filesystem::path& cwd, const std::vector<std::string>& args)
{
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        throw std::runtime_error("socketpair failed");
    std::vector<std::string> all{WHORLAN_CLI};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string err = (cwd / "stderr.txt").string();

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nullFd = ::open("/dev/null", O_RDONLY);
        if (errFd < 0 || nullFd < 0 || ::dup2(nullFd, 0) < 0 || ::dup2(ends[1], 1) < 0 || ::dup2(errFd, 2) < 0 ||
            ::chdir(cwd.c_str()) != 0)
            ::_exit(120);
        ::close(ends[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        ::execv(argv[0], argv.data());
        ::_exit(122);
    }
    ::close(ends[1]);
    CliOutcome outcome;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        outcome.out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    outcome.exited = WIFEXITED(raw);
    outcome.status = outcome.exited ? WEXITSTATUS(raw) : -1;
    outcome.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    outcome.err = ReadBytes(err);
    std::filesystem::remove(err);
    return outcome;
}

std::string Describe(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args)
        text += arg + " ";
    return text;
}

// Commands that write a file, without the file.
struct FileCommand
{
    std::vector<std::string> args;
    std::string extension;
    std::string option = "-o";
};

std::vector<FileCommand> FileCommands()
{
    const std::vector<std::string> ranges{"--angle-range",      "0.36:0.42", "--radius-range",      "0.01:0.3",
                                          "--angle-increments", "4",         "--radius-increments", "4"};
    std::vector<std::string> phaseMap{"phase-map"};
    phaseMap.insert(phaseMap.end(), ranges.begin(), ranges.end());
    return {
        {{"surface", "--angle-increments", "3", "--radius-increments", "3"}, ".dat"},
        {{"surface", "--angle-increments", "3", "--radius-increments", "3", "--format", "gnuplot"}, ".txt"},
        {phaseMap, ".csv"},
        {phaseMap, ".png"},
        {{"render", "--angle", "0.381966", "--radius", "0.05", "--size", "200x150"}, ".svg"},
        {{"analyze", "--angle", "0.381966", "--radius", "0.05"}, ".png", "--picture"},
    };
}

} // namespace

// Each name of descriptor 1 gets the same bytes the command writes to a
// file, through a socket that a fresh open of the name would refuse.
TEST(CliStandardOutput, NamesOfStandardOutputWriteToTheOpenDescriptor)
{
    // The surface files, whose format is chosen by --format and not by the
    // name's extension.
    const std::vector<FileCommand> commands{FileCommands()[0], FileCommands()[1]};
    for (const FileCommand& command : commands) {
        const CTempDir dir;
        std::vector<std::string> toFile = command.args;
        toFile.insert(toFile.end(), {command.option, "out" + command.extension});
        const CliOutcome written = RunCliIn(dir.Path(), toFile);
        ASSERT_EQ(written.status, 0) << Describe(toFile) << written.err;
        const std::string expected = ReadBytes(dir / ("out" + command.extension));
        ASSERT_FALSE(expected.empty()) << Describe(toFile);

        for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
            std::vector<std::string> args = command.args;
            args.insert(args.end(), {command.option, name});
            const CliOutcome outcome = RunIntoSocket(dir.Path(), args);
            EXPECT_TRUE(outcome.exited) << Describe(args);
            EXPECT_EQ(outcome.status, 0) << Describe(args) << outcome.err;
            EXPECT_EQ(outcome.err, "") << Describe(args);
            EXPECT_TRUE(outcome.out == expected)
                << Describe(args) << ": " << outcome.out.size() << " bytes, not " << expected.size();
            EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"out" + command.extension}) << Describe(args);
        }
    }
}

// A name the system would refuse is refused as bad usage, naming the option
// and the file, before the command computes anything and before any file
// is made: the whole name too long, or one name in it.
TEST(CliStandardOutput, AnOverlongOutputNameIsRefusedBeforeAnyWork)
{
    const std::string longPart(NAME_MAX + 1, 'n');
    std::string longPath;
    while (longPath.size() < PATH_MAX)
        longPath += "dir/";
    struct NameCase
    {
        std::string name;
        std::string why;
    };
    for (const FileCommand& command : FileCommands()) {
        for (const NameCase& c : {NameCase{longPart + command.extension, "a name in it has"},
                                  NameCase{"sub/" + longPart + command.extension, "a name in it has"},
                                  NameCase{longPath + "out" + command.extension, "bytes, the system takes at most"}}) {
            const CTempDir dir;
            std::vector<std::string> args = command.args;
            args.insert(args.end(), {command.option, c.name});
            const CliOutcome outcome = RunCliIn(dir.Path(), args);
            const std::string option = command.option == "-o" ? "--output" : command.option;
            EXPECT_EQ(outcome.status, 2) << Describe(args);
            EXPECT_EQ(
                outcome.err.rfind("whorlan-cli: " + option + ": the file name \"" + c.name + "\" is too long (", 0), 0u)
                << outcome.err;
            EXPECT_NE(outcome.err.find(c.why), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
            EXPECT_EQ(outcome.out, "") << Describe(args);
            EXPECT_TRUE(dir.Empty()) << Describe(args);
        }
        // At the limit the name is taken.
        const CTempDir dir;
        std::vector<std::string> args = command.args;
        const std::string longest = std::string(NAME_MAX - command.extension.size(), 'n') + command.extension;
        args.insert(args.end(), {command.option, longest});
        const CliOutcome outcome = RunCliIn(dir.Path(), args);
        EXPECT_EQ(outcome.status, 0) << Describe(args) << outcome.err;
        EXPECT_TRUE(std::filesystem::exists(dir / longest)) << Describe(args);
    }
}

// Printed results that cannot be written say where they were going, as a
// file's failure names the file.
TEST(CliStandardOutput, AFailedPrintNamesStandardOutput)
{
    const std::vector<std::string> commands{
        "loci --angle 0.381966 --radius 0.05",
        "loci --angle 0.381966 --radius 0.05 --format csv",
        "density --angle 0.381966 --radius 0.05",
        "analyze --angle 0.381966 --radius 0.05",
    };
    for (const std::string& command : commands) {
        const CliOutcome outcome = RunCli(command + " > /dev/full");
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_EQ(outcome.err, "whorlan-cli: Could not write standard output: No space left on device\n") << command;
    }
}
