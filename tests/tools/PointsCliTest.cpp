// Runs `whorlan-cli analyze --points` on files of measured points, good and
// bad, as a user would.

#include "CliProcess.h"
#include "ExportFixtures.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests make point sets whose geometry is known beforehand, write them as CSV into a temporary
// folder, run `analyze` on them and hold its JSON, text, pictures and refusals against that
// geometry. Spiral, Bijugate and Scatter make the points; Csv, Write and Quoted carry them to the
// program, with enough digits that no double changes on the way. Where both formats are checked,
// the JSON is the reference and the text must tell the same. The constant is the golden angle as a
// fraction of a turn, about 0.381966.
const double GOLDEN = (3.0 - std::sqrt(5.0)) / 2.0;

struct Point
{
    double x;
    double y;
};

// Vogel's spiral of `count` points at the golden angle, about (5, -3).
std::vector<Point> Spiral(int count)
{
    std::vector<Point> points;
    // Counting from 1 keeps every point off the centre, where it would have no direction. The
    // radius sqrt(k) gives each point the same area: the ring between sqrt(k) and sqrt(k + 1)
    // always measures pi.
    for (int k = 1; k <= count; ++k) {
        const double r = std::sqrt(static_cast<double>(k));
        const double a = 2.0 * std::numbers::pi * GOLDEN * k;
        points.push_back({5.0 + r * std::cos(a), -3.0 + r * std::sin(a)});
    }
    return points;
}

// A bijugate head: `nodes` pairs of points, the two of a pair half a turn
// apart, the pairs at the golden angle's half (so that two golden spirals
// interleave), about (5, -3).
std::vector<Point> Bijugate(int nodes)
{
    std::vector<Point> points;
    for (int k = 1; k <= nodes; ++k) {
        // Each node holds two points, so the square of the radius grows by 2 a node and the
        // density equals that of Spiral. With 600 nodes the head reaches sqrt(1200), about 34.6.
        const double r = std::sqrt(2.0 * k);
        for (int j = 0; j < 2; ++j) {
            // In turns, node 1 lies at 0.190983 and 0.690983. Doubling these gives 0.381966 and
            // 1.381966, the same direction, which is how a pair behaves as one node of a golden
            // spiral.
            const double a = 2.0 * std::numbers::pi * (0.5 * GOLDEN * k + 0.5 * j);
            points.push_back({5.0 + r * std::cos(a), -3.0 + r * std::sin(a)});
        }
    }
    return points;
}

std::string Number(double value)
{
    std::ostringstream text;
    // Seventeen significant digits are enough for any double to be read back exactly. With the
    // default of six, the analysis would see slightly moved points.
    text.precision(17);
    text << value;
    return text.str();
}

// "x,y" and one line a point.
std::string Csv(const std::vector<Point>& points)
{
    std::string text = "x,y\n";
    for (const Point& p : points)
        text += Number(p.x) + "," + Number(p.y) + "\n";
    return text;
}

