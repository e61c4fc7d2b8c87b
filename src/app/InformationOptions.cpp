/*
 * Answers --help and --version on the stream it is given and returns the exit code for the program
 * to end with. With neither among the arguments it writes nothing and returns no value, which
 * tells the caller to carry on.
 */
#include "app/InformationOptions.h"

#include <WhorlanVersion.h>

namespace {

// Laid out for help2man, which builds the manual page from it: a usage line,
// a description, then the options indented by two blanks.
constexpr const char* HELP_TEXT =
    "Usage: whorlan [OPTION] [FILE]\n"
    "  or:  whorlan --measure FILE\n"
    "  or:  whorlan --grow inhibition|disks|bifurcation [GROW OPTION]...\n"
    "Explore botanical spiral arrangement (phyllotaxis) in a window: loci are set\n"
    "one after another about a centre, each turned by a fixed fraction of a full\n"
    "circle and set a little farther out, and drawn as circles grown as large as\n"
    "the earlier circles allow.\n"
    "\n"
    "A FILE named on the command line is opened and closed without being read; it\n"
    "only enters the list of recent files.\n"
    "\n"
    "Options:\n"
    "  --measure FILE\n"
    "               also open a Measure window on FILE: a CSV of seed centres\n"
    "               (as whorlan-cli analyze --points reads) or a photograph\n"
    "               (PNG, JPEG or TIFF, whose seeds are found as whorlan-cli\n"
    "               detect finds them), to count its spirals and correct them\n"
    "  --grow MODEL [GROW OPTION]...\n"
    "               also open the Grow window on the inhibition model, disk\n"
    "               stacking or the bifurcation diagram, with the options of\n"
    "               whorlan-cli grow inhibition, grow disks or bifurcation\n"
    "               (--count, --g, --exponent, --start; --radius, --slope,\n"
    "               --noise, --seed; --g-range, --increments, --starts); an\n"
    "               option left out has the window's default\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "The standard options of Qt programs (-platform, -display, -style, ...) are\n"
    "accepted as well.\n";

} // namespace

std::optional<int> RunInformationOption(const std::vector<std::string>& arguments, std::ostream& out)
{
    // The first of the two options found decides, and later arguments are not looked at. Each
    // argument is compared whole and without regard to its neighbours, so --measure --help prints
    // the help, while --help=x is passed over.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            out << HELP_TEXT;
            // Flushing brings out a write error that buffering would still hide, and a failure in
            // the output above also leaves the stream in a failed state. Either way the result is
            // 1 and not 0.
            return out.flush() ? 0 : 1;
        }
        if (argument == "--version") {
            out << "whorlan " << WHORLAN_VERSION << '\n';
            return out.flush() ? 0 : 1;
        }
    }
    return std::nullopt;
}
