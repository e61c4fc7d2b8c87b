// The engine of the whorlan Python package: patterns, density, analysis,
// surface sweeps and phase maps, computed by the same library code as
// whorlan-cli. Nothing here loads Qt; Pattern.render imports the separate
// whorlan._render on demand.

#include "AnalyzeBinding.h"
#include "ClusterBinding.h"
#include "DetectBinding.h"
#include "GrowthBinding.h"
#include "JsonText.h"
#include "Pattern.h"
#include "PhaseMapBinding.h"
#include "Surface.h"

#include <WhorlanVersion.h>

#include <pybind11/pybind11.h>

namespace py = pybind11;

PYBIND11_MODULE(_core, module)
{
    module.doc() = "Whorlan's pattern engine (see the whorlan package).";
    // The version of the whole build, whorlan-cli's and the program's.
    module.attr("__version__") = WHORLAN_VERSION;
    // Users meet these names as whorlan.Pattern and so on: the classes and
    // functions take their module name, and the type names in signatures
    // and messages, from the module's name while they are bound.
    const py::object ownName = module.attr("__name__");
    module.attr("__name__") = "whorlan";
    auto pattern = BindPattern(module);
    BindAnalyze(pattern);
    BindAnalyzePoints(module);
    BindDetect(module);
    BindRender(pattern);
    BindSurface(module);
    BindPhaseMap(module);
    BindGrowth(module);
    BindClusterBlocks(module);
    BindJsonText(module);
    module.attr("__name__") = ownName;
}
