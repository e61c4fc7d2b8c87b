// whorlan-cli among other Unix tools: Ctrl-C stops the shell loop that runs
// it, a file-size limit is a failed write, and what an interrupted command
// says about its file is true whenever the signal comes.

#include "CliProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

namespace {

const std::string EARLIER = "the earlier file";

void WriteEarlier(const std::filesystem::path& path)
{
    std::ofstream file(path, std::ios::binary);
    file << EARLIER;
}

// A surface sweep that takes minutes, so that it is surely running.
const char* const LONG_SWEEP = "surface --angle-increments 1000 --radius-increments 1000 --jobs 1";

// Whether `pid` has a handler of its own for `signal` (the SigCgt mask of
// its status).
bool CatchesSignal(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    return false;
}

// Whether `pid` runs whorlan-cli itself, not a fork of the shell that has
// yet to become it (which catches Ctrl-C as the shell does).
bool IsCommand(pid_t pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name == "whorlan-cli";
}

// The first command the script has started, once it holds its output open
// and has taken over Ctrl-C: a fork of the shell that has not yet become
// the command may hold the shell's files, and a signal before the handler
// is in place ends the command silently.
pid_t RunningCommand(const CCliProcess& script, const std::filesystem::path& folder)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const pid_t child : script.Children()) {
            if (IsCommand(child) && HasFileOpenIn(child, folder) && CatchesSignal(child, SIGINT))
                return child;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

} // namespace

// Ctrl-C reaches the whole foreground job, the shell and the command alike.
// The command cleans up, says so in one line and ends by the signal, and the
// shell, seeing its command killed by SIGINT, stops the loop: no later round
// runs, and nothing after the loop.
TEST(CliInterrupt, CtrlCStopsTheShellLoop)
{
    const CTempDir dir;
    CCliProcess script(dir.Path(), CliScript{std::string("for i in 1 2 3; do \"$WHORLAN_CLI\" ") + LONG_SWEEP +
                                                 " -o plot$i.dat; echo \"round $i over\"; done; echo 'loop over'",
                                             true});
    ASSERT_GT(RunningCommand(script, dir.Path()), 0);
    ::kill(-script.Pid(), SIGINT);
    const CliOutcome outcome = script.Wait();

    EXPECT_FALSE(outcome.exited) << outcome.out;
    EXPECT_EQ(outcome.signal, SIGINT);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "whorlan-cli: interrupted; \"plot1.dat\" was not written\n");
    EXPECT_TRUE(dir.Empty());
}

// A signal sent to the command alone: the shell goes on and reports the
// status 128 + the signal's number, as the exit-status table says.
TEST(CliInterrupt, TheShellReportsTheSignalsStatus)
{
    struct Case
    {
        int signal;
        const char* status;
    };
    for (const Case c : {Case{SIGINT, "130"}, Case{SIGTERM, "143"}}) {
        const CTempDir dir;
        WriteEarlier(dir / "plot.dat");
        CCliProcess script(
            dir.Path(), CliScript{std::string("\"$WHORLAN_CLI\" ") + LONG_SWEEP + " -o plot.dat; echo \"status $?\""});
        const pid_t command = RunningCommand(script, dir.Path());
        ASSERT_GT(command, 0);
        ::kill(command, c.signal);
        const CliOutcome outcome = script.Wait();

        EXPECT_EQ(outcome.status, 0) << c.signal;
        EXPECT_EQ(outcome.out, std::string("status ") + c.status + "\n");
        // The shell may add a line of its own ("Terminated").
        EXPECT_EQ(outcome.err.rfind("whorlan-cli: interrupted; \"plot.dat\" was not written\n", 0), 0u) << outcome.err;
        EXPECT_EQ(ReadBytes(dir / "plot.dat"), EARLIER);
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"plot.dat"});
    }
}

