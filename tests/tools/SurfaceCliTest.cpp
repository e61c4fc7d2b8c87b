// Runs `whorlan-cli surface` as a user would and checks its file against the
// export library's own sweep started from the program's first-export state.

#include "CliProcess.h"
#include "ExportFixtures.h"
#include "export/SurfacePlot.h"
#include "export/SurfacePlotSettings.h"
#include "export/SurfaceStart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace {

// Runs the command in `cwd`; its output is captured outside that folder,
// which shows only what the command created.
CliOutcome RunSurface(const std::string& args, const std::filesystem::path& cwd)
{
    // `args` is one string in which single quotes group text as in a shell: `' +3'` reaches the
    // command with its blank, and `''` as an empty argument.
    return RunCli("surface " + args, cwd);
}

// What the program would hold for a surface plot: the control panel's
// ranges and progression, the dialog's choices.
struct Settings
{
    // These initial values have to equal what the command uses without options: one test compares
    // `Settings{}` with a run that has no arguments, and the other cases set just the fields their
    // options change.
    double angleLow = 0.0;
    double angleHigh = 1.0;
    double radiusLow = 0.1;
    double radiusHigh = 1.0;
    bool arithmetic = false;
    int angles = 10;
    int radii = 10;
    int quantity = PLOT_MAX_DENSITY;
    int fileType = PLOT_FILE_BINARY;
    int samples = 200;
    int width = 627;
    int height = 479;
};

// The export the library writes for `s`, from a fresh view of the client size
// laid out, computed with both sliders at 0 and sampled as its first paint
// samples, one point after another on that one model.
std::string LibraryExport(const Settings& s, const CTempDir& dir)
{
    // The settings go in by position, and the first four are all doubles, so a swapped pair would
    // still compile. The start is made anew on each call because the points are computed one after
    // another on its engine; one that had already run a sweep would not be in the first-export
    // state.
    const SurfaceStart start =
        StartSurfaceSweep(SurfaceStartSettings{s.angleLow, s.angleHigh, s.radiusLow, s.radiusHigh, s.arithmetic,
                                               s.samples, s.quantity, s.fileType, s.width, s.height});

    const auto path = dir / "library-export";
    const SurfacePlotResult result = CreateSurfacePlot(*start.engine, start.sweep, s.angles, s.radii, path);
    // EXPECT instead of ASSERT, since gtest's ASSERT macros need a function returning void and
    // this one returns the bytes.
    EXPECT_TRUE(result.ok) << result.message;
    const std::string bytes = ReadBytes(path);
    // Removed so that the folder again holds just what the command wrote, and so that the next
    // call in a loop starts without an earlier file under this name.
    std::filesystem::remove(path);
    return bytes;
}

