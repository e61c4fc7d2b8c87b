#pragma once

#include <pybind11/pybind11.h>

// Adds phase_map() to the module.
void BindPhaseMap(pybind11::module_& module);
