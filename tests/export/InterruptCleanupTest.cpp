#include "export/InterruptCleanup.h"
#include "ExportFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

void Touch(const std::filesystem::path& path)
{
    std::ofstream file(path);
    file << "partial";
}

// Registers `registered` and `released` (the latter let go again), opens a
// progress line and raises `signal` inside a cleanup scope. Meant for a
// child process: the signal ends it.
void RaiseInsideCleanup(int signal, const std::filesystem::path& registered, const std::filesystem::path& released)
{
    Touch(registered);
    Touch(released);
    RegisterTemporaryFile(registered.string());
    ReleaseTemporaryFile(RegisterTemporaryFile(released.string()));
    SetInterruptNotice("whorlan: interrupted; \"plot.dat\" was not written\n");
    const CInterruptCleanup cleanup;
    std::fputs("\r[#####-----] 5/10 points", stderr);
    std::fflush(stderr);
    SetProgressLineOpen(true);
    std::raise(signal);
    std::_Exit(0); // not reached
}

} // namespace

// SIGINT and SIGTERM remove the registered temporary files (only those),
// end the progress line, say why the run stopped and exit with 128 + the
// signal's number.
TEST(InterruptCleanup, ASignalRemovesTheTemporaryFilesAndExitsWithItsStatus)
{
    struct Case
    {
        int signal;
        int status;
    };
    for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        const CTempDir dir;
        EXPECT_EXIT(RaiseInsideCleanup(c.signal, dir / ".plot.dat.tmp", dir / "kept"),
                    testing::ExitedWithCode(c.status),
                    "5/10 points\nwhorlan: interrupted; \"plot.dat\" was not written\n$")
            << c.signal;
        EXPECT_FALSE(std::filesystem::exists(dir / ".plot.dat.tmp")) << c.signal;
        EXPECT_TRUE(std::filesystem::exists(dir / "kept")) << c.signal;
    }
}

// Outside its scope the earlier handling is back, and a signal that was
// ignored when the scope began stays ignored within it.
TEST(InterruptCleanup, TheEarlierHandlingComesBack)
{
    const CTempDir dir;
    const auto path = dir / ".left.tmp";
    EXPECT_EXIT(
        {
            Touch(path);
            RegisterTemporaryFile(path.string());
            {
                const CInterruptCleanup cleanup;
            }
            std::raise(SIGTERM);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(std::filesystem::exists(path));

    EXPECT_EXIT(
        {
            std::signal(SIGINT, SIG_IGN);
            const CInterruptCleanup cleanup;
            std::raise(SIGINT);
            std::_Exit(7);
        },
        testing::ExitedWithCode(7), "");
}
