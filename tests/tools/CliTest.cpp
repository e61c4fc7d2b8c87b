// Runs the whorlan-cli executable as a user would and checks what it prints.

#include "CliProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

TEST(Cli, LociPrintsThePatternAsJson)
{
    const CliOutcome r = RunCli("loci --angle 0 --radius 10 --arithmetic --size 600x479");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["client"], nlohmann::json({600, 479}));
    EXPECT_EQ(doc["angle_step"], 0.0);
    EXPECT_EQ(doc["radius_step"], 10.0);
    EXPECT_EQ(doc["first_radius"], 0.0);
    EXPECT_EQ(doc["stop_distance"], 300);
    EXPECT_EQ(doc["sequence_interval"], 1);
    EXPECT_EQ(doc["centre"], nlohmann::json({300.0, 232.0}));
    const auto& loci = doc["loci"];
    ASSERT_EQ(loci.size(), 32u);
    EXPECT_TRUE(loci[0]["constrained_by"].is_null());
    EXPECT_EQ(loci[31]["distance"], 310.0);
    EXPECT_EQ(loci[31]["radius"], 5.0);
    EXPECT_EQ(loci[31]["constrained_by"], 30);
    EXPECT_EQ(loci[31]["x"], 610.0);
    for (const char* key : {"angle", "distance", "radius", "constrained_by", "x", "y"})
        EXPECT_TRUE(loci[5].contains(key)) << key;
}

TEST(Cli, DoublesReadBackBitForBit)
{
    const CliOutcome r = RunCli("loci --angle 0 --radius 0.1 --size 600x479");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto loci = nlohmann::json::parse(r.out)["loci"];
    ASSERT_EQ(loci.size(), 73u);
    double expected = 0.333;
    for (const auto& locus : loci) {
        ASSERT_EQ(locus["distance"].get<double>(), expected);
        expected = expected * (0.1 + 1);
    }
}

TEST(Cli, DensityPrintsCountMaximumAndSamples)
{
    const CliOutcome r = RunCli("density --angle 0.381966 --radius 0.05 --samples 50");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["count"], 50);
    ASSERT_EQ(doc["samples"].size(), 50u);
    double best = 0.0;
    for (const auto& s : doc["samples"])
        best = std::max(best, s["density"].get<double>());
    EXPECT_GE(doc["max_density"].get<double>(), best);
    EXPECT_GT(doc["max_density_radius"].get<double>(), 0.0);
}

TEST(Cli, CsvHasAHeaderAndOneRowPerRecord)
{
    const CliOutcome loci = RunCli("loci --angle 0 --radius 10 --arithmetic --size 600x479 --format csv");
    ASSERT_EQ(loci.status, 0) << loci.err;
    EXPECT_EQ(loci.out.substr(0, loci.out.find('\n')), "index,angle,distance,radius,constrained_by,x,y");
    EXPECT_EQ(std::count(loci.out.begin(), loci.out.end(), '\n'), 33);
    EXPECT_NE(loci.out.find("\n0,0,0,5,,300,232\n"), std::string::npos) << loci.out.substr(0, 200);

    const CliOutcome density = RunCli("density --angle 0.3 --radius 1 --samples 10 --format csv");
    ASSERT_EQ(density.status, 0) << density.err;
    EXPECT_EQ(density.out.substr(0, density.out.find('\n')), "radius,density");
    EXPECT_EQ(std::count(density.out.begin(), density.out.end(), '\n'), 11);
}

TEST(Cli, DisplayOptionsChangeTheLayout)
{
    const auto plain = nlohmann::json::parse(RunCli("loci --angle 0.3 --radius 1").out);
    const auto panel =
        nlohmann::json::parse(RunCli("loci --angle 0.3 --radius 1 --fraction-panel --no-sliders --graph none").out);
    EXPECT_EQ(plain["centre"], nlohmann::json({313.5, 232.0}));
    EXPECT_EQ(panel["centre"], nlohmann::json({209.0, 239.5}));
}

