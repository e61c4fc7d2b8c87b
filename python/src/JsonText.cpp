#include "JsonText.h"

#include "Arguments.h"

#include "export/JsonWriter.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace py = pybind11;

namespace {

// The walk mirrors CPythonDocument: every kind of value it makes goes back
// to the call that made it (int to Integer or, beyond int64, Unsigned;
// float to Number; None to Null), so a document read and written again is
// the text it came from.
void Write(const py::handle value, CJsonWriter& json)
{
    if (value.is_none()) {
        json.Null();
    } else if (PyBool_Check(value.ptr())) {
        json.Bool(value.ptr() == Py_True);
    } else if (PyLong_Check(value.ptr())) {
        int overflow = 0;
        const long long signedValue = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
        if (overflow == 0) {
            json.Integer(signedValue);
        } else {
            const unsigned long long unsignedValue = PyLong_AsUnsignedLongLong(value.ptr());
            if (PyErr_Occurred())
                throw py::error_already_set();
            json.Unsigned(unsignedValue);
        }
    } else if (PyFloat_Check(value.ptr())) {
        json.Number(PyFloat_AS_DOUBLE(value.ptr()));
    } else if (PyUnicode_Check(value.ptr())) {
        json.String(value.cast<std::string>());
    } else if (PyDict_Check(value.ptr())) {
        json.BeginObject();
        for (const auto& [key, member] : value.cast<py::dict>()) {
            if (!PyUnicode_Check(key.ptr()))
                ThrowArgumentError("document", "a key is not a str: " + py::repr(key).cast<std::string>());
            json.Key(key.cast<std::string>());
            Write(member, json);
        }
        json.EndObject();
    } else if (PyList_Check(value.ptr()) || PyTuple_Check(value.ptr())) {
        json.BeginArray();
        for (const py::handle item : value)
            Write(item, json);
        json.EndArray();
    } else {
        ThrowArgumentError("document", "no JSON value for " + py::repr(value).cast<std::string>());
    }
}

std::string JsonText(const py::object& document)
{
    std::ostringstream text;
    {
        CJsonWriter json(text);
        Write(document, json);
        // The line feed the command line ends its output with.
        json.Raw("\n");
    }
    return text.str();
}

} // namespace

void BindJsonText(py::module_& module)
{
    module.def("_json_text", &JsonText, py::arg("document"),
               "The command line's JSON text of a document of dicts, lists, numbers, str and None.");
}
