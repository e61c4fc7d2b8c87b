// whorlan._render: the Qt half of the whorlan package, imported by
// Pattern.render when first needed so that the rest of the package never
// loads Qt. The arguments arrive checked.

#include "GrowthImage.h"
#include "PatternImage.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <mutex>
#include <optional>
#include <string>

namespace py = pybind11;

namespace {

// One picture is painted at a time, as when every call held the GIL: the
// file is written without it.
std::mutex g_painting;

[[noreturn]] void ThrowOsError(const std::string& message)
{
    PyErr_SetString(PyExc_OSError, message.c_str());
    throw py::error_already_set();
}

PictureFormat FormatOf(const std::string& path)
{
    const QByteArray lower = QByteArray::fromStdString(path).toLower();
    if (lower.endsWith(".svg"))
        return PictureFormat::Svg;
    if (lower.endsWith(".pdf"))
        return PictureFormat::Pdf;
    return PictureFormat::Png;
}

py::object Render(double angle, double radius, bool arithmetic, int width, int height, bool sliders,
                  const std::string& graph, bool fractionPanel, std::optional<int> count, std::optional<double> extent,
                  bool numbers, int connect, bool bonds, int samples, int percent, bool prime, const py::object& path)
{
    StillPatternSettings settings;
    settings.angle = angle;
    settings.radius = radius;
    settings.arithmetic = arithmetic;
    settings.width = width;
    settings.height = height;
    settings.sliders = sliders;
    settings.graph = graph;
    settings.fractionPanel = fractionPanel;
    settings.count = count;
    settings.extent = extent;
    CheckPatternSettings(settings);
    StillViewDrawing options;
    options.numbers = numbers;
    options.connect = connect;
    options.bonds = bonds;
    options.samples = samples;
    options.percent = percent;
    options.prime = prime;

    if (!EnsureGuiApplication())
        throw std::runtime_error(
            "a Qt application without a GUI already runs in this process; rendering needs a "
            "QGuiApplication");
    if (path.is_none()) {
        const std::lock_guard<std::mutex> painting(g_painting);
        const QByteArray png = PatternPng(settings, options);
        if (png.isEmpty())
            throw std::runtime_error("the image could not be made (not enough memory?)");
        return py::bytes(png.constData(), static_cast<py::ssize_t>(png.size()));
    }
    // The name's bytes as the system takes them, never decoded.
    const std::string file = path.cast<std::string>();
    std::string error;
    {
        // A pipe's reader may be another Python thread, and the writing
        // needs nothing of Python.
        py::gil_scoped_release release;
        const std::lock_guard<std::mutex> painting(g_painting);
        error = WritePatternImage(settings, options, FormatOf(file), file);
    }
    if (!error.empty())
        ThrowOsError(error);
    return py::none();
}

py::object RenderGrowth(const InhibitionSettings* inhibition, const DiskSettings* disks, int width, int height,
                        const py::object& path)
{
    if (!EnsureGuiApplication())
        throw std::runtime_error(
            "a Qt application without a GUI already runs in this process; rendering needs a "
            "QGuiApplication");
    if (path.is_none()) {
        const std::lock_guard<std::mutex> painting(g_painting);
        const QByteArray png = GrowthPng(inhibition, disks, width, height);
        if (png.isEmpty())
            throw std::runtime_error("the image could not be made (not enough memory?)");
        return py::bytes(png.constData(), static_cast<py::ssize_t>(png.size()));
    }
    const std::string file = path.cast<std::string>();
    std::string error;
    {
        py::gil_scoped_release release;
        const std::lock_guard<std::mutex> painting(g_painting);
        error = WriteGrowthImage(inhibition, disks, width, height, FormatOf(file), file);
    }
    if (!error.empty())
        ThrowOsError(error);
    return py::none();
}

py::object RenderInhibition(int count, double gFirst, double gLast, double exponent, int startCount,
                            double startDivergence, int width, int height, const py::object& path)
{
    const InhibitionSettings settings{count, gFirst, gLast, exponent, startCount, startDivergence};
    return RenderGrowth(&settings, nullptr, width, height, path);
}

py::object RenderDisks(int count, double start, double end, double slope, double noise, unsigned long long seed,
                       int width, int height, const py::object& path)
{
    const DiskSettings settings{count, start, end, slope, noise, seed};
    return RenderGrowth(nullptr, &settings, width, height, path);
}

} // namespace

PYBIND11_MODULE(_render, module)
{
    module.doc() = "Painting of whorlan patterns with Qt; used by whorlan.Pattern.render.";
    module.def("render", &Render);
    module.def("render_inhibition", &RenderInhibition);
    module.def("render_disks", &RenderDisks);
}
