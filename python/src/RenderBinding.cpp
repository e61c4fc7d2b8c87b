#include "Arguments.h"
#include "Pattern.h"

#include "export/MessageText.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"
#include "model/StillPattern.h"
#include "render/StillView.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace {

// Largest raster the renderer will allocate (4 bytes a pixel), the command
// line's limit of a picture.
constexpr long long MAX_PIXELS = MAX_IMAGE_PIXELS;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The file name as the system takes it: the bytes os.fsencode makes of a
// str (surrogate escapes back to the bytes they stand for), of bytes or of
// an os.PathLike. Anything else is a TypeError naming the argument.
std::string FileSystemName(const py::object& path)
{
    py::object encoded;
    try {
        encoded = py::module_::import("os").attr("fsencode")(path);
    } catch (py::error_already_set& error) {
        if (!error.matches(PyExc_TypeError))
            throw;
        throw py::type_error("path: " + py::str(error.value()).cast<std::string>());
    }
    if (!py::isinstance<py::bytes>(encoded))
        throw py::type_error("path: expected str, bytes or os.PathLike object");
    std::string name = encoded.cast<std::string>();
    if (name.find('\0') != std::string::npos)
        ThrowArgumentError("path", SingleQuoted(name) + " has a null byte, which no file name can hold");
    return name;
}

// Everything is checked here, before the Qt module is loaded, so that a bad
// argument costs no Qt start-up and leaves Qt unloaded.
py::object Render(const CPattern& pattern, const py::object& path, bool numbers, std::optional<long long> connect,
                  bool bonds, long long samples, long long percent, bool prime)
{
    if (connect)
        CheckRange("connect", *connect, 0, MAX_LOCI - 1);
    CheckRange("samples", samples, MIN_DENSITY_SAMPLE_COUNT, MAX_DENSITY_SAMPLES);
    CheckRange("percent", percent, MIN_GRAPH_PERCENT, MAX_GRAPH_PERCENT);

    const StillPatternSettings& settings = pattern.Settings();
    if (settings.InModelUnits()) {
        // The density graph, the radius graph and the fraction panel belong to
        // a window, as the command line's --samples, --percent and --prime do;
        // a keyword changed from its default asks for one this pattern has not.
        const StillViewDrawing window;
        const char* given = samples != window.samples   ? "samples"
                            : percent != window.percent ? "percent"
                            : prime != window.prime     ? "prime"
                                                        : nullptr;
        if (given)
            throw std::invalid_argument(std::string(settings.count ? "count" : "extent") + " cannot be used with " +
                                        given + ": a pattern in model units has no window");
    }
    py::object file = py::none();
    bool png = true;
    if (!path.is_none()) {
        const std::string name = FileSystemName(path);
        const std::string lower = Lower(name);
        png = EndsWith(lower, ".png");
        if (!png && !EndsWith(lower, ".svg") && !EndsWith(lower, ".pdf"))
            ThrowArgumentError("path", SingleQuoted(name) + " has an unknown extension (use .png, .svg or .pdf)");
        file = py::bytes(name);
    }
    if (settings.InModelUnits()) {
        // Its picture is as large as its circles reach, one unit a pixel, in
        // every format the limits of whorlan-cli render --count/--extent.
        if (std::string problem =
                ModelUnitPictureProblem(settings, settings.count ? "count" : "extent", MAX_PIXELS, "a picture");
            !problem.empty())
            throw std::invalid_argument(problem);
    } else if (png && static_cast<long long>(settings.width) * settings.height > MAX_PIXELS) {
        ThrowArgumentError("size", std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                                       " is too large for a PNG");
    }

    const py::module_ renderer = py::module_::import("whorlan._render");
    return renderer.attr("render")(settings.angle, settings.radius, settings.arithmetic, settings.width,
                                   settings.height, settings.sliders, settings.graph, settings.fractionPanel,
                                   settings.count, settings.extent, numbers, connect ? *connect : -1, bonds, samples,
                                   percent, prime, file);
}

constexpr const char* RENDER_DOC =
    R"doc(Paints the view of this pattern as the program paints it, as ``whorlan-cli render`` does.

A pattern in model units (``count`` or ``extent``) is painted as
``whorlan-cli render --count`` or ``--extent`` paints it: the pattern
alone, one unit a pixel, in a square as large as its circles reach (every
circle inside with a pixel to spare), without sliders, graph or panel;
``samples``, ``percent`` and ``prime``, which only a window's graphs and
panel use, keep their defaults.

Parameters
----------
path : str, bytes, os.PathLike or None
    A .png (the client size, or the square of a pattern in model units),
    .svg or .pdf (one page of that size)
    file (str, bytes or os.PathLike, any name the system takes), written
    whole or not at all, as ``whorlan-cli render`` writes it: an existing
    file is replaced only by a complete one, a device or pipe is written in
    place. None returns the PNG as bytes.
numbers : bool
    Number the loci.
connect : int or None
    Join every locus to the one this many places later (0 to 1499); None
    draws no connecting lines.
bonds : bool
    Draw each circle's bond to the locus that limits it.
samples : int
    Density samples of the density graph, 2 to 1000.
percent : int
    Share of the loci in the radius graph, 1 to 100.
prime : bool
    Prime denominators in the fraction panel.

Returns
-------
bytes or None
    The PNG file's bytes without a path, None with one.

Raises
------
ValueError
    For a bad argument, a window's keyword changed for a pattern in model
    units, or a pattern in model units whose circles reach too
    far for a picture (a side of more than 100000 pixels or more than
    16384 x 16384 pixels), with the command line's message.
TypeError
    For a path of another type.
OSError
    When the file cannot be written.

Notes
-----
The first call loads Qt (the rest of the module does not need it); no
display is needed.

Examples
--------
>>> pattern = whorlan.Pattern(0.381966, 0.3, arithmetic=True, size=(200, 200), sliders=False, graph="none")
>>> pattern.render()[1:4]
b'PNG'
>>> whorlan.Pattern(0.381966, 0.3, arithmetic=True, count=100).render()[1:4]
b'PNG'
)doc";

} // namespace

void BindRender(py::class_<CPattern>& pattern)
{
    pattern.def("render", &Render, RENDER_DOC, py::arg("path") = py::none(), py::kw_only(), py::arg("numbers") = false,
                py::arg("connect") = py::none(), py::arg("bonds") = true, py::arg("samples") = 200,
                py::arg("percent") = 100, py::arg("prime") = false);
}
