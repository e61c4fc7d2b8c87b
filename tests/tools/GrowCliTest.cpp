// Runs `whorlan-cli grow` and `whorlan-cli bifurcation` as a user would.

#include "CliProcess.h"
#include "ExportFixtures.h"

#include <QImage>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Each test runs the command line program in a process of its own and judges it by its exit
// status, its two output streams and the files it leaves. One-shot runs go through RunCli; the
// interruption test starts a CCliProcess instead, because it needs a pid to watch and signal while
// the sweep is still going. JSON is parsed as ordered_json so that the order of keys can be
// checked too, and CSV is split by the small helpers. A test that writes files makes its own
// temporary folder, so the tests need no order among themselves.
std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode hands back the bytes as written, which the byte-for-byte comparisons of files
    // with printed output rely on. A path that cannot be opened reads as an empty string, not as
    // an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The newline that ends the last row adds no empty line: "a\nb\n" gives two entries. So the size
// is the number of rows, header included.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Splits at each comma and knows no quoting. Empty fields are kept, a last one too: "0,,5," gives
// "0", "", "5" and "", so an index always stands for the same column.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    while (true) {
        const auto comma = line.find(',', from);
        // For the last field the count passed is npos, which substr takes as "to the end of the
        // line".
        fields.push_back(line.substr(from, comma == std::string::npos ? comma : comma - from));
        if (comma == std::string::npos)
            return fields;
        from = comma + 1;
    }
}

// Follows the links in the process's /proc fd folder and looks for a target inside `folder`,
// whatever the file is called. If the process has gone, the error code keeps the iterator's
// construction from throwing and the loop has nothing to visit; a descriptor closed between
// listing and reading is passed over.
bool HasFileOpenIn(pid_t pid, const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), error);
        // The added slash keeps out a sibling whose name merely begins the same: with folder
        // /tmp/a, /tmp/ab/x does not count.
        if (!error && target.string().rfind(folder.string() + "/", 0) == 0)
            return true;
    }
    return false;
}

