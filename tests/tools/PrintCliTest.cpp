// Runs `whorlan-cli print` as a user would: one PDF page per printed page,
// and bad options refused without leaving a file.

#include "ExportFixtures.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace {

struct PrintRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command in `cwd`, with stdout and stderr captured outside it so
// that the folder shows only what the command created.
PrintRun RunPrint(const std::string& args, const std::filesystem::path& cwd)
{
    const CTempDir capture;
    const std::string command = "cd '" + cwd.string() + "' && " + WHORLAN_CLI + " print " + args + " >'" +
                                (capture / "out").string() + "' 2>'" + (capture / "err").string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    PrintRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadBytes(capture / "out");
    run.err = ReadBytes(capture / "err");
    return run;
}

// Page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
int PdfPages(const std::string& pdf)
{
    static const std::regex page(R"(/Type\s*/Page[^s\w])");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

const char* const PATTERN = "--angle 0.381966 --radius 0.05";

} // namespace

TEST(CliPrint, WritesOnePdfPagePerPrintedPage)
{
    struct Case
    {
        const char* options;
        int pages;
        const char* mediaBox; // the sheet in points
    };
    // A4 at 300 dots per inch is 2480 x 3508 pixels, Letter 2550 x 3300, A4
    // at 150 dots per inch 1240 x 1754, A3 at 300 3508 x 4961.
    for (const Case c : {Case{"--inches 7", 1, "[0 0 595"}, Case{"--inches 10", 2, "[0 0 595"},
                         Case{"--inches 12 --page-size Letter", 4, "[0 0 612"},
                         Case{"--inches 20 --dpi 150", 6, "[0 0 595"},
                         Case{"--inches 9 --page-size a3 --numbers", 1, "[0 0 842"}}) {
        const CTempDir dir;
        const PrintRun run = RunPrint(std::string(PATTERN) + " " + c.options + " -o print.pdf", dir.Path());
        ASSERT_EQ(run.status, 0) << c.options << ": " << run.err;
        EXPECT_TRUE(run.err.empty()) << c.options << ": " << run.err;
        const std::string pdf = ReadBytes(dir / "print.pdf");
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << c.options;
        EXPECT_EQ(PdfPages(pdf), c.pages) << c.options;
        EXPECT_NE(pdf.find(std::string("/MediaBox ") + c.mediaBox), std::string::npos) << c.options;
    }
}

TEST(CliPrint, BadOptionsExitWithStatusTwoAndLeaveNoFile)
{
    struct Case
    {
        const char* options;
        const char* mentions;
    };
    for (const Case c : {Case{"--inches 0 -o print.pdf", "--inches"}, Case{"--inches 101 -o print.pdf", "--inches"},
                         Case{"--inches abc -o print.pdf", "--inches"}, Case{"-o print.pdf", "--inches"},
                         Case{"--inches 7 --page-size Foo -o print.pdf", "--page-size"},
                         Case{"--inches 7 --dpi 10 -o print.pdf", "--dpi"},
                         Case{"--inches 7 -o print.png", "--output"}}) {
        const CTempDir dir;
        const PrintRun run = RunPrint(std::string(PATTERN) + " " + c.options, dir.Path());
        EXPECT_EQ(run.status, 2) << c.options;
        EXPECT_TRUE(run.out.empty()) << c.options << ": " << run.out;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.options << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.options << ": " << run.err;
        EXPECT_TRUE(dir.Empty()) << c.options;
    }
}

TEST(CliPrint, UnwritableOutputIsReportedInOneLine)
{
    const CTempDir dir;
    const PrintRun run = RunPrint(std::string(PATTERN) + " --inches 7 -o missing/print.pdf", dir.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("missing/print.pdf"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(dir.Empty());
}