// Under a file-size limit set by the shell (SIGXFSZ at its default, as a
// user's shell has it) every writing command fails as on a full disk: one
// line naming the file, status 1, the earlier file kept and no temporary
// file left.
TEST(CliInterrupt, AFileSizeLimitIsAFailedWrite)
{
    for (const char* const command :
         {"surface --angle-increments 20 --radius-increments 20 -o out.dat",
          "surface --angle-increments 20 --radius-increments 20 --format gnuplot -o out.dat",
          "render --angle 0.381966 --radius 0.05 --numbers --size 800x600 -o out.svg",
          "print --angle 0.381966 --radius 0.05 --inches 7 -o out.pdf",
          "phase-map --angle-range 0.36:0.42 --radius-range 0.01:0.3 --angle-increments 20 --radius-increments 20 "
          "-o out.csv"}) {
        const std::string name = std::string(command).substr(std::string(command).rfind(' ') + 1);
        const CTempDir dir;
        WriteEarlier(dir / name);
        const CliOutcome outcome =
            CCliProcess(dir.Path(), CliScript{std::string("ulimit -f 1; exec \"$WHORLAN_CLI\" ") + command}).Wait();
        EXPECT_TRUE(outcome.exited) << command << ": signal " << outcome.signal;
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_EQ(outcome.err, "whorlan-cli: Could not write \"" + name + "\": File too large\n") << command;
        EXPECT_EQ(ReadBytes(dir / name), EARLIER) << command;
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{name}) << command;
    }
}

// Signals sent at many moments of short runs, most of them near the end,
// where the file is put in place: a run ends with status 0 and the new file,
// or by the signal, saying truly whether the file was written (or nothing,
// before the command has begun or after it has finished); nothing else is
// left in the folder.
//
// Where the end falls differs from machine to machine and run to run (a
// sanitizer's start and exit take far longer than the sweep), so most delays
// follow it: a signal that came too late shortens the next such delay, one
// that came before the file was in place lengthens it. Every third run is
// signalled at any moment of the run instead. The sweep is large enough that
// the time it computes with its file named is not a sliver of the run.
TEST(CliInterrupt, WhatAnInterruptedRunSaysIsTrue)
{
    const CTempDir dir;
    constexpr int SIDE = 60;
    const std::string side = std::to_string(SIDE);
    const std::vector<std::string> args{
        "surface", "--angle-increments", side, "--radius-increments", side, "--jobs", "1", "-o", "out.dat"};
    auto slowest = std::chrono::nanoseconds(0);
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(RunCliIn(dir.Path(), args).status, 0);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
    }
    const std::string written = ReadBytes(dir / "out.dat");
    ASSERT_EQ(written.size(), 12u + SIDE * SIDE * 24u);

    std::mt19937 random(2024);
    int counts[4] = {0, 0, 0, 0}; // done, not written, written, silent
    constexpr int RUNS = 120;
    double tracking = 0.9; // of the slowest run: where the end seems to fall
    for (int run = 0; run < RUNS; ++run) {
        const int signal = run % 2 == 0 ? SIGINT : SIGTERM;
        WriteEarlier(dir / "out.dat");
        const bool anyMoment = run % 3 == 0;
        const double share = anyMoment ? std::uniform_real_distribution<double>(0.2, 1.3)(random)
                                       : tracking * std::uniform_real_distribution<double>(0.95, 1.05)(random);
        CCliProcess process(dir.Path(), args);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::nanoseconds>(slowest * share));
        ::kill(process.Pid(), signal);
        const CliOutcome outcome = process.Wait();
        const std::string what = "run " + std::to_string(run) + " after " + std::to_string(share);
        const std::string now = ReadBytes(dir / "out.dat");
        if (outcome.exited) {
            ++counts[0];
            EXPECT_EQ(outcome.status, 0) << what << ": " << outcome.err;
            EXPECT_EQ(outcome.err, "") << what;
            EXPECT_EQ(now, written) << what;
        } else {
            EXPECT_EQ(outcome.signal, signal) << what;
            if (outcome.err == "whorlan-cli: interrupted; \"out.dat\" was not written\n") {
                ++counts[1];
                EXPECT_EQ(now, EARLIER) << what;
            } else if (outcome.err == "whorlan-cli: interrupted after \"out.dat\" was written\n") {
                ++counts[2];
                EXPECT_EQ(now, written) << what;
            } else if (outcome.err == "whorlan-cli: interrupted\n") {
                // Before the command had named its file: nothing is said of
                // it, and it is untouched.
                ++counts[3];
                EXPECT_EQ(now, EARLIER) << what;
            } else {
                ++counts[3];
                EXPECT_EQ(outcome.err, "") << what;
                EXPECT_TRUE(now == EARLIER || now == written) << what;
            }
        }
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"out.dat"}) << what;
        if (!anyMoment)
            tracking = std::clamp(now == written ? tracking * 0.93 : tracking * 1.07, 0.05, 2.0);
    }
    std::cout << "signals in " << RUNS << " runs: " << counts[0] << " after the end, " << counts[1]
              << " before the file was in place, " << counts[2] << " after, " << counts[3] << " said nothing\n";
    EXPECT_GT(counts[1] + counts[2], 0);
}
