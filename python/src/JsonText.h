#pragma once

#include <pybind11/pybind11.h>

// Adds _json_text: the text the command line prints for a document held as
// the dicts and lists CPythonDocument makes, written by the command line's
// own CJsonWriter so that the numbers come out byte for byte as it writes
// them.
void BindJsonText(pybind11::module_& module);