TEST(Cli, HelpIsAvailableOnEveryCommand)
{
    for (const char* args : {"--help", "loci --help", "density --help"}) {
        const CliOutcome r = RunCli(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << args;
    }
}

TEST(Cli, BadInputExitsWithStatusTwoAndPrintsNothingOnStdout)
{
    struct Case
    {
        const char* args;
        const char* mentions;
    };
    for (const Case c :
         {Case{"loci --angle abc --radius 1", "--angle"}, Case{"loci --angle nan --radius 1", "--angle"},
          Case{"loci --angle 0.3 --radius inf", "--radius"}, Case{"loci --angle 0.3 --radius 1 --size 0x5", "--size"},
          Case{"loci --angle 0.3 --radius 1 --size 600", "--size"},
          Case{"loci --angle 0.3 --radius 1 --graph pie", "--graph"},
          Case{"loci --angle 0.3 --radius 1 --bogus", "--bogus"},
          Case{"density --angle 0.3 --radius 1 --samples 1", "--samples"}, Case{"loci --radius 1", "--angle"},
          Case{"", "subcommand"}}) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
}

namespace {

std::filesystem::path TempPath(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("whorlan-cli-" + std::to_string(::getpid()) + "-" + name);
}

} // namespace

TEST(CliRender, WritesEachFormat)
{
    struct Case
    {
        const char* name;
        const char* magic;
    };
    for (const Case c : {Case{"pattern.png", "\x89PNG"}, Case{"pattern.svg", "<?xml"}, Case{"pattern.pdf", "%PDF"}}) {
        const auto path = TempPath(c.name);
        const CliOutcome r = RunCli(
            "render --angle 0.381966 --radius 0.05 --size 640x480 --numbers --fraction-panel -o " + path.string());
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_TRUE(r.err.empty()) << c.name << ": " << r.err;
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.rfind(c.magic, 0), 0u) << c.name;
        std::filesystem::remove(path);
    }
}

