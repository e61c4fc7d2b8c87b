// Every option that takes a value gets the value written for it: an empty
// "--name=" is not filled with the next word, and a word that looks like an
// option is not taken as a value. And whatever a value holds, a message
// quoting it is one harmless line.

#include "CliProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// An option that takes a value, with a value it accepts, and whether it
// takes numbers (whose values may begin with a minus).
struct ValueOption
{
    std::string name;
    std::string good;
    bool numeric;
    bool standardInput = false; // "-" reads standard input
};

struct Command
{
    std::string name; // "grow inhibition": a command and its subcommand
    std::vector<ValueOption> options; // every option of the command that takes a value
    std::vector<std::string> required; // names of those it cannot run without
};

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

std::vector<ValueOption> PatternOptions()
{
    return {
        {"--angle", "0.3", true}, {"--radius", "1", true}, {"--size", "200x150", true}, {"--graph", "radius", false}};
}

// A pattern in model units instead of a window's, where the command draws
// or prints one pattern.
const std::vector<ValueOption> MODEL_UNITS = {{"--count", "5", true}, {"--extent", "10", true}};

std::vector<ValueOption> With(std::vector<ValueOption> options, const std::vector<ValueOption>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

const std::vector<ValueOption> SWEPT_GRID = {{"--angle-range", "0.3:0.4", true}, {"--radius-range", "0.1:0.5", true},
                                             {"--angle-increments", "3", true},  {"--radius-increments", "3", true},
                                             {"--size", "200x150", true},        {"--jobs", "1", true}};

std::vector<Command> Commands()
{
    return {
        {"loci", With(With(PatternOptions(), MODEL_UNITS), {{"--format", "csv", false}}), {"--angle", "--radius"}},
        {"density",
         With(With(PatternOptions(), MODEL_UNITS), {{"--format", "csv", false}, {"--samples", "20", true}}),
         {"--angle", "--radius"}},
        {"analyze",
         With(With(PatternOptions(), MODEL_UNITS), {{"--format", "text", false},
                                                    {"--annuli", "3", true},
                                                    {"--points", "seeds.csv", false, true},
                                                    {"--centre", "0,0", true},
                                                    {"--photo", "head.png", false},
                                                    {"--spacing", "6", true},
                                                    {"--region", "1,2,3", true},
                                                    {"--min-score", "0.5", true},
                                                    {"--picture", "seeds.png", false}}),
         {"--angle", "--radius"}},
        // The photograph is a positional argument: part of the command's words.
        {"detect head.png",
         {{"--format", "json", false},
          {"--output", "seeds.csv", false},
          {"--centre", "1,2", true},
          {"--spacing", "6", true},
          {"--region", "1,2,3", true},
          {"--min-score", "0.5", true},
          {"--picture", "seeds.png", false}},
         {}},
        {"render",
         With(With(PatternOptions(), MODEL_UNITS), {{"--connect", "3", true},
                                                    {"--samples", "20", true},
                                                    {"--percent", "50", true},
                                                    {"--output", "view.png", false}}),
         {"--angle", "--radius", "--output"}},
        {"print",
         With(PatternOptions(), {{"--inches", "1", true},
                                 {"--dpi", "72", true},
                                 {"--page-size", "A4", false},
                                 {"--connect", "3", true},
                                 {"--samples", "20", true},
                                 {"--percent", "50", true},
                                 {"--output", "print.pdf", false}}),
         {"--angle", "--radius", "--inches", "--output"}},
        {"surface",
         With(SWEPT_GRID, {{"--quantity", "sequence-interval", false},
                           {"--format", "gnuplot", false},
                           {"--samples", "20", true},
                           {"--output", "plot.txt", false}}),
         {}},
        {"phase-map",
         With(SWEPT_GRID, {{"--annuli", "3", true}, {"--output", "map.csv", false}}),
         {"--angle-range", "--radius-range", "--angle-increments", "--radius-increments", "--output"}},
        {"grow inhibition",
         {{"--count", "5", true},
          {"--format", "csv", false},
          {"--output", "grown.json", false},
          {"--g", "0.5", true},
          {"--exponent", "3", true},
          {"--start", "1:0", true},
          {"--width", "200", true},
          {"--height", "200", true}},
         {"--count", "--g"}},
        {"grow disks",
         {{"--count", "5", true},
          {"--format", "csv", false},
          {"--output", "disks.json", false},
          {"--radius", "0.5:0.01", true},
          {"--slope", "0.03", true},
          {"--noise", "0", true},
          {"--seed", "1", true},
          {"--width", "200", true},
          {"--height", "200", true}},
         {"--count"}},
        {"bifurcation",
         {{"--g-range", "0.5:1", true},
          {"--increments", "3", true},
          {"--count", "5", true},
          {"--exponent", "3", true},
          {"--starts", "0.4", true},
          {"--jobs", "1", true},
          {"--output", "b.csv", false}},
         {"--g-range", "--count", "--output"}},
    };
}

// The command with its required options at good values, `tested` first as
// `words`.
std::vector<std::string> Line(const Command& command, const std::string& tested, std::vector<std::string> words)
{
    std::vector<std::string> args = Words(command.name);
    args.insert(args.end(), words.begin(), words.end());
    for (const ValueOption& option : command.options) {
        const bool required =
            std::find(command.required.begin(), command.required.end(), option.name) != command.required.end();
        if (required && option.name != tested) {
            args.push_back(option.name);
            args.push_back(option.good);
        }
    }
    return args;
}

std::string Describe(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args)
        text += "[" + arg + "] ";
    return text;
}

int Lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The type a help line gives an option's value: ":NUMBER", "TEXT:FILE",
// "UINT", "TEXT=1:0" (with its default). A flag has its description there ("Print this ..."), or only
// CLI11's note of the options it excludes or needs ("Excludes:").
bool IsValueType(const std::string& word)
{
    if (word.rfind(":", 0) == 0)
        return true;
    const std::string head = word.substr(0, word.find_first_of(":="));
    return head.size() >= 2 && std::all_of(head.begin(), head.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           word.back() != ':';
}

// The names of the options a command's help lists with a value.
std::vector<std::string> OptionsWithValuesInHelp(const std::string& command)
{
    const CTempDir dir;
    std::vector<std::string> args = Words(command);
    args.push_back("--help");
    const CliOutcome help = RunCliIn(dir.Path(), args);
    std::vector<std::string> names;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        std::string second;
        words >> first >> second;
        // "--angle :NUMBER REQUIRED", "-o,--output TEXT:FILE": a value's
        // type; a flag has its description there.
        if (first.rfind("-", 0) != 0 || !IsValueType(second))
            continue;
        // The first long name is the one the errors use; an alias follows it.
        const auto longName = first.find("--");
        names.push_back(first.substr(longName, first.find(',', longName) - longName));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// The table below is every option that takes a value, as the help lists them.
TEST(CliOptionValue, TheTableHasEveryOptionThatTakesAValue)
{
    for (const Command& command : Commands()) {
        std::vector<std::string> names;
        for (const ValueOption& option : command.options)
            names.push_back(option.name);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, OptionsWithValuesInHelp(command.name)) << command.name;
    }
}

// "--name=" has an empty value, refused in one line naming the option; the
// word after it is not taken instead, be it a number, a file name or an
// option.
TEST(CliOptionValue, AnEmptyValueIsBadUsage)
{
    for (const Command& command : Commands()) {
        for (const ValueOption& option : command.options) {
            for (const std::string& next : {option.good, std::string("7"), std::string("--numbers")}) {
                const CTempDir dir;
                const auto args = Line(command, option.name, {option.name + "=", next});
                const CliOutcome r = RunCliIn(dir.Path(), args);
                EXPECT_EQ(r.status, 2) << Describe(args);
                EXPECT_EQ(r.err, "whorlan-cli: " + option.name + ": the value after '=' is empty\n") << Describe(args);
                EXPECT_TRUE(r.out.empty()) << Describe(args);
                EXPECT_TRUE(dir.Empty()) << Describe(args);
            }
        }
    }
    // The short name of the output alike.
    const CTempDir dir;
    const CliOutcome r = RunCliIn(dir.Path(), {"surface", "-o=", "plot.dat"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "whorlan-cli: --output: the value after '=' is empty\n");
    EXPECT_TRUE(dir.Empty());
}

// A separate word beginning with "-" is not taken as a value, however the
// option is written; a negative number is, where a number is expected.
TEST(CliOptionValue, AnOptionLikeWordIsNotAValue)
{
    for (const Command& command : Commands()) {
        for (const ValueOption& option : command.options) {
            std::vector<std::string> spellings{option.name};
            if (option.name == "--output")
                spellings.push_back("-o");
            for (const std::string& spelling : spellings) {
                for (const std::string word : {"--numbers", "-x", "-", "--", "-inf", "--output=plot.dat"}) {
                    if (word == "-" && option.standardInput)
                        continue; // taken, and read as standard input (see PointsCli)
                    const CTempDir dir;
                    const auto args = Line(command, option.name, {spelling, word});
                    const CliOutcome r = RunCliIn(dir.Path(), args);
                    EXPECT_EQ(r.status, 2) << Describe(args);
                    EXPECT_EQ(
                        r.err.rfind("whorlan-cli: " + option.name + ": '" + word + "' is not taken as its value", 0),
                        0u)
                        << Describe(args) << r.err;
                    EXPECT_EQ(Lines(r.err), 1) << Describe(args) << r.err;
                    EXPECT_TRUE(dir.Empty()) << Describe(args);
                }
                if (!option.numeric)
                    continue;
                // Taken as the value: then accepted or refused as a number.
                const CTempDir dir;
                const auto args = Line(command, option.name, {spelling, "-1"});
                const CliOutcome r = RunCliIn(dir.Path(), args);
                EXPECT_EQ(r.err.find("is not taken"), std::string::npos) << Describe(args) << r.err;
                if (r.status != 0) {
                    EXPECT_EQ(r.status, 2) << Describe(args);
                    EXPECT_EQ(r.err.rfind("whorlan-cli: " + option.name + ": ", 0), 0u) << Describe(args) << r.err;
                }
            }
        }
    }
}

// A flag takes no value: the word after it is read on its own.
TEST(CliOptionValue, AFlagTakesNoValue)
{
    const CTempDir dir;
    const CliOutcome r =
        RunCliIn(dir.Path(), {"surface", "--arithmetic", "--radius-range", "2:50", "--angle-increments", "3",
                              "--radius-increments", "3", "-o", "plot.dat"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"plot.dat"});
    const CliOutcome loci = RunCliIn(dir.Path(), {"loci", "--no-sliders", "--angle", "-0.25", "--arithmetic",
                                                  "--radius", "3", "--fraction-panel", "--format", "csv"});
    EXPECT_EQ(loci.status, 0) << loci.err;
}

// The cases from the report, and values written on purpose.
TEST(CliOptionValue, ValuesWrittenOnPurposeAreTaken)
{
    const CTempDir dir;
    CliOutcome r = RunCliIn(dir.Path(), {"surface", "--output=", "--numbers", "--angle-range", "0:0.001"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "whorlan-cli: --output: the value after '=' is empty\n");
    r = RunCliIn(dir.Path(), {"density", "--samples=", "7", "--angle", "0.3", "--radius", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "whorlan-cli: --samples: the value after '=' is empty\n");
    EXPECT_TRUE(dir.Empty());

    // Attached to the option, a value may begin with a minus.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"surface", "--angle-increments=3", "--radius-increments=3", "--output=-plot.dat"},
          std::vector<std::string>{"surface", "--angle-increments", "3", "--radius-increments", "3", "-o-plot.dat"}}) {
        r = RunCliIn(dir.Path(), args);
        EXPECT_EQ(r.status, 0) << Describe(args) << r.err;
        EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"-plot.dat"}) << Describe(args);
        std::filesystem::remove(dir / "-plot.dat");
    }
    r = RunCliIn(dir.Path(), {"loci", "--angle", "-0.25", "--radius=1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RunCliIn(dir.Path(), {"loci", "--angle=-0.25", "--radius", "1"}).out);
}

// Values with control characters or bytes that are no UTF-8 are quoted
// escaped, by whorlan-cli's own messages and by its parser's alike: every
// message is one line of printable text.
TEST(CliOptionValue, MessagesQuoteValuesHarmlessly)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"loci", "--angle", "1\n", "--radius", "1"}, "whorlan-cli: --angle: '1\\n' is not a number\n"},
        {{"loci", "--angle", "0.3", "--radius", "\x1b[2J"}, "whorlan-cli: --radius: '\\x1b[2J' is not a number\n"},
        {{"density", "--angle", "0.3", "--radius", "1", "--samples", "5\r"},
         "whorlan-cli: --samples: '5\\r' is not a whole number\n"},
        {{"loci", "--angle", "0.3", "--radius", "1", "--size", "5x\t"},
         "whorlan-cli: --size: expected WIDTHxHEIGHT, e.g. 627x479\n"},
        {{"surface", "--angle-range", "0:\xff"},
         "whorlan-cli: --angle-range: expected LOW:HIGH with two numbers: '\\xff' is not a number\n"},
        {{"render", "--angle", "0.3", "--radius", "1", "-o", "view\x1b]0;owned\x07.bmp"},
         "whorlan-cli: --output: 'view\\x1b]0;owned\\x07.bmp' has an unknown extension (use .png, .svg or .pdf)\n"},
        {{"surface", "--angle-increments", "3", "--radius-increments", "3", "-o",
          "missing\n/\xc2\x9b"
          "2J.dat"},
         "whorlan-cli: Could not open \"missing\\n/\\u009b2J.dat\" for writing: No such file or directory\n"},
        {{"loci", "--angle", "0.3", "--radius", "1", "--graph", "\x1b[31mred"},
         "whorlan-cli: --graph: \\x1b[31mred not in {density,radius,none}\n"},
        {{"loci", "--angle", "0.3", "--radius", "1", "--bogus\x1b[2J"}, ""},
        {{"loci", "--angle", "0.3", "--radius", "1", "stray\nword"}, ""},
    };
    for (const Case& c : cases) {
        const CTempDir dir;
        const CliOutcome r = RunCliIn(dir.Path(), c.args);
        EXPECT_EQ(r.status, c.args[0] == "surface" && c.err.find("Could not") != std::string::npos ? 1 : 2)
            << Describe(c.args);
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err) << Describe(c.args);
        }
        ASSERT_FALSE(r.err.empty()) << Describe(c.args);
        EXPECT_EQ(Lines(r.err), 1) << Describe(c.args) << r.err;
        EXPECT_EQ(r.err.back(), '\n') << Describe(c.args);
        for (std::size_t i = 0; i + 1 < r.err.size(); ++i) {
            const auto byte = static_cast<unsigned char>(r.err[i]);
            EXPECT_TRUE(byte >= 0x20 && byte != 0x7f && byte < 0x80) << Describe(c.args) << r.err;
        }
        EXPECT_TRUE(dir.Empty()) << Describe(c.args);
    }
}
