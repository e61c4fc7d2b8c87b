// The engine of the whorlan Python package: patterns, density and surface
// sweeps, computed by the same library code as whorlan-cli. Nothing here
// loads Qt; Pattern.render imports the separate whorlan._render on demand.

#include "Pattern.h"
#include "Surface.h"

#include <pybind11/pybind11.h>

PYBIND11_MODULE(_core, module)
{
    module.doc() = "Whorlan's pattern engine (see the whorlan package).";
    auto pattern = BindPattern(module);
    BindRender(pattern);
    BindSurface(module);
}