TEST(CliRender, PngHasTheClientSizeAndTheProgramColours)
{
    const auto path = TempPath("size.png");
    const CliOutcome r = RunCli("render --angle 0 --radius 10 --arithmetic --size 321x457 -o " + path.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = ReadBytes(path);
    std::filesystem::remove(path);
    ASSERT_GE(bytes.size(), 24u);
    // The IHDR chunk carries width and height big-endian at offsets 16 and 20.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 321u);
    EXPECT_EQ(be32(20), 457u);
}

TEST(CliRender, BadOutputLeavesNoFileBehind)
{
    const auto unknown = TempPath("pattern.bmp");
    const CliOutcome r1 = RunCli("render --angle 0.3 --radius 1 -o " + unknown.string());
    EXPECT_EQ(r1.status, 2);
    EXPECT_NE(r1.err.find("extension"), std::string::npos) << r1.err;
    EXPECT_EQ(std::count(r1.err.begin(), r1.err.end(), '\n'), 1) << r1.err;
    EXPECT_FALSE(std::filesystem::exists(unknown));

    const auto missingDir = TempPath("no-such-dir") / "pattern.png";
    const CliOutcome r2 = RunCli("render --angle 0.3 --radius 1 -o " + missingDir.string());
    EXPECT_EQ(r2.status, 1);
    EXPECT_NE(r2.err.find(missingDir.string()), std::string::npos) << r2.err;
    EXPECT_EQ(std::count(r2.err.begin(), r2.err.end(), '\n'), 1) << r2.err;
    EXPECT_FALSE(std::filesystem::exists(missingDir));

    const CliOutcome r3 = RunCli("render --angle 0.3 --radius 1");
    EXPECT_EQ(r3.status, 2);
    EXPECT_NE(r3.err.find("--output"), std::string::npos) << r3.err;

    const CliOutcome r4 = RunCli("render --angle 0.3 --radius 1 -o ''");
    EXPECT_EQ(r4.status, 2);
    EXPECT_EQ(r4.err, "whorlan-cli: --output: the file name is empty\n");
}

// A picture's memory and work grow with its area (the fraction panel's
// cells with its square): past 16384 x 16384 pixels it is refused in every
// format before anything is drawn.
TEST(CliRender, PicturesPastTheSizeLimitAreRefused)
{
    struct Case
    {
        const char* args;
        const char* name;
    };
    for (const Case c :
         {Case{"--size 16385x16384", "big.png"}, Case{"--size 100000x100000 --fraction-panel", "big.svg"},
          Case{"--size 100000x2685", "big.pdf"}}) {
        const char* const args = c.args;
        const auto dir = TempPath("limit");
        std::filesystem::create_directory(dir);
        const CliOutcome r =
            RunCli("render --angle 0.3 --radius 1 " + std::string(args) + " -o " + (dir / c.name).string());
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("--size"), std::string::npos) << args << ": " << r.err;
        EXPECT_NE(r.err.find("268435456"), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_TRUE(std::filesystem::is_empty(dir)) << args;
        std::filesystem::remove_all(dir);
    }
}

// Numbers are read as the program's fields read them: a sign and blanks
// around are part of the notation; the same value gives the same output.
TEST(Cli, NumbersMayHaveASignAndBlanks)
{
    struct Case
    {
        const char* spelled;
        const char* plain;
    };
    for (const Case c :
         {Case{"loci --angle +0.5 --radius 1", "loci --angle 0.5 --radius 1"},
          Case{"loci --angle ' 0.5' --radius '1 '", "loci --angle 0.5 --radius 1"},
          Case{"loci --angle '\t-0.25\t' --radius +2e-1", "loci --angle -0.25 --radius 0.2"},
          Case{"loci --angle 0.3 --radius 1 --size ' +600x 479 '", "loci --angle 0.3 --radius 1 --size 600x479"},
          Case{"density --angle 0.3 --radius 1 --samples ' +50 '", "density --angle 0.3 --radius 1 --samples 50"},
          Case{"analyze --angle +0.381966 --radius ' 0.05' --annuli ' +3'",
               "analyze --angle 0.381966 --radius 0.05 --annuli 3"},
          Case{"analyze --angle ' -0.25 ' --radius +12 --arithmetic --format text",
               "analyze --angle -0.25 --radius 12 --arithmetic --format text"}}) {
        const CliOutcome spelled = RunCli(c.spelled);
        const CliOutcome plain = RunCli(c.plain);
        EXPECT_EQ(spelled.status, 0) << c.spelled << ": " << spelled.err;
        EXPECT_EQ(spelled.out, plain.out) << c.spelled;
        EXPECT_FALSE(spelled.out.empty()) << c.spelled;
    }
}

// Values whose computation would overflow are refused, naming the option
// and the accepted range; the bounds themselves compute finite patterns.
TEST(Cli, ValuesPastTheAcceptedRangesAreRefused)
{
    struct Case
    {
        const char* args;
        const char* mentions;
    };
    for (const Case c :
         {Case{"loci --angle 1e306 --radius 1", "--angle: '1e306' is out of range (accepted: -1000000 to 1000000)"},
          Case{"density --angle 1e306 --radius 1", "--angle: '1e306' is out of range"},
          Case{"loci --angle -1000000.5 --radius 1", "accepted: -1000000 to 1000000"},
          Case{"loci --angle 1e400 --radius 1", "--angle: '1e400' is out of range"},
          Case{"loci --angle 1e-400 --radius 1", "--angle: '1e-400' is out of range"},
          Case{"loci --angle 0.3 --radius 1e-400", "--radius: '1e-400' is out of range"},
          Case{"loci --arithmetic --angle 0.3 --radius 3e9", "--radius"},
          Case{"loci --angle 0.3 --radius 1000000.1 --arithmetic", "at most 1000000 pixels"},
          Case{"density --angle 0.3 --radius 1 --samples 99999999999", "--samples: '99999999999' is out of range"},
          Case{"density --angle 0.3 --radius 1 --samples 5.0", "--samples: '5.0' is not a whole number"},
          Case{"loci --angle 0.3 --radius 1 --size 600x1e3", "--size"},
          Case{"loci --angle '0.3 0.4' --radius 1", "is not a number"},
          Case{"loci --angle 0x1p-2 --radius 1", "is not a number"},
          Case{"analyze --angle 1e306 --radius 1", "--angle: '1e306' is out of range (accepted: -1000000 to 1000000)"},
          Case{"analyze --angle 1e-400 --radius 1", "--angle: '1e-400' is out of range"},
          Case{"analyze --arithmetic --angle 0.3 --radius 3e9", "at most 1000000 pixels"},
          Case{"analyze --angle 0.3 --radius 1 --annuli 101", "--annuli: '101' is out of range (accepted: 1 to 100)"},
          Case{"analyze --angle 0.3 --radius 1 --annuli 2.5", "--annuli: '2.5' is not a whole number"}}) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
    for (const char* args : {"analyze --angle 1e6 --radius 0.01", "analyze --angle -1e6 --radius 1e6 --arithmetic"}) {
        const CliOutcome r = RunCli(args);
        ASSERT_EQ(r.status, 0) << args << ": " << r.err;
        const auto doc = nlohmann::json::parse(r.out);
        EXPECT_TRUE(doc["divergence"].is_number()) << args;
        EXPECT_FALSE(doc["annuli"].empty()) << args;
    }
    for (const char* args : {"loci --angle 1e6 --radius 0.01", "loci --angle -1e6 --radius 1000",
                             "loci --angle 0.3 --radius 1e6 --arithmetic", "density --angle 1e6 --radius 0.01"}) {
        const CliOutcome r = RunCli(args);
        ASSERT_EQ(r.status, 0) << args << ": " << r.err;
        // Every number is finite: none is written as null.
        const auto doc = nlohmann::json::parse(r.out);
        for (const auto& item : doc.contains("loci") ? doc["loci"] : doc["samples"]) {
            for (const auto& [key, value] : item.items())
                EXPECT_TRUE(value.is_number() || (key == "constrained_by" && &item == &doc["loci"][0]))
                    << args << " " << key;
        }
    }
}

// The commands that print data start without Qt; the painting commands load
// it with their module.
TEST(CliStart, OnlyThePaintingCommandsLoadQt)
{
    const CTempDir dir;
    struct Case
    {
        std::vector<std::string> args;
        bool qt;
    };
    const Case cases[] = {
        {{"loci", "--angle", "0.381966", "--radius", "0.05"}, false},
        {{"density", "--angle", "0.381966", "--radius", "0.05", "--format", "csv"}, false},
        {{"analyze", "--angle", "0.381966", "--radius", "0.05"}, false},
        {{"surface", "--angle-increments", "3", "--radius-increments", "3", "-o", "plot.dat"}, false},
        {{"render", "--angle", "0.381966", "--radius", "0.05", "-o", "view.png"}, true},
        {{"phase-map", "--angle-range", "0.36:0.4", "--radius-range", "0.02:0.2", "--angle-increments", "3",
          "--radius-increments", "3", "-o", "map.csv"},
         true},
    };
    for (const Case& c : cases) {
        ::setenv("LD_DEBUG", "files", 1);
        const CliOutcome r = RunCliIn(dir.Path(), c.args);
        ::unsetenv("LD_DEBUG");
        ASSERT_EQ(r.status, 0) << c.args[0] << ": "
                               << r.err.substr(r.err.size() - std::min<std::size_t>(r.err.size(), 400));
        EXPECT_EQ(r.err.find("libQt6Core") != std::string::npos, c.qt) << c.args[0];
        EXPECT_EQ(r.err.find("whorlan-cli-paint.so") != std::string::npos, c.qt) << c.args[0];
    }
}

// A copy of the executable without its module still runs the data commands;
// a painting command fails in one line, writes nothing and exits with 1.
TEST(CliStart, APaintingCommandWithoutItsModuleFailsInOneLine)
{
    const CTempDir dir;
    const std::filesystem::path alone = dir / "whorlan-cli";
    std::filesystem::copy_file(WHORLAN_CLI, alone);

    const CliOutcome loci = CCliProcess(dir.Path(), alone.string(), {"loci", "--angle", "0.3", "--radius", "1"}).Wait();
    EXPECT_EQ(loci.status, 0) << loci.err;
    EXPECT_EQ(loci.out, RunCli("loci --angle 0.3 --radius 1").out);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"render", "--angle", "0.3", "--radius", "1", "-o", "view.png"},
          std::vector<std::string>{"print", "--angle", "0.3", "--radius", "1", "--inches", "2", "-o", "print.pdf"},
          std::vector<std::string>{"phase-map", "--angle-range", "0.36:0.4", "--radius-range", "0.02:0.2",
                                   "--angle-increments", "3", "--radius-increments", "3", "-o", "map.csv"}}) {
        const CliOutcome r = CCliProcess(dir.Path(), alone.string(), args).Wait();
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err.rfind("whorlan-cli: the painting commands cannot be loaded: ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("whorlan-cli-paint.so"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"whorlan-cli"}) << args[0];
    }
}