void Write(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode keeps the CRLF line ends and the byte order mark of some tests as they are. The
    // unnamed stream closes at the end of the statement, so the program started next finds the
    // whole text.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Quoted(const std::filesystem::path& path)
{
    // Single quotes let a path with spaces or commas through the shell in one piece. A path that
    // itself holds a single quote would break this.
    return "'" + path.string() + "'";
}

// `count` points thrown uniformly into the unit square: no lattice at all.
std::vector<Point> Scatter(int count, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    // The upper 53 bits of the draw times 2^-53 give a value from 0 up to, but not including, 1.
    // The generator's sequence is fixed by the C++ standard while the library's distributions are
    // not, so a seed means the same scatter everywhere.
    const auto next = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    std::vector<Point> points;
    for (int k = 0; k < count; ++k) {
        // x is drawn before y; swapping the two would turn each seed into another scatter, and the
        // verdicts expected of it might no longer hold.
        const double x = next();
        points.push_back({x, next()});
    }
    return points;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The final newline adds no empty entry, so the size can be compared with the number of lines
    // printed.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    // ordered_json keeps the keys as they were printed, so comparing the list checks their order
    // as well as their presence.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// The confidence the text prints right after `lead` (and before ")"), or
// -1 when `lead` or the number is not there.
double ConfidenceAfter(const std::string& line, const std::string& lead)
{
    const std::size_t at = line.find(lead);
    if (at == std::string::npos)
        return -1.0;
    const std::size_t end = line.find(')', at + lead.size());
    // For "confidence 0.97)" with a lead ending in "confidence " this leaves "0.97". Without a
    // closing bracket `end` is npos, the count becomes huge and substr takes the rest of the line.
    const std::string number = line.substr(at + lead.size(), end - at - lead.size());
    std::size_t used = 0;
    const double value = number.empty() ? -1.0 : std::stod(number, &used);
    // All of the text must belong to the number: "0.97 or so" uses four characters of ten and
    // gives -1. No confidence in the JSON is below 0, so -1 fails ExpectConfidence.
    return used == number.size() ? value : -1.0;
}

// A confidence printed as `printed`: within a hundredth below the true
// one, never above, so that an unreported pair never reads as 0.9.
void ExpectConfidence(double printed, double confidence, const std::string& line)
{
    // A confidence of 0.8999 may be printed as 0.89 but not as 0.90: rounding to the nearest
    // hundredth would fail here. The 1e-12 allows for the last bits when the two are meant to be
    // equal.
    EXPECT_LE(printed, confidence + 1e-12) << line;
    EXPECT_GT(printed, confidence - 0.01) << line;
}

std::string PairWords(const nlohmann::ordered_json& pair)
{
    return std::to_string(pair[0].get<int>()) + " and " + std::to_string(pair[1].get<int>());
}

TEST(PointsCli, PrintsTheAnalysisOfMeasuredPoints)
{
    const CTempDir dir;
    Write(dir / "seeds.csv", Csv(Spiral(1500)));
    const CliOutcome r = RunCli("analyze --points " + Quoted(dir / "seeds.csv"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    const auto doc = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        keys.push_back(it.key());
    // The whole list is compared, so this fixes the order of the keys for readers of the output as
    // well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"points", "centre", "divergence", "divergence_degrees",
                                              "divergence_uncertainty", "divergence_reason", "continued_fraction",
                                              "convergents", "fit", "annuli", "transitions"}));
    EXPECT_EQ(doc["points"], 1500);
    // The centre is estimated from the points and is allowed to be off by 0.05, while the
    // divergence must still come out within 1e-8.
    EXPECT_NEAR(doc["centre"][0].get<double>(), 5.0, 0.05);
    EXPECT_NEAR(doc["centre"][1].get<double>(), -3.0, 0.05);
    EXPECT_NEAR(doc["divergence"].get<double>(), GOLDEN, 1e-8);
    // The convergents of the golden angle run 0/1, 1/2, 1/3, 2/5, 3/8, 5/13, so the entry at index
    // 5 is 5/13.
    EXPECT_EQ(doc["convergents"][5], nlohmann::json({5, 13}));
    ASSERT_EQ(doc["annuli"].size(), 5u);
    const auto& outer = doc["annuli"][4];
    EXPECT_EQ(outer["kind"], "fibonacci");
    EXPECT_EQ(outer["pair"], nlohmann::json({55, 89}));
    EXPECT_TRUE(outer["handedness"] == "clockwise" || outer["handedness"] == "counterclockwise");
    // The keys of "sides" are numbers of sides written as strings; one character means a cell of
    // fewer than ten sides.
    EXPECT_EQ(doc["annuli"][2]["voronoi"]["sides"].begin().key().size(), 1u);
    EXPECT_GT(doc["annuli"][2]["voronoi"]["covering"].get<double>(), 0.6);

    // The text summary says the same.
    const CliOutcome text = RunCli("analyze --points " + Quoted(dir / "seeds.csv") + " --format text --annuli 3");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("1500 points about the centre ("), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("divergence 0.381966011 of a turn"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("annulus 3: "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("(fibonacci, "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Voronoi: "), std::string::npos) << text.out;
}

// Every verdict comes with its grounds, in the JSON and the text alike: a
// pair with how sure the analysis is of it, a missing pair or divergence
// with why, and a divergence with its uncertainty.
TEST(PointsCli, EveryVerdictComesWithItsGroundsInJsonAndText)
{
    const CTempDir dir;
    Write(dir / "spiral.csv", Csv(Spiral(1500)));
    Write(dir / "bijugate.csv", Csv(Bijugate(600)));
    Write(dir / "scatter.csv", Csv(Scatter(300, 4)));
    const std::filesystem::path example = WHORLAN_EXAMPLE_SEEDS;
    struct Case
    {
        const char* name;
        std::filesystem::path file;
        int annuli;
        std::vector<std::string> shows; // what the case is in the table for
    };
    // The example's eight rings hold 50 seeds each, too thin for their turns
    // to confirm the counts they read.
    const Case cases[] = {
        {"golden spiral", dir / "spiral.csv", 5, {"fitted", "pair"}},
        {"bijugate spiral", dir / "bijugate.csv", 5, {"fitted", "pair", "jugate"}},
        {"example seeds", example, 3, {"fitted", "pair"}},
        {"example seeds in thin rings", example, 8, {"not fitted", "guess"}},
        {"random scatter", dir / "scatter.csv", 2, {"not fitted", "no lattice"}},
    };
    // Each name stands for a kind of verdict, and its function tells from the JSON whether the
    // output holds one. The cases list the names they are there to show; a name missing from this
    // map makes at() throw.
    const std::map<std::string, std::function<bool(const nlohmann::ordered_json&)>> shown = {
        {"fitted", [](const auto& doc) { return !doc["divergence"].is_null(); }},
        {"not fitted", [](const auto& doc) { return doc["divergence"].is_null(); }},
        {"pair",
         [](const auto& doc) {
             return std::any_of(doc["annuli"].begin(), doc["annuli"].end(),
                                [](const auto& ring) { return !ring["pair"].is_null(); });
         }},
        {"guess",
         [](const auto& doc) {
             return std::any_of(doc["annuli"].begin(), doc["annuli"].end(), [](const auto& ring) {
                 return ring["pair"].is_null() && !ring["candidate"].is_null();
             });
         }},
        {"no lattice",
         [](const auto& doc) {
             return std::any_of(doc["annuli"].begin(), doc["annuli"].end(),
                                [](const auto& ring) { return ring["candidate"].is_null(); });
         }},
        {"jugate",
         [](const auto& doc) {
             return std::any_of(doc["annuli"].begin(), doc["annuli"].end(),
                                [](const auto& ring) { return ring["jugacy"] == 2; });
         }},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string args = "analyze --points " + Quoted(c.file) + " --annuli " + std::to_string(c.annuli);
        const CliOutcome json = RunCli(args);
        const CliOutcome text = RunCli(args + " --format text");
        ASSERT_EQ(json.status, 0) << json.err;
        ASSERT_EQ(text.status, 0) << text.err;
        const auto doc = nlohmann::ordered_json::parse(json.out);
        for (const std::string& name : c.shows) {
            EXPECT_TRUE(shown.at(name)(doc)) << name;
            covered.insert(name);
        }
        const std::vector<std::string> lines = Lines(text.out);
        // Without a divergence there are three lines besides the annuli, with one there are five:
        // the golden spiral with 5 annuli prints 10, the scatter with 2 prints 5. It must stop the
        // test on failure, because the second line is read by index below.
        ASSERT_EQ(lines.size(), (doc["divergence"].is_null() ? 3u : 5u) + c.annuli) << text.out;

        // The divergence: with its uncertainty and the annuli it rests on,
        // or none and why.
        const std::string& divergence = lines[1];
        if (doc["divergence"].is_null()) {
            for (const char* key : {"divergence_degrees", "divergence_uncertainty", "fit"})
                EXPECT_TRUE(doc[key].is_null()) << key;
            ASSERT_TRUE(doc["divergence_reason"].is_string());
            const std::string reason = doc["divergence_reason"];
            EXPECT_FALSE(reason.empty());
            EXPECT_EQ(divergence, "divergence not fitted: " + reason);
        } else {
            EXPECT_TRUE(doc["divergence_reason"].is_null());
            const auto& fit = doc["fit"];
            EXPECT_EQ(Keys(fit), (std::vector<std::string>{"annulus", "annuli", "pair", "residual"}));
            const std::vector<int> fitted = fit["annuli"];
            ASSERT_FALSE(fitted.empty());
            EXPECT_TRUE(std::is_sorted(fitted.begin(), fitted.end()));
            EXPECT_EQ(fitted.back(), fit["annulus"]);
            // The JSON numbers the annuli from 0, so these values index the array directly. The
            // text numbers them from 1, which is why 1 is added wherever words are built.
            for (const int g : fitted)
                EXPECT_FALSE(doc["annuli"][g]["pair"].is_null()) << g;
            EXPECT_EQ(fit["pair"], doc["annuli"][fitted.back()]["pair"]);

            // "(137.50786° ± 0.00065°)": the degrees to the place of the
            // error's second significant digit, the error in degrees too.
            double turns = 0.0;
            double degrees = 0.0;
            double error = 0.0;
            // sscanf returns how many numbers it read. Three means that the turns, the degrees and
            // the error all stood where the pattern has them.
            ASSERT_EQ(
                std::sscanf(divergence.c_str(), "divergence %lf of a turn (%lf° ± %lf°)", &turns, &degrees, &error), 3)
                << divergence;
            const double uncertainty = doc["divergence_uncertainty"];
            EXPECT_GT(uncertainty, 0.0);
            // The error is printed to two significant digits, so rounding moves it by at most half
            // a unit of the second. That weighs most for digits like 1.0, where 0.05 is 5 percent;
            // 0.051 leaves a little room. The degrees end at the same decimal place, so the same
            // bound serves for them.
            EXPECT_NEAR(error, 360.0 * uncertainty, 0.051 * error) << divergence;
            EXPECT_NEAR(degrees, doc["divergence_degrees"].get<double>(), 0.051 * error) << divergence;
            std::string annuli = fitted.size() == 1 ? "annulus " : "annuli ";
            // Joins the numbers as a sentence would: fitted annuli 2, 3 and 4 become "annuli 3, 4
            // and 5", two are joined by "and" alone, and a single 4 gives "annulus 5".
            for (std::size_t k = 0; k < fitted.size(); ++k)
                annuli += (k == 0 ? "" : k + 1 == fitted.size() ? " and " : ", ") + std::to_string(fitted[k] + 1);
            EXPECT_NE(divergence.find(", fitted to " + annuli + " (pair " + PairWords(fit["pair"])), std::string::npos)
                << divergence;
            const int jugacy = doc["annuli"][fitted.back()]["jugacy"];
            // Comparing two truth values checks both directions: the phrase must be there for a
            // jugacy above 1 and must be absent for a jugacy of 1.
            EXPECT_EQ(divergence.find(" between nodes of " + std::to_string(jugacy) + " points, ") != std::string::npos,
                      jugacy > 1)
                << divergence;
        }

        // Each annulus: a pair it is sure of, or why not and its best guess.
        for (std::size_t g = 0; g < doc["annuli"].size(); ++g) {
            SCOPED_TRACE("annulus " + std::to_string(g + 1));
            const auto& ring = doc["annuli"][g];
            EXPECT_EQ(Keys(ring), (std::vector<std::string>{"from_distance", "to_distance", "points", "pair",
                                                            "candidate", "confidence", "reason", "jugacy", "share",
                                                            "third", "handedness", "kind", "voronoi"}));
            const double confidence = ring["confidence"];
            EXPECT_GE(confidence, 0.0);
            EXPECT_LE(confidence, 1.0);
            // The colon belongs to the prefix, so that "annulus 1: " cannot match the line of an
            // annulus 10.
            const std::string prefix = "annulus " + std::to_string(g + 1) + ": ";
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [&prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; });
            ASSERT_NE(line, lines.end()) << text.out;
            if (!ring["pair"].is_null()) {
                // Reported at the documented confidence of 0.9 or above.
                EXPECT_GE(confidence, 0.9);
                EXPECT_EQ(ring["candidate"], ring["pair"]);
                EXPECT_TRUE(ring["reason"].is_null());
                // The jugacy is the greatest common divisor of the pair: 55 and 89 share none but
                // 1, while 26 and 42, twice 13 and 21, give 2.
                const int jugacy = std::gcd(ring["pair"][0].get<int>(), ring["pair"][1].get<int>());
                EXPECT_EQ(ring["jugacy"], jugacy);
                EXPECT_TRUE(ring["kind"].is_string());
                EXPECT_TRUE(ring["handedness"].is_string());
                EXPECT_NE(line->find("pair " + PairWords(ring["pair"]) + " ("), std::string::npos) << *line;
                ExpectConfidence(ConfidenceAfter(*line, "% of its points, confidence "), confidence, *line);
                EXPECT_EQ(line->find(", jugacy " + std::to_string(jugacy) + ", ") != std::string::npos, jugacy > 1)
                    << *line;
            } else {
                // What would describe a pair stays null without one, even where there is a
                // candidate; the best guess shows in "candidate" and "confidence" alone.
                for (const char* key : {"jugacy", "third", "handedness", "kind"})
                    EXPECT_TRUE(ring[key].is_null()) << key;
                ASSERT_TRUE(ring["reason"].is_string());
                const std::string reason = ring["reason"];
                EXPECT_FALSE(reason.empty());
                // The text sets the reason inside a longer line, with the best guess in brackets
                // behind it, so a full stop would fall in the middle of a sentence.
                EXPECT_NE(reason.back(), '.');
                EXPECT_NE(line->find("no pair: " + reason), std::string::npos) << *line;
                if (ring["candidate"].is_null()) {
                    // With no candidate at all the confidence is exactly 0, and the text must not
                    // speak of a guess.
                    EXPECT_EQ(confidence, 0.0);
                    EXPECT_EQ(line->find("best guess"), std::string::npos) << *line;
                } else {
                    EXPECT_LT(confidence, 0.9);
                    const std::string guess =
                        "no pair: " + reason + " (best guess " + PairWords(ring["candidate"]) + " at confidence ";
                    const double printed = ConfidenceAfter(*line, guess);
                    ExpectConfidence(printed, confidence, *line);
                    // The -1 of a number that was not found would pass this check; the lower bound
                    // in ExpectConfidence above is what catches it.
                    EXPECT_LT(printed, 0.9) << *line;
                    EXPECT_NE(line->find(");", line->find(guess)), std::string::npos) << *line;
                }
            }
        }
    }
    std::set<std::string> every;
    for (const auto& [name, test] : shown)
        every.insert(name);
    // Each kind of verdict in the map must have been seen in some case. Dropping the one case that
    // shows a kind, or adding a kind without a case, fails here and keeps the table complete.
    EXPECT_EQ(covered, every);
}

TEST(PointsCli, ColumnsOrderAndSpellingDoNotMatter)
{
    const std::vector<Point> points = Spiral(400);
    const CTempDir dir;
    Write(dir / "plain.csv", Csv(points));
    const CliOutcome plain = RunCli("analyze --points " + Quoted(dir / "plain.csv"));
    ASSERT_EQ(plain.status, 0) << plain.err;

    // Other columns, capital names in quotes, a byte order mark, CRLF line
    // ends, blank lines and blanks around the numbers.
    std::string other = "\xEF\xBB\xBF\"id\",\"Y\", label ,\"X\"\r\n\r\n";
    // y stands before x here and a quoted field holds a comma, so the reader must go by the names
    // in the header and respect the quotes; splitting at every comma would take "ripe" for part of
    // the numbers.
    for (std::size_t i = 0; i < points.size(); ++i)
        other += std::to_string(i) + ", " + Number(points[i].y) + " ,\"seed, ripe\"," + Number(points[i].x) + "\r\n";
    other += "  \r\n";
    Write(dir / "other.csv", other);
    const CliOutcome same = RunCli("analyze --points " + Quoted(dir / "other.csv"));
    ASSERT_EQ(same.status, 0) << same.err;
    // The outputs must agree to the byte, which also asks that each number is read as the same
    // double in both files.
    EXPECT_EQ(same.out, plain.out);

    // Rows in another order: the same to the byte.
    std::vector<Point> shuffled = points;
    // Reversing and then rotating by 123 moves the rows without a random generator: the file now
    // starts with the point of k = 277. Rounded sums depend on the order of their terms, so an
    // analysis that added points up in file order could differ in the last digits.
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 123, shuffled.end());
    Write(dir / "shuffled.csv", Csv(shuffled));
    EXPECT_EQ(RunCli("analyze --points " + Quoted(dir / "shuffled.csv")).out, plain.out);

    // Standard input.
    const CliOutcome piped = RunCli("analyze --points - < " + Quoted(dir / "plain.csv"));
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, plain.out);

    // A given centre is taken as it is.
    const CliOutcome centred = RunCli("analyze --points " + Quoted(dir / "plain.csv") + " --centre ' 5, -3'");
    ASSERT_EQ(centred.status, 0) << centred.err;
    // The comparison is exact: with --centre nothing is estimated, and the blanks around the two
    // numbers are accepted.
    EXPECT_EQ(nlohmann::json::parse(centred.out)["centre"], nlohmann::json({5.0, -3.0}));
}

TEST(PointsCli, BadFilesAreRefusedWithOneLineNamingFileLineAndProblem)
{
    const CTempDir dir;
    // Nine different points on a parabola, one fewer than the least number accepted. Adding the
    // tenth gives a file that is just large enough, so the cases built on `ten` are refused for
    // their repeated point and not for their size.
    std::string nine = "x,y\n";
    for (int k = 1; k <= 9; ++k)
        nine += std::to_string(k) + "," + std::to_string(k * k) + "\n";
    std::string ten = nine + "10,100\n";
    struct Case
    {
        const char* name;
        std::string text;
        std::string message; // after "whorlan-cli: FILE"
    };
    const Case cases[] = {
        {"empty", "", ", line 1: the file is empty (its first line must name the columns, x and y among them)"},
        {"blank", "\n  \n", ", line 2: the file is empty"},
        {"no header", "1,2\n3,4\n", ", line 1: no header: the first line must name the columns, x and y among them"},
        {"no y", "x,z\n1,2\n", ", line 1: no column named y"},
        {"no x, no y", "a,b\n1,2\n", ", line 1: no columns named x and y"},
        {"two x", "x,y,X\n1,2,3\n", ", line 1: two columns are named x (columns 1 and 3)"},
        {"text", "x,y\n1,2\n3,four\n", ", line 3, column y: 'four' is not a number"},
        {"nan", "x,y\n1,2\nnan,4\n", ", line 3, column x: 'nan' is not a number"},
        {"inf", "x,y\n1,2\n3,-inf\n", ", line 3, column y: '-inf' is not a number"},
        {"too large", "x,y\n1e400,2\n", ", line 2, column x: '1e400' is out of range: no double holds it"},
        {"comma", "x,y\n1,2\n3,4,5\n\"6,7\n", ", line 4: a double quote is not closed"},
        {"missing", "x,y\n1,2\n3\n", ", line 3: no value in column y"},
        {"empty field", "y,x\n1,2\n,4\n", ", line 3: no value in column y"},
        {"nine", nine, ", line 10: only 9 points (at least 10 are needed)"},
        {"header only", "x,y\n", ", line 1: only 0 points (at least 10 are needed)"},
        {"twice", ten + "4,16\n", ", lines 5 and 12: two points at the same place (4, 16)"},
        {"minus zero", ten + "-0,1\n0,1\n", ", lines 12 and 13: two points at the same place (0, 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name becomes the file's name, so some paths hold spaces and one a comma, and
        // the message must repeat them unchanged.
        const std::filesystem::path path = dir / (std::string(c.name) + ".csv");
        Write(path, c.text);
        const CliOutcome r = RunCli("analyze --points " + Quoted(path));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty());
        // rfind from position 0 tests the beginning only, so a message may go on after the part
        // given in the table.
        EXPECT_EQ(r.err.rfind("whorlan-cli: " + path.string() + c.message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }

    const CliOutcome missing = RunCli("analyze --points " + Quoted(dir / "none.csv"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "whorlan-cli: " + (dir / "none.csv").string() + ": cannot be read: No such file or directory\n");
    const CliOutcome piped = RunCli("analyze --points - < /dev/null");
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.err.rfind("whorlan-cli: standard input, line 1: the file is empty", 0), 0u) << piped.err;
}

TEST(PointsCli, OptionsThatDoNotGoTogetherAreRefused)
{
    const CTempDir dir;
    // The file itself is acceptable, so a refusal can only come from the combination of options.
    Write(dir / "seeds.csv", Csv(Spiral(50)));
    const std::string seeds = " --points " + Quoted(dir / "seeds.csv");
    struct Case
    {
        std::string args;
        std::string mentions;
    };
    const Case cases[] = {
        {"analyze" + seeds + " --angle 0.3", "--angle excludes --points"},
        {"analyze" + seeds + " --radius 0.3", "--radius excludes --points"},
        {"analyze" + seeds + " --arithmetic", "--arithmetic excludes --points"},
        {"analyze" + seeds + " --size 100x100", "--size excludes --points"},
        {"analyze --angle 0.3 --radius 0.1 --centre 1,2", "--centre requires --points"},
        {"analyze" + seeds + " --centre 1", "--centre: expected X,Y"},
        {"analyze" + seeds + " --centre 1,nan", "'nan' is not a number"},
        {"analyze" + seeds + " --voronoi", "--voronoi requires --picture"},
        {"analyze" + seeds + " --picture out.gif", "'out.gif' has an unknown extension (use .png, .svg or .pdf)"},
        {"analyze --points ''", "--points"},
        {"analyze", "--angle is required"},
        {"analyze --radius 0.1", "--angle is required"},
    };
    for (const Case& c : cases) {
        const CliOutcome r = RunCli(c.args, dir.Path());
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(r.out.empty()) << c.args;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
    // The refusal comes before any output: no file with the unknown extension may have been made.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.gif"));
}

// The pixels of `colour`, left of `right` (the key's swatches lie beyond the
// plot's 800 pixels).
int Count(const QImage& image, QRgb colour, int right = -1)
{
    int count = 0;
    // A negative `right` means the full width, and the minimum keeps a limit beyond the picture
    // from reading outside it. The mask in the loop drops alpha, so only red, green and blue have
    // to match; a pixel blended by antialiasing normally does not count.
    const int width = right < 0 ? image.width() : std::min(right, image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

TEST(PointsCli, ThePictureShowsTheCountedFamiliesAndCells)
{
    const CTempDir dir;
    Write(dir / "seeds.csv", Csv(Spiral(600)));
    const std::string seeds = "analyze --points " + Quoted(dir / "seeds.csv");
    const CliOutcome plain = RunCli(seeds);
    const CliOutcome lines = RunCli(seeds + " --picture " + Quoted(dir / "lines.png"));
    ASSERT_EQ(lines.status, 0) << lines.err;
    // The analysis is printed as without the picture.
    EXPECT_EQ(lines.out, plain.out);
    const CliOutcome cells = RunCli(seeds + " --picture " + Quoted(dir / "cells.png") + " --voronoi");
    ASSERT_EQ(cells.status, 0) << cells.err;

    const QImage a(QString::fromStdString((dir / "lines.png").string()));
    const QImage b(QString::fromStdString((dir / "cells.png").string()));
    ASSERT_FALSE(a.isNull());
    // The plot takes 800 pixels of the width and the key the remaining 240. Later counts pass 800
    // as their limit and would take in part of the key, or miss part of the plot, if this layout
    // changed.
    ASSERT_EQ(a.size(), QSize(1040, 800));
    // The colours of render --parastichies, and the cells' shades only with
    // --voronoi.
    EXPECT_GT(Count(a, qRgb(230, 159, 0)), 500);
    EXPECT_GT(Count(a, qRgb(86, 180, 233)), 500);
    const QRgb hexagon = qRgb(226, 226, 226);
    EXPECT_LT(Count(a, hexagon), 1000); // where antialiased lines pass through it
    // The two bounds lie far apart, 1000 without cells and 20000 with them, so stray pixels of the
    // same grey cannot blur the difference.
    EXPECT_GT(Count(b, hexagon), 20000);
    EXPECT_GT(Count(b, qRgb(246, 196, 186)), 100); // the pentagons' shade in the key and the plot

    for (const char* name : {"seeds.svg", "seeds.pdf"}) {
        const CliOutcome r = RunCli(seeds + " --picture " + Quoted(dir / name) + " --voronoi");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string bytes = ReadBytes(dir / name);
        EXPECT_TRUE(bytes.rfind("<?xml", 0) == 0 || bytes.rfind("%PDF", 0) == 0) << name;
    }

    // Spirals are drawn only where an annulus reports its pair: a scatter
    // without one shows its points and circles, but no line of either
    // family.
    Write(dir / "scatter.csv", Csv(Scatter(300, 4)));
    const CliOutcome scatter =
        RunCli("analyze --points " + Quoted(dir / "scatter.csv") + " --picture " + Quoted(dir / "scatter.png"));
    ASSERT_EQ(scatter.status, 0) << scatter.err;
    // This is the premise of the checks that follow: if the scatter had a pair, its spirals would
    // rightly be drawn and the zero counts would mean nothing.
    ASSERT_TRUE(nlohmann::json::parse(scatter.out)["annuli"][0]["pair"].is_null());
    const QImage none(QString::fromStdString((dir / "scatter.png").string()));
    ASSERT_FALSE(none.isNull());
    EXPECT_EQ(Count(none, qRgb(230, 159, 0), 800), 0);
    EXPECT_EQ(Count(none, qRgb(86, 180, 233), 800), 0);
    EXPECT_GT(Count(none, qRgb(230, 159, 0)), 0); // the key still names the families
    // The same colour and limit find many pixels in the picture of the seeds, which shows that the
    // zeros above come from absent lines and not from a wrong colour or a limit set too low.
    EXPECT_GT(Count(a, qRgb(230, 159, 0), 800), 500);

    // A computed pattern is drawn the same way.
    const CliOutcome pattern =
        RunCli("analyze --angle 0.381966 --radius 0.03 --picture " + Quoted(dir / "pattern.png"));
    ASSERT_EQ(pattern.status, 0) << pattern.err;
    EXPECT_GT(Count(QImage(QString::fromStdString((dir / "pattern.png").string())), qRgb(230, 159, 0)), 500);

    // A picture that cannot be written: status 1, one line, nothing printed,
    // no file left.
    const CliOutcome failed = RunCli(seeds + " --picture " + Quoted(dir / "missing" / "x.png"));
    // Status 1 is for work that fails while it is done, here because the folder does not exist;
    // the refusals of bad options and files elsewhere give 2. The folder must not be created on
    // the way.
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.out.empty());
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// A computed pattern's annuli gain their Voronoi statistics; nothing else
// of the output changes (the other tests of analyze hold the rest).
TEST(PointsCli, APatternsAnnuliGainTheirVoronoiStatistics)
{
    const CliOutcome r = RunCli("analyze --angle 0.381966 --radius 0.05 --annuli 3");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::ordered_json::parse(r.out);
    int cells = 0;
    for (const auto& ring : doc["annuli"]) {
        std::vector<std::string> keys;
        for (auto it = ring.begin(); it != ring.end(); ++it)
            keys.push_back(it.key());
        ASSERT_EQ(keys.back(), "voronoi");
        const auto& v = ring["voronoi"];
        cells += v["cells"].get<int>();
        int sides = 0;
        for (const auto& [number, count] : v["sides"].items())
            sides += count.get<int>();
        // "sides" maps a number of sides to how many cells have it. The counts must add up to the
        // number of cells, so each cell is counted once: 3 pentagons, 20 hexagons and 2 heptagons
        // would need "cells" to be 25.
        EXPECT_EQ(sides, v["cells"].get<int>());
    }
    // Annuli without any cells would satisfy the sums above with 0 = 0, so the total has to be
    // substantial as well.
    EXPECT_GT(cells, 100);
    const CliOutcome text = RunCli("analyze --angle 0.381966 --radius 0.05 --annuli 3 --format text");
    ASSERT_EQ(text.status, 0) << text.err;
    // One for each annulus line.
    std::size_t found = 0;
    // Each search starts one character after the last find, so the same place is not counted twice
    // and the loop ends at npos.
    for (std::size_t at = text.out.find("; Voronoi: "); at != std::string::npos;
         at = text.out.find("; Voronoi: ", at + 1))
        ++found;
    EXPECT_EQ(found, 3u) << text.out;
    EXPECT_NE(text.out.find(" px^2, area cv "), std::string::npos) << text.out;
}

TEST(PointsCli, AHundredThousandPointsAreAnalysed)
{
    const CTempDir dir;
    Write(dir / "many.csv", Csv(Spiral(100000)));
    const CliOutcome r = RunCli("analyze --points " + Quoted(dir / "many.csv"));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["points"], 100000);
    EXPECT_EQ(doc["annuli"][4]["kind"], "fibonacci");
    // The tolerance is ten times tighter than for 1500 points, since a longer spiral pins the
    // divergence down more closely.
    EXPECT_NEAR(doc["divergence"].get<double>(), GOLDEN, 1e-9);
}

} // namespace