TEST(GrowCli, InhibitionPrintsItsPrimordiaAndAnalysis)
{
    const CliOutcome r = RunCli("grow inhibition --count 40 --g 1.2:0.3 --start 2:0.4");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    // The keys are gathered in the order printed, so a key that is missing, added or moved fails
    // the comparison.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"model", "exponent", "count", "primordia", "divergence_degrees", "analysis"}));
    EXPECT_EQ(doc["model"], "inhibition");
    EXPECT_EQ(doc["count"], 40);
    const auto& p = doc["primordia"];
    ASSERT_EQ(p.size(), 40u);
    std::vector<std::string> fields;
    for (auto it = p[5].begin(); it != p[5].end(); ++it)
        fields.push_back(it.key());
    EXPECT_EQ(fields, (std::vector<std::string>{"index", "angle", "G", "divergence", "energy", "distance", "x", "y"}));
    // The nulls mark where a value has nothing to rest on yet: primordium 0 has no G and no
    // divergence, and primordium 1, placed by --start at angle 0.4, has no energy. Primordium 2 is
    // the first with an energy.
    EXPECT_TRUE(p[0]["G"].is_null());
    EXPECT_TRUE(p[0]["divergence"].is_null());
    EXPECT_TRUE(p[1]["energy"].is_null());
    EXPECT_TRUE(p[2]["energy"].is_number());
    EXPECT_DOUBLE_EQ(p[1]["angle"].get<double>(), 0.4);
    // The range 1.2:0.3 is spread over the primordia that have a G: index 1 gets the first end and
    // index 39, the last of 40, the second. Distances are measured against the last primordium,
    // which therefore sits at 1.
    EXPECT_DOUBLE_EQ(p[1]["G"].get<double>(), 1.2);
    EXPECT_DOUBLE_EQ(p[39]["G"].get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(p[39]["distance"].get<double>(), 1.0);
    EXPECT_TRUE(doc["divergence_degrees"]["mean"].is_number());
    EXPECT_TRUE(doc["analysis"].contains("annuli"));
}

TEST(GrowCli, DisksPrintTheirFrontsAndTransitions)
{
    const CliOutcome r = RunCli("grow disks --count 300 --radius 0.5:0.02 --slope 0.1");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(doc["model"], "disks");
    ASSERT_EQ(doc["disks"].size(), 300u);
    const auto& d = doc["disks"][299];
    for (const char* key : {"index", "x", "z", "radius", "front_pair", "handedness"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_DOUBLE_EQ(doc["disks"][1]["x"].get<double>(), 0.5);
    // This must stop the test, since back() on an empty array is undefined.
    ASSERT_FALSE(doc["transitions"].empty());
    const auto& t = doc["transitions"].back();
    // No transition follows the last one, so the pair it leads to must still be the front pair of
    // the last disk.
    EXPECT_EQ(t["to"], d["front_pair"]);
    EXPECT_TRUE(doc["analysis"].contains("annuli"));
}

TEST(GrowCli, CsvHasOneRowAnItem)
{
    const CliOutcome a = RunCli("grow inhibition --count 12 --g 0.5 --format csv");
    ASSERT_EQ(a.status, 0) << a.err;
    const auto lines = Lines(a.out);
    // The header and 12 primordia.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "index,angle,G,divergence,energy,distance,x,y");
    // Primordium 0 has no G, divergence or energy; its distance is e^(11 G).
    EXPECT_EQ(lines[1].substr(0, 7), "0,0,,,,");
    // The prefix "0,0,,,," is seven characters long, so the distance starts at position 7, and
    // stod stops at the comma behind it. With G at 0.5 and eleven steps to the last primordium,
    // the exponent is 11 * 0.5 = 5.5.
    EXPECT_DOUBLE_EQ(std::stod(lines[1].substr(7)), std::exp(5.5));
    const CliOutcome b = RunCli("grow disks --count 20 --format csv");
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(Lines(b.out)[0], "index,x,z,radius,m,n,handedness");
    EXPECT_EQ(Lines(b.out).size(), 21u);
}

TEST(GrowCli, FilesAreWrittenWholeAndMatchTheirExtension)
{
    CTempDir dir;
    const std::string json = (dir / "run.json").string();
    // No --format is given here: the extension .json or .csv picks the format of the file. On
    // standard output JSON is the default, so only the CSV comparison has to ask for its format.
    ASSERT_EQ(RunCli("grow inhibition --count 30 --g 0.4 -o '" + json + "'").status, 0);
    const CliOutcome printed = RunCli("grow inhibition --count 30 --g 0.4");
    EXPECT_EQ(ReadText(json), printed.out);
    const std::string csv = (dir / "run.csv").string();
    ASSERT_EQ(RunCli("grow disks --count 50 -o '" + csv + "'").status, 0);
    EXPECT_EQ(ReadText(csv), RunCli("grow disks --count 50 --format csv").out);
    // A format the file's extension contradicts is refused, and the file
    // stays as it was.
    const CliOutcome clash = RunCli("grow disks --count 50 --format json -o '" + csv + "'");
    EXPECT_EQ(clash.status, 2);
    // The same arguments give the same bytes each time, so a fresh run can stand for what the file
    // held before the refused one.
    EXPECT_EQ(ReadText(csv), RunCli("grow disks --count 50 --format csv").out);
}

TEST(GrowCli, PicturesArePainted)
{
    CTempDir dir;
    for (const std::string command : {"grow inhibition --count 150 --g 0.15", "grow disks --count 400 --slope 0.08"}) {
        const std::string png = (dir / "picture.png").string();
        const CliOutcome r = RunCli(command + " --width 300 --height 240 -o '" + png + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const QImage image(QString::fromStdString(png));
        EXPECT_EQ(image.width(), 300) << command;
        EXPECT_EQ(image.height(), 240) << command;
        int coloured = 0;
        // Each comparison adds 0 or 1, so the sum is the number of pixels that are not white. The
        // bound of 2000 out of 300 * 240 = 72000 is low, but a blank picture of the right size
        // cannot pass it.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                coloured += image.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(coloured, 2000) << command;
    }
}

// The capital spellings came first and scripts still use them: each is the
// same option as its lower-case name, and a refusal names the lower case.
TEST(GrowCli, CapitalNamesAreAliasesOfTheLowerCase)
{
    CTempDir dir;
    const struct
    {
        std::string lower;
        std::string capital;
    } cases[] = {
        {"grow inhibition --count 20 --g 0.7:0.2", "grow inhibition --count 20 --G 0.7:0.2"},
        {"grow inhibition --count 20 --g=0.4 --format csv", "grow inhibition --count 20 --G=0.4 --format csv"},
        {"bifurcation --g-range 0.2:0.6 --increments 3 --count 30 --starts 0.4 --jobs 1 -o '" +
             (dir / "lower.csv").string() + "'",
         "bifurcation --G-range 0.2:0.6 --increments 3 --count 30 --starts 0.4 --jobs 1 -o '" +
             (dir / "capital.csv").string() + "'"},
    };
    for (const auto& c : cases) {
        const CliOutcome lower = RunCli(c.lower, dir.Path());
        const CliOutcome capital = RunCli(c.capital, dir.Path());
        ASSERT_EQ(lower.status, 0) << c.lower << "\n" << lower.err;
        ASSERT_EQ(capital.status, 0) << c.capital << "\n" << capital.err;
        // The sweep writes its table to a file, so its standard output need not hold anything; its
        // two files are compared after the loop instead.
        if (c.lower.find(" -o ") == std::string::npos) {
            EXPECT_FALSE(lower.out.empty()) << c.lower;
        }
        EXPECT_EQ(lower.out, capital.out) << c.capital;
    }
    EXPECT_EQ(ReadText(dir / "lower.csv"), ReadText(dir / "capital.csv"));

    const struct
    {
        std::string args;
        std::string says;
    } refusals[] = {
        {"grow inhibition --count 10 --G 0", "whorlan-cli: --g: "},
        {"grow inhibition --count 10 --G abc", "whorlan-cli: --g: "},
        {"bifurcation --G-range 0.5:0.1 --count 20 -o x.csv", "whorlan-cli: --g-range: "},
        {"bifurcation --count 20 -o x.csv", "--g-range"},
        {"grow inhibition --count 10", "--g"},
    };
    // The search for "--G" is case-sensitive, so it also catches "--G-range" but not "--g-range".
    // The last two cases leave the option out altogether: the message that asks for it must use
    // the lower case as well.
    for (const auto& r : refusals) {
        const CliOutcome outcome = RunCli(r.args, dir.Path());
        EXPECT_EQ(outcome.status, 2) << r.args;
        EXPECT_NE(outcome.err.find(r.says), std::string::npos) << r.args << "\n" << outcome.err;
        EXPECT_EQ(outcome.err.find("--G"), std::string::npos) << r.args << "\n" << outcome.err;
    }
}

TEST(GrowCli, BadValuesAreRefusedInOneLine)
{
    CTempDir dir;
    const std::string kept = (dir / "kept.json").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the first run starts.
    std::ofstream(kept) << "earlier";
    // Several cases sit just past a limit: 1 and 10001 for --count, 20.5 for --g, 0.4 and 12.5 for
    // --exponent. The long seed is 2^64, one more than an unsigned 64-bit integer can hold.
    const struct
    {
        std::string args;
        std::string says;
    } cases[] = {
        {"grow inhibition --count 1 --g 0.5", "--count"},
        {"grow inhibition --count 10001 --g 0.5", "--count"},
        {"grow inhibition --count 10 --g nan", "--g"},
        {"grow inhibition --count 10 --g inf", "--g"},
        {"grow inhibition --count 10 --g 0", "--g"},
        {"grow inhibition --count 10 --g 20.5", "--g"},
        {"grow inhibition --count 10 --g 0.5:-1", "--g"},
        {"grow inhibition --count 10 --g 0.5 --exponent 0.4", "--exponent"},
        {"grow inhibition --count 10 --g 0.5 --exponent 12.5", "--exponent"},
        {"grow inhibition --count 10 --g 0.5 --start 11:0.3", "--start"},
        {"grow inhibition --count 10 --g 0.5 --start 0.3", "--start"},
        {"grow disks --count 10 --radius 0.1:0.2", "--radius"},
        {"grow disks --count 10 --radius 0.3:0.3", "--radius"},
        {"grow disks --count 10 --radius 0.6:0.1", "--radius"},
        {"grow disks --count 10 --radius 0.2:0.01", "--radius"},
        {"grow disks --count 10 --slope -0.1", "--slope"},
        {"grow disks --count 10 --noise 0.5", "--noise"},
        {"grow disks --count 10 --noise -0.1", "--noise"},
        {"grow disks --count 10 --seed -1", "--seed"},
        {"grow disks --count 10 --seed 18446744073709551616", "--seed"},
        {"grow disks --count 10 --seed 1.5", "--seed"},
        {"grow disks --count 10 -o x.txt", "--output"},
        {"bifurcation --g-range 0.5:0.1 --count 20 -o x.csv", "--g-range"},
        {"bifurcation --g-range 0:1 --count 20 -o x.csv", "--g-range"},
        {"bifurcation --g-range 0.1:1 --count 20 --starts 0.3,abc -o x.csv", "--starts"},
        {"bifurcation --g-range 0.1:1 --count 20 -o x.txt", "--output"},
    };
    for (const auto& c : cases) {
        // A case without an output of its own is pointed at the kept file, so a run that opened
        // its output before checking its values would destroy "earlier" and be noticed.
        const CliOutcome r =
            RunCli(c.args + (c.args.find(" -o ") == std::string::npos ? " -o '" + kept + "'" : ""), dir.Path());
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(ReadText(kept), "earlier") << c.args;
    }
}

TEST(BifurcationCli, TheTableIsTheSameForEveryNumberOfJobs)
{
    CTempDir dir;
    std::string first;
    // The table has 4 values of G times 2 starts, so 8 runs are shared among 1, 2 or 5 jobs. Rows
    // must come out in the same order whichever run finishes first. The table made with one job is
    // the reference.
    for (const int jobs : {1, 2, 5}) {
        const std::string csv = (dir / ("b" + std::to_string(jobs) + ".csv")).string();
        const CliOutcome r =
            RunCli("bifurcation --g-range 0.25:1.75 --increments 4 --count 40 --starts 0.5,0.3 --jobs " +
                   std::to_string(jobs) + " -o '" + csv + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = ReadText(csv);
        if (first.empty())
            first = text;
        EXPECT_EQ(text, first) << jobs;
    }
    const auto lines = Lines(first);
    // The header and 8 runs. Rows go by G first and then by start in the order given, 0.5 before
    // 0.3. The four values of G are 0.5 apart, from 0.25 to 1.75, so rows 7 and 8 belong to the
    // last.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "G,start,divergence,sd,m,n,settled");
    EXPECT_EQ(lines[1].substr(0, 9), "0.25,0.5,");
    EXPECT_EQ(lines[2].substr(0, 9), "0.25,0.3,");
    // G 1.75 is distichous from both starts, the one on the mirror line
    // too once its push off it has died away.
    for (const auto& [row, start] : {std::pair{7, "0.5"}, std::pair{8, "0.3"}}) {
        const auto fields = Fields(lines[row]);
        ASSERT_EQ(fields.size(), 7u) << lines[row];
        EXPECT_EQ(fields[0], "1.75");
        EXPECT_EQ(fields[1], start);
        EXPECT_NEAR(std::stod(fields[2]), 180.0, 1e-9) << lines[row];
        EXPECT_EQ(fields[6], "1") << lines[row];
    }
}

TEST(BifurcationCli, RunsThatHaveNotSettledAreMarked)
{
    // At G 0.05 150 primordia leave the run from the opposite start still
    // wandering; the other runs have settled.
    CTempDir dir;
    const std::string csv = (dir / "b.csv").string();
    const CliOutcome r =
        RunCli("bifurcation --g-range 0.05:0.3 --increments 3 --count 150 --starts 0.5,0.276 -o '" + csv + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(ReadText(csv));
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const auto fields = Fields(lines[row]);
        ASSERT_EQ(fields.size(), 7u) << lines[row];
        // Matched as printed text, this picks exactly one of the six rows. Both checks below are
        // equalities with it, so they fail as well when a settled run is marked as wandering or
        // spreads by more than 10.
        const bool wandering = fields[0] == "0.05" && fields[1] == "0.5";
        EXPECT_EQ(fields[6], wandering ? "0" : "1") << lines[row];
        EXPECT_EQ(std::stod(fields[3]) > 10.0, wandering) << lines[row];
    }
}

TEST(BifurcationCli, ThePictureIsADiagram)
{
    CTempDir dir;
    const std::string png = (dir / "b.png").string();
    const CliOutcome r =
        RunCli("bifurcation --g-range 0.1:1 --increments 5 --count 40 --starts 0.5,0.382 -o '" + png + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(png));
    // The command gives no --width or --height, so this is the size a diagram has by default.
    EXPECT_EQ(image.width(), 900);
    EXPECT_EQ(image.height(), 560);
}

} // namespace

namespace {

// Stopped part-way as `surface` is: 130 or 143 and one line, the earlier
// file kept and no temporary left.
TEST(BifurcationCli, AnInterruptedSweepLeavesTheEarlierFile)
{
    for (const std::string name : {"b.csv", "b.png"}) {
        for (const int signal : {SIGINT, SIGTERM}) {
            const CTempDir dir;
            std::ofstream(dir / name) << "earlier";
            // A thousand increments of 3000 primordia on a single job keep the sweep busy long
            // enough for the signal to arrive in the middle of it.
            CCliProcess process(dir.Path(), {"bifurcation", "--g-range", "0.02:1", "--increments", "1000", "--count",
                                             "3000", "--jobs", "1", "-o", name});
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // An open file in the folder shows that the run has begun its output. The loop also
            // ends at the deadline, so the condition is asserted again afterwards. Signalling
            // earlier could hit the program before it is ready to tidy up.
            while (!HasFileOpenIn(process.Pid(), dir.Path()) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(HasFileOpenIn(process.Pid(), dir.Path())) << name;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ::kill(process.Pid(), signal);
            const CliOutcome outcome = process.Wait();
            // Ended by the signal itself, so that a shell loop stops there too.
            EXPECT_FALSE(outcome.exited) << name;
            // A shell reports such an end as 128 plus the signal's number: 130 for SIGINT, which
            // is 2, and 143 for SIGTERM, which is 15.
            EXPECT_EQ(outcome.signal, signal) << name;
            EXPECT_EQ(outcome.err, "whorlan-cli: interrupted; \"" + name + "\" was not written\n") << name;
            EXPECT_EQ(ReadText(dir / name), "earlier") << name;
            // The earlier file must be the only name left, which rules out a forgotten temporary
            // under any name.
            EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{name}) << name;
        }
    }
}

} // namespace
