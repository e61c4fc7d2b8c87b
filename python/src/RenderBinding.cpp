#include "Arguments.h"
#include "Pattern.h"

#include "export/MessageText.h"
#include "model/InputLimits.h"
#include "model/PatternEngine.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace {

// Largest raster the renderer will allocate (4 bytes a pixel).
constexpr long long MAX_PIXELS = 16384LL * 16384LL;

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
    if (settings.InModelUnits())
        throw std::invalid_argument(
            "render: a pattern in model units (count or extent) is painted by whorlan-cli "
            "render --count or --extent; Pattern.render paints a window's view");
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
    if (png && static_cast<long long>(settings.width) * settings.height > MAX_PIXELS)
        ThrowArgumentError("size", std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                                       " is too large for a PNG");

    const py::module_ renderer = py::module_::import("whorlan._render");
    return renderer.attr("render")(settings.angle, settings.radius, settings.arithmetic, settings.width,
                                   settings.height, settings.sliders, settings.graph, settings.fractionPanel, numbers,
                                   connect ? *connect : -1, bonds, samples, percent, prime, file);
}

constexpr const char* RENDER_DOC =
    R"doc(Paints the view of this pattern as the program paints it, as ``whorlan-cli render`` does.

Parameters
----------
path : str, bytes, os.PathLike or None
    A .png (the client size), .svg or .pdf (one page of the client size)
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
    For a bad argument, or a pattern in model units (which has no view).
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
)doc";

} // namespace

void BindRender(py::class_<CPattern>& pattern)
{
    pattern.def("render", &Render, RENDER_DOC, py::arg("path") = py::none(), py::kw_only(), py::arg("numbers") = false,
                py::arg("connect") = py::none(), py::arg("bonds") = true, py::arg("samples") = 200,
                py::arg("percent") = 100, py::arg("prime") = false);
}