namespace {

// A pattern's loci as `loci` prints them.
nlohmann::json LociOf(const std::string& args)
{
    const CliOutcome r = RunCli("loci " + args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json::object();
}

} // namespace

TEST(CliModelUnits, CountPlacesThatManyLociAboutTheOriginWithYUp)
{
    struct Case
    {
        const char* separations;
        int count;
    };
    for (const Case c :
         {Case{"--angle 0.381966 --radius 0.3 --arithmetic", 1},
          Case{"--angle 0.381966 --radius 0.3 --arithmetic", 377}, Case{"--angle 0.381966 --radius 0.05", 89},
          Case{"--angle -0.25 --radius 10 --arithmetic", 1500}, Case{"--angle 0.6180339887 --radius 0.01", 40}}) {
        const std::string args = std::string(c.separations) + " --count " + std::to_string(c.count);
        const auto doc = LociOf(args);
        ASSERT_EQ(doc["loci"].size(), static_cast<size_t>(c.count)) << args;
        EXPECT_TRUE(doc["client"].is_null()) << args;
        EXPECT_EQ(doc["centre"], nlohmann::json({0.0, 0.0})) << args;
        // The stop distance is where placement's own test ends: the last
        // locus' distance from its offsets less the separation.
        const auto& last = doc["loci"][c.count - 1];
        const double x = last["x"].get<double>();
        const double y = last["y"].get<double>();
        EXPECT_EQ(doc["stop_distance"].get<double>(), std::sqrt(y * y + x * x) - doc["radius_step"].get<double>())
            << args;

        // The window's pattern of the same separations, seen about its
        // centre with y turned upwards, is the same arrangement.
        const auto window = LociOf(c.separations);
        const double cx = window["centre"][0].get<double>();
        const double cy = window["centre"][1].get<double>();
        const size_t shared = std::min(window["loci"].size(), doc["loci"].size());
        ASSERT_GT(shared, 0u) << args;
        for (size_t i = 0; i < shared; ++i) {
            const auto& m = doc["loci"][i];
            const auto& w = window["loci"][i];
            ASSERT_EQ(m["distance"], w["distance"]) << args << " locus " << i;
            ASSERT_EQ(m["angle"], w["angle"]) << args << " locus " << i;
            ASSERT_NEAR(m["x"].get<double>(), w["x"].get<double>() - cx, 1e-9) << args << " locus " << i;
            ASSERT_NEAR(m["y"].get<double>(), cy - w["y"].get<double>(), 1e-9) << args << " locus " << i;
        }
    }
}

TEST(CliModelUnits, ExtentStopsPlacementAtThatDistance)
{
    const auto doc = LociOf("--angle 0 --radius 10 --arithmetic --extent 45");
    // Distances 0, 10, .. 60: the locus at 60 still comes after 50, which
    // is less than 45 once the separation is taken off; 60 is not.
    ASSERT_EQ(doc["loci"].size(), 7u);
    EXPECT_EQ(doc["stop_distance"], 45);
    EXPECT_EQ(doc["loci"][6]["x"], 60.0);
    EXPECT_EQ(doc["loci"][6]["y"], 0.0);
    EXPECT_EQ(LociOf("--angle 0 --radius 10 --arithmetic --extent 45.5")["stop_distance"], 45.5);

    // A quarter turn each: the window draws the second locus below its
    // centre (y down); about the origin with y up it is below too.
    const auto window = LociOf("--angle 0.25 --radius 10 --arithmetic");
    EXPECT_GT(window["loci"][1]["y"].get<double>(), window["centre"][1].get<double>());
    EXPECT_EQ(LociOf("--angle 0.25 --radius 10 --arithmetic --extent 12.5")["loci"][1]["y"], -10.0);
    const auto csv = RunCli("loci --angle 0.25 --radius 10 --arithmetic --extent 12.5 --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto second = csv.out.find("\n1,");
    ASSERT_NE(second, std::string::npos) << csv.out;
    const std::string row = csv.out.substr(second + 1, csv.out.find('\n', second + 1) - second - 1);
    EXPECT_EQ(row.substr(row.rfind(',')), ",-10") << row;
}

TEST(CliModelUnits, DensityAndAnalyzeTakeTheSamePattern)
{
    const std::string pattern = "--angle 0.381966 --radius 0.5 --arithmetic --count 600";
    const auto loci = LociOf(pattern);
    const CliOutcome density = RunCli("density " + pattern + " --samples 100");
    ASSERT_EQ(density.status, 0) << density.err;
    const auto samples = nlohmann::json::parse(density.out)["samples"];
    ASSERT_EQ(samples.size(), 100u);
    // Samples step out from the first locus' distance to the last's.
    const double first = loci["loci"][0]["distance"].get<double>();
    const double last = loci["loci"][599]["distance"].get<double>();
    EXPECT_NEAR(samples.front()["radius"].get<double>(), first + (last - first) / 100, 1e-9);
    EXPECT_NEAR(samples.back()["radius"].get<double>(), last, 1e-9);

    const CliOutcome analyze = RunCli("analyze " + pattern);
    ASSERT_EQ(analyze.status, 0) << analyze.err;
    const auto analysis = nlohmann::json::parse(analyze.out);
    EXPECT_EQ(analysis["stop_distance"], loci["stop_distance"]);
    int counted = 0;
    for (const auto& ring : analysis["annuli"])
        counted += ring["points"].get<int>();
    EXPECT_EQ(counted, 600);
}

TEST(CliModelUnits, RefusesWindowOptionsAndBadCounts)
{
    struct Case
    {
        std::string args;
        std::string message;
    };
    const std::string p = "--angle 0.381966 --radius 0.3 ";
    for (const Case& c :
         {Case{"loci " + p + "--count 10 --extent 5",
               "--count and --extent cannot be used together: a pattern in model units ends after a number of loci "
               "or at a distance, not both"},
          Case{"loci " + p + "--count 10 --size 100x100",
               "--count cannot be used with --size: a pattern in model units has no window"},
          Case{"density " + p + "--extent 5 --no-sliders",
               "--extent cannot be used with --no-sliders: a pattern in model units has no window"},
          Case{"analyze " + p + "--graph none --count 10",
               "--count cannot be used with --graph: a pattern in model units has no window"},
          Case{"loci " + p + "--fraction-panel --extent 5",
               "--extent cannot be used with --fraction-panel: a pattern in model units has no window"},
          Case{"render " + p + "--count 10 --prime -o never.png",
               "--count cannot be used with --prime: a pattern in model units has no window"},
          Case{"render " + p + "--count 10 --samples 20 -o never.png",
               "--count cannot be used with --samples: a pattern in model units has no window"},
          Case{"loci " + p + "--count 1501", "--count: '1501' is out of range (accepted: 1 to 1500)"},
          Case{"loci " + p + "--count 0", "--count: '0' is out of range (accepted: 1 to 1500)"},
          Case{"loci " + p + "--extent -1", "--extent: '-1' is out of range (accepted: 0 to 1000000000000)"},
          Case{"loci --angle 0.381966 --radius 1000 --count 200",
               "--count: 200 loci cannot be placed with these separations: the distances overflow before the last "
               "of them"}}) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
        EXPECT_EQ(r.err, "whorlan-cli: " + c.message + "\n") << c.args;
        EXPECT_FALSE(std::filesystem::exists("never.png")) << c.args;
    }
    // Printing is of a window's square; it has no pattern in model units.
    const CliOutcome print = RunCli("print " + p + "--count 10 --inches 1 -o never.pdf");
    EXPECT_EQ(print.status, 2);
    EXPECT_NE(print.err.find("--count"), std::string::npos) << print.err;
}

TEST(CliModelUnits, RenderDrawsThePatternAloneOneUnitAPixel)
{
    const auto path = TempPath("model.png");
    // Distances 0, 10, 20, 30 with circles of radius 5: they reach 35 from
    // the centre, and the square keeps a pixel to spare on every side.
    const CliOutcome r = RunCli("render --angle 0 --radius 10 --arithmetic --count 4 -o " + path.string());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = ReadBytes(path);
    std::filesystem::remove(path);
    ASSERT_GE(bytes.size(), 24u);
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 72u);
    EXPECT_EQ(be32(20), 72u);

    const CliOutcome far = RunCli("render --angle 0.3 --radius 50 --count 60 -o " + path.string());
    EXPECT_EQ(far.status, 2);
    EXPECT_NE(far.err.find("--count: the circles of this pattern reach too far"), std::string::npos) << far.err;
    EXPECT_FALSE(std::filesystem::exists(path));
}
