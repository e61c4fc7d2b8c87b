#include "export/OutputFile.h"
#include "ExportFixtures.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

bool IsCharacterDevice(const char* path)
{
    struct stat info
    {};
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

// Writes 95434 bytes as "out.svg" in `chunk`-byte calls, with files limited
// to `limit` bytes; 0 when it fails as it should: the reason named, the
// earlier file's bytes kept and nothing else in the folder. Meant for a
// child process: the limit stays.
int WriteWithFileSizeLimit(rlim_t limit, const std::filesystem::path& folder, std::size_t chunk)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
        return 99;
    const auto target = folder / "out.svg";
    COutputFile file(target);
    if (!file.Open())
        return 1;
    const std::string data(chunk, 'z');
    for (std::size_t total = 0; total < 95434; total += chunk)
        file.Write(data.data(), data.size());
    if (file.Commit())
        return 2;
    if (file.ErrorMessage() != "Could not write \"" + target.string() + "\": File too large") {
        std::cerr << file.ErrorMessage() << '\n';
        return 3;
    }
    if (ReadBytes(target) != "earlier")
        return 4;
    return std::distance(std::filesystem::directory_iterator(folder), {}) == 1 ? 0 : 5;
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

// Files limited to `limit` bytes: every write that passes the limit takes
// part of its bytes or none, the file fails naming the reason, and the earlier
// file keeps its bytes; no temporary file is left in the folder.
TEST(OutputFile, AShortWriteFailsAndKeepsTheEarlierFile)
{
    struct Case
    {
        rlim_t limit;
        std::size_t chunk; // bytes a Write call is given
    };
    // Limits inside the first buffer, at a buffer's end and in a later one;
    // small writes (the records of the surface files) and one large write.
    for (const Case c : {Case{100, 24}, Case{20000, 24}, Case{65536, 20}, Case{70001, 24}, Case{20000, 95434}}) {
        const CTempDir dir;
        const auto path = dir / "out.svg";
        {
            std::ofstream earlier(path, std::ios::binary);
            earlier << "earlier";
        }
        EXPECT_EXIT(std::_Exit(WriteWithFileSizeLimit(c.limit, dir.Path(), c.chunk)), testing::ExitedWithCode(0), "")
            << "limit " << c.limit << ", chunk " << c.chunk;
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
        return std::filesystem::is_empty(folder) ? 0 : 4;
    };
    EXPECT_EXIT(std::_Exit(WithFileSizeLimit(100, body, dir.Path())), testing::ExitedWithCode(0), "");
}

// Nothing of the file appears before Commit: an abandoned or discarded file
// leaves the folder as it was, an earlier file of the name included.
TEST(OutputFile, NothingAppearsBeforeCommit)
{
    const CTempDir dir;
    const auto discarded = dir / "discarded.dat";
    const auto abandoned = dir / "abandoned.dat";
    const auto earlier = dir / "earlier.dat";
    {
        std::ofstream file(earlier, std::ios::binary);
        file << "earlier";
    }
    {
        COutputFile file(discarded);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("abc", 3));
        EXPECT_FALSE(std::filesystem::exists(discarded));
        file.Discard();
        EXPECT_FALSE(file.Commit());
    }
    {
        COutputFile file(abandoned);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(std::string(200000, 'a').data(), 200000));
        EXPECT_FALSE(std::filesystem::exists(abandoned));
    }
    {
        COutputFile file(earlier);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(std::string(200000, 'b').data(), 200000));
        EXPECT_EQ(ReadBytes(earlier), "earlier");
    }
    EXPECT_EQ(ReadBytes(earlier), "earlier");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// The replacement keeps the permissions of the file it replaces, and a
// symbolic link stays a link to the file, which is the one replaced.
TEST(OutputFile, ReplacesTheFileBehindALinkAndKeepsItsPermissions)
{
    const CTempDir dir;
    std::filesystem::create_directory(dir / "real");
    const auto real = dir / "real" / "plot.txt";
    const auto link = dir / "plot.txt";
    {
        std::ofstream file(real, std::ios::binary);
        file << "earlier";
    }
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    std::filesystem::create_symlink(std::filesystem::path("real") / "plot.txt", link);

    COutputFile file(link);
    ASSERT_TRUE(file.Open()) << file.ErrorMessage();
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit()) << file.ErrorMessage();

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "new");
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "real"), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// What cannot be replaced is written in place and never removed: a device
// takes the bytes; a folder of the name cannot be opened.
TEST(OutputFile, DevicesAreWrittenInPlaceAndFoldersRefused)
{
    {
        COutputFile file("/dev/null");
        ASSERT_TRUE(file.Open()) << file.ErrorMessage();
        ASSERT_TRUE(file.Write(std::string(100000, 'n').data(), 100000));
        EXPECT_TRUE(file.Commit()) << file.ErrorMessage();
        EXPECT_TRUE(IsCharacterDevice("/dev/null"));
    }
    const CTempDir dir;
    std::filesystem::create_directory(dir / "whorlplot.dat");
    COutputFile file(dir / "whorlplot.dat");
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(file.ErrorMessage(),
              "Could not open \"" + (dir / "whorlplot.dat").string() + "\" for writing: Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "whorlplot.dat"));
}