// One sweep stated twice, as command-line text and as library settings. The two have to be changed
// together, because the test compares the resulting files byte for byte.
struct Case
{
    const char* args;
    Settings settings;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture. Fields they leave alone
// keep the defaults.
Settings With(void (*change)(Settings&))
{
    Settings s;
    change(s);
    return s;
}

// Gives false when the path does not exist, because `stat` then fails, so a deleted device counts
// as no device.
bool IsCharacterDevice(const char* path)
{
    // The word `struct` is needed here: `stat` is also the name of the function called below and
    // would hide the type.
    struct stat info
    {};
    return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

// Counts line ends, so text after the last newline is not counted: "a\nb" gives 1.
int Lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(CliSurface, TheDefaultExportIsTheProgramsFirstExport)
{
    const CTempDir dir;
    const CliOutcome run = RunSurface("", dir.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(run.err.empty()) << run.err; // no progress bar without a terminal

    const std::string bytes = ReadBytes(dir / "whorlplot.dat");
    // 10 angles times 10 radii are 100 points of 24 bytes after 12 fixed bytes: 12 + 2400 = 2412.
    // It is an ASSERT so that the decoder below gets a file of full length.
    ASSERT_EQ(bytes.size(), 2412u);
    const DecodedPlot plot = DecodeBinaryPlot(bytes);
    EXPECT_EQ(plot.angleCount, 10);
    EXPECT_EQ(plot.radiusCount, 10);
    EXPECT_EQ(plot.zKind, 0);
    EXPECT_EQ(bytes, LibraryExport(Settings{}, dir));
}

TEST(CliSurface, WritesTheBytesOfTheLibrarySweep)
{
    const CTempDir dir;
    // In each case the angle count differs from the radius count, so exchanging the two would
    // change the file. The sizes given differ in width and height for the same reason.
    const std::vector<Case> cases = {
        {"--angle-range 0.3:0.4 --quantity max-density-radius --format gnuplot --angle-increments 4 "
         "--radius-increments 3 --samples 50",
         With([](Settings& s) {
             // The decimals here and in the option text have to give the same doubles; a
             // difference in the last bit could already change the bytes.
             s.angleLow = 0.3;
             s.angleHigh = 0.4;
             s.quantity = PLOT_MAX_DENSITY_RADIUS;
             s.fileType = PLOT_FILE_GNUPLOT;
             s.angles = 4;
             s.radii = 3;
             s.samples = 50;
         })},
        {"--arithmetic --radius-range 2:50 --quantity sequence-interval --angle-increments 3 --radius-increments 5 "
         "--size 700x520",
         With([](Settings& s) {
             s.arithmetic = true;
             s.radiusLow = 2.0;
             s.radiusHigh = 50.0;
             s.quantity = PLOT_SEQUENCE_INTERVAL;
             s.angles = 3;
             s.radii = 5;
             s.width = 700;
             s.height = 520;
         })},
        {"--radius-range 0:0.2 --angle-range 0.001:0.999 --quantity max-density-radius --angle-increments 5 "
         "--radius-increments 4 --size 400x300 --samples 1000",
         With([](Settings& s) {
             // Values at the edge of what is accepted: an upper radius bound of 0.1 is refused
             // further down, and 1000 is the most samples the control panel takes.
             s.radiusLow = 0.0;
             s.radiusHigh = 0.2;
             s.angleLow = 0.001;
             s.angleHigh = 0.999;
             s.quantity = PLOT_MAX_DENSITY_RADIUS;
             s.angles = 5;
             s.radii = 4;
             s.width = 400;
             s.height = 300;
             s.samples = 1000;
         })},
    };
    for (const Case& c : cases) {
        // All cases write to the same name, so each run also has to replace the file of the one
        // before.
        const CliOutcome run = RunSurface(std::string(c.args) + " -o out", dir.Path());
        ASSERT_EQ(run.status, 0) << c.args << ": " << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
        EXPECT_EQ(ReadBytes(dir / "out"), LibraryExport(c.settings, dir)) << c.args;
    }
}

// A sign and blanks are part of the notation of every number.
TEST(CliSurface, RangesAndCountsMayHaveASignAndBlanks)
{
    const CTempDir dir;
    const CliOutcome spelled = RunSurface(
        "--angle-range +0:1 --radius-range ' 0.1 : +1 ' --angle-increments ' +3' "
        "--radius-increments '4 ' -o spelled",
        dir.Path());
    const CliOutcome plain = RunSurface(
        "--angle-range 0:1 --radius-range 0.1:1 --angle-increments 3 --radius-increments 4 -o plain", dir.Path());
    ASSERT_EQ(spelled.status, 0) << spelled.err;
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(ReadBytes(dir / "spelled"), ReadBytes(dir / "plain"));
    // 3 angles times 4 radii give 12 points, 300 bytes. Equality alone would also hold if both
    // runs had ignored their counts in the same way; the size rules that out.
    EXPECT_EQ(ReadBytes(dir / "plain").size(), 12u + 12u * 24u);
}

TEST(CliSurface, AnyNumberOfJobsGivesTheSameBytes)
{
    const CTempDir dir;
    // `radiusLow` is not set because its default, 0.1, is already the lower bound in the command's
    // `0.1:0.5`.
    const Settings s = With([](Settings& s) {
        s.angleLow = 0.35;
        s.angleHigh = 0.4;
        s.radiusHigh = 0.5;
        s.quantity = PLOT_MAX_DENSITY_RADIUS;
        s.angles = 5;
        s.radii = 7;
    });
    const std::string expected = LibraryExport(s, dir);
    ASSERT_EQ(expected.size(), 12u + 35u * 24u);
    // The 35 points, 5 angles by 7 radii, divide evenly by neither 2 nor 3, so these job counts
    // cannot all get equal shares. The expected bytes come from a single sequential sweep.
    for (const char* jobs : {"1", "2", "3"}) {
        const CliOutcome run = RunSurface(std::string("--angle-range 0.35:0.4 --radius-range 0.1:0.5 "
                                                      "--quantity max-density-radius --angle-increments 5 "
                                                      "--radius-increments 7 -o out --jobs ") +
                                              jobs,
                                          dir.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(dir / "out"), expected) << "--jobs " << jobs;
    }
}

TEST(CliSurface, TheDefaultFileIsInTheWorkingDirectoryAndReplaced)
{
    struct NameCase
    {
        const char* format;
        const char* name;
        // A size of 0 marks the text format, whose length depends on the digits written; its lines
        // are counted instead.
        std::size_t size;
    };
    for (const NameCase c :
         {NameCase{"binary", "whorlplot.dat", 12 + 9 * 24}, NameCase{"gnuplot", "whorlplot.txt", 0}}) {
        // A new folder for each format, otherwise the file count at the end of the loop would
        // include the file of the previous one.
        const CTempDir dir;
        {
            // The old file is far longer than the new one, 50000 bytes against 228, so overwriting
            // without truncating would leave a tail of 'x'. The inner block closes the stream
            // before the command runs.
            std::ofstream earlier(dir / c.name);
            earlier << std::string(50000, 'x');
        }
        const CliOutcome run =
            RunSurface(std::string("--angle-increments 3 --radius-increments 3 --format ") + c.format, dir.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string bytes = ReadBytes(dir / c.name);
        // This works as long as the new output has no 'x' byte of its own, which also matters for
        // the binary format if the settings here change.
        EXPECT_EQ(bytes.find('x'), std::string::npos) << c.name;
        if (c.size > 0)
            EXPECT_EQ(bytes.size(), c.size);
        else
            EXPECT_EQ(Lines(bytes), 3 * 3 + 3) << bytes;
        // Exactly one entry: neither a backup of the old file nor a temporary one stays behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(CliSurface, BadOptionsExitWithStatusTwoAndCreateNothing)
{
    struct BadCase
    {
        const char* args;
        const char* mentions;
    };
    for (const BadCase c : {
             // Two of these ranges are in order but too narrow for their 1000 points: 0.5 to
             // 0.50000000000001 leaves steps of about 1e-17, while doubles just above 0.5 lie
             // about 1.1e-16 apart, so neighbouring points would coincide. Near 100 the spacing is
             // about 1.4e-14, as wide as the whole range given there.
             BadCase{"--angle-range 0.5:0.2", "--angle-range"},
             BadCase{"--angle-range 0.5:0.5", "--angle-range"},
             BadCase{"--angle-range 1:1", "--angle-range"},
             BadCase{"--angle-range 0:1.5", "--angle-range"},
             BadCase{"--angle-range abc", "--angle-range"},
             BadCase{"--angle-range 0:nan", "--angle-range"},
             BadCase{"--angle-range 0.1", "--angle-range"},
             BadCase{"--radius-range 0:0.1", "--radius-range"},
             BadCase{"--radius-range 101:200", "--radius-range"},
             BadCase{"--radius-range 1:inf", "--radius-range"},
             BadCase{"--angle-range 0.5:0.50000000000001 --angle-increments 1000", "--angle-range"},
             BadCase{"--radius-range 99.99999999999999:100 --radius-increments 1000", "--radius-range"},
             BadCase{"--angle-increments 2", "--angle-increments"},
             BadCase{"--radius-increments 1001", "--radius-increments"},
             BadCase{"--angle-increments ten", "--angle-increments"},
             BadCase{"--quantity volume", "--quantity"},
             BadCase{"--format png", "--format"},
             BadCase{"--samples 1", "--samples"},
             BadCase{"--jobs 0", "--jobs"},
             BadCase{"--size 0x5", "--size"},
             BadCase{"--bogus", "--bogus"},
             BadCase{"-o ''", "--output: the file name is empty"},
             BadCase{"--angle-range 0:1e-400x", "--angle-range"},
             BadCase{"--angle-increments ' 3.5'", "--angle-increments: ' 3.5' is not a whole number"},
             BadCase{"--jobs 1e3", "--jobs"},
         }) {
        const CTempDir dir;
        const CliOutcome run = RunSurface(c.args, dir.Path());
        // Status 2 stands for a bad command line; the failures to open or write the output in the
        // tests below give 1.
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_TRUE(run.out.empty()) << c.args;
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 1) << c.args << ": " << run.err;
        // The options have to be checked before the output is opened, or a refused run would leave
        // an empty file or truncate an existing one.
        EXPECT_TRUE(dir.Empty()) << c.args;
    }
}

TEST(CliSurface, AnOutputThatCannotBeOpenedIsNamed)
{
    const CTempDir dir;
    const auto path = dir / "missing" / "plot.dat";
    const CliOutcome run = RunSurface("--angle-increments 3 --radius-increments 3 -o " + path.string(), dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "whorlan-cli: Could not open \"" + path.string() + "\" for writing: No such file or directory\n");
    // The missing parent folder is not created on the way.
    EXPECT_TRUE(dir.Empty());
}

TEST(CliSurface, AFullDiskIsAFailure)
{
    const CTempDir dir;
    // On Linux `/dev/full` opens normally and fails each write with "No space left on device".
    // Nine points make just 228 bytes, which a buffered stream may hold back until it is flushed
    // or closed, so an error at that late point has to be reported too.
    const CliOutcome run = RunSurface("--angle-increments 3 --radius-increments 3 -o /dev/full", dir.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "whorlan-cli: Could not write \"/dev/full\": No space left on device\n");
    // The failed run must not have deleted the output path or put a regular file in its place.
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
    EXPECT_TRUE(dir.Empty());
}

TEST(CliSurface, HelpListsTheOptions)
{
    const CTempDir dir;
    const CliOutcome run = RunSurface("--help", dir.Path());
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--angle-range", "--radius-range", "--arithmetic", "--angle-increments", "--radius-increments", "--quantity",
          "--format", "--samples", "--size", "--output", "--jobs"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    EXPECT_TRUE(dir.Empty());
}
