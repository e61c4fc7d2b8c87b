#pragma once

#include <pybind11/pybind11.h>

// Adds surface() and sweep_axis() to the module.
void BindSurface(pybind11::module_& module);
