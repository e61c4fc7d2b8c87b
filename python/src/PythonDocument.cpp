/*
 * Builds nested Python dicts and lists from a stream of begin, key, value and end calls. Every
 * value goes through Add, which places it in the innermost open container; the Begin methods also
 * push the new container, so that later values land inside it. Key must come before each value of
 * an object.
 */
#include "PythonDocument.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace py = pybind11;

void CPythonDocument::Add(const py::object& value)
{
    if (m_open.empty()) {
        m_result = value;
        return;
    }
    const py::handle container = m_open.back();
    // Only the Begin methods push, so a container that is not a list is a dict.
    if (PyList_Check(container.ptr())) {
        if (PyList_Append(container.ptr(), value.ptr()) != 0)
            throw py::error_already_set();
    } else if (PyDict_SetItem(container.ptr(), m_key.ptr(), value.ptr()) != 0) {
        throw py::error_already_set();
    }
}

void CPythonDocument::BeginObject()
{
    py::dict object;
    // Attached to its parent while still empty; the parent and m_open refer to the same dict, so
    // entries added later show in both.
    Add(object);
    m_open.push_back(std::move(object));
}

void CPythonDocument::EndObject()
{
    if (m_open.empty() || !PyDict_Check(m_open.back().ptr()))
        throw std::logic_error("a document's object ends where none is open");
    m_open.pop_back();
}

void CPythonDocument::BeginArray()
{
    py::list array;
    Add(array);
    m_open.push_back(std::move(array));
}

void CPythonDocument::EndArray()
{
    if (m_open.empty() || !PyList_Check(m_open.back().ptr()))
        throw std::logic_error("a document's array ends where none is open");
    m_open.pop_back();
}

void CPythonDocument::Key(std::string_view name)
{
    m_key = py::str(name.data(), name.size());
}

void CPythonDocument::Number(double value)
{
    if (std::isfinite(value))
        Add(py::float_(value));
    else
        Add(py::none());
}

void CPythonDocument::Integer(std::int64_t value)
{
    Add(py::int_(value));
}

void CPythonDocument::Unsigned(std::uint64_t value)
{
    Add(py::int_(value));
}

void CPythonDocument::Bool(bool value)
{
    Add(py::bool_(value));
}

void CPythonDocument::Null()
{
    Add(py::none());
}

void CPythonDocument::String(std::string_view text)
{
    Add(py::str(text.data(), text.size()));
}
