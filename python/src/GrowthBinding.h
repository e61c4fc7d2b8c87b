#pragma once

#include <pybind11/pybind11.h>

// Adds the growth models' engine functions (_inhibition,
// _disks, _bifurcation_points) that whorlan.growth wraps.
void BindGrowth(pybind11::module_& module);
