#include "ExportFixtures.h"
#include "export/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

bool IsCharacterDevice(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// Runs `body` with files limited to `limit` bytes (a disk that is full at
// that size) and the signal for passing the limit ignored, so that the write
// fails with an error instead. Meant for a child process: the limit stays.
int WithFileSizeLimit(rlim_t limit, int (*body)(const std::filesystem::path&), const std::filesystem::path& dir)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
        std::cerr << "setrlimit failed\n";
        return 99;
    }
    return body(dir);
}

} // namespace

TEST(OutputFile, CommitLeavesExactlyTheBytesAndReplacesAnEarlierFile)
{
    const CTempDir dir;
    const auto path = dir / "whorlplot.dat";
    {
        std::ofstream earlier(path, std::ios::binary);
        earlier << std::string(5000, 'x');
    }
    COutputFile file(path);
    ASSERT_TRUE(file.Open()) << file.ErrorMessage();
    ASSERT_TRUE(file.Write("abc", 3));
    ASSERT_TRUE(file.Write(std::string("\0\n\r", 3).data(), 3));
    ASSERT_TRUE(file.Commit()) << file.ErrorMessage();
    EXPECT_TRUE(file.ErrorMessage().empty());
    EXPECT_EQ(ReadBytes(path), std::string("abc\0\n\r", 6));
}

TEST(OutputFile, AFileThatCannotBeOpenedIsNamed)
{
    const CTempDir dir;
    const auto path = dir / "no-such-folder" / "whorlplot.dat";
    COutputFile file(path);
    EXPECT_FALSE(file.Open());
    EXPECT_NE(file.ErrorMessage().find("\"" + path.string() + "\""), std::string::npos) << file.ErrorMessage();
    EXPECT_NE(file.ErrorMessage().find("No such file or directory"), std::string::npos) << file.ErrorMessage();
    EXPECT_EQ(file.ErrorMessage().find('\n'), std::string::npos);
    EXPECT_FALSE(file.Write("abc", 3));
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(dir.Empty());
}

// A full device: the buffered bytes fail when they are flushed, and the
// device itself, which is no partial file, stays where it is.
TEST(OutputFile, AFullDeviceIsReportedAndLeftAlone)
{
    ASSERT_TRUE(IsCharacterDevice("/dev/full"));
    struct Case
    {
        std::size_t bytes; // small: fails at the final flush; large: fails while writing
    };
    for (const Case c : {Case{24}, Case{1 << 20}}) {
        COutputFile file("/dev/full");
        ASSERT_TRUE(file.Open()) << file.ErrorMessage();
        const std::string data(c.bytes, 'z');
        const bool written = file.Write(data.data(), data.size());
        EXPECT_FALSE(file.Commit());
        if (c.bytes > 24) {
            EXPECT_FALSE(written);
        }
        EXPECT_EQ(file.ErrorMessage(), "Could not write \"/dev/full\": No space left on device");
        EXPECT_TRUE(IsCharacterDevice("/dev/full"));
    }
}

TEST(OutputFile, AWriteErrorRemovesTheIncompleteFile)
{
    const CTempDir dir;
    constexpr auto body = [](const std::filesystem::path& folder) {
            const auto path = folder / "whorlplot.dat";
            COutputFile file(path);
            if (!file.Open())
                return 1;
            const std::string data(10000, 'z');
            file.Write(data.data(), data.size());
            if (file.Commit())
                return 2;
            if (file.ErrorMessage() != "Could not write \"" + path.string() + "\": File too large") {
                std::cerr << file.ErrorMessage() << '\n';
                return 3;
            }
            return std::filesystem::exists(path) ? 4 : 0;
    };
    EXPECT_EXIT(std::_Exit(WithFileSizeLimit(100, body, dir.Path())), testing::ExitedWithCode(0), "");
}

TEST(OutputFile, AnUncommittedFileIsRemoved)
{
    const CTempDir dir;
    const auto discarded = dir / "discarded.dat";
    const auto abandoned = dir / "abandoned.dat";
    {
        COutputFile file(discarded);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("abc", 3));
        file.Discard();
        EXPECT_FALSE(std::filesystem::exists(discarded));
    }
    {
        COutputFile file(abandoned);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("abc", 3));
        EXPECT_TRUE(std::filesystem::exists(abandoned));
    }
    EXPECT_TRUE(dir.Empty());
}
