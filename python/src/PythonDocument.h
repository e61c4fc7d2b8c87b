#pragma once

#include "export/DocumentSink.h"

#include <pybind11/pybind11.h>

#include <vector>

// A document built as the Python objects json.loads makes of its JSON text:
// objects are dicts with their keys in the order written, arrays lists,
// integers ints, numbers floats of the very value (the text's shortest
// digits read back as exactly that double), null and non-finite numbers
// None. No text is written or read on the way. Holds Python objects: the GIL
// must be held while it lives.
class CPythonDocument final : public CDocumentSink
{
public:
    void BeginObject() override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void Key(std::string_view name) override;

    void Number(double value) override;
    void Integer(std::int64_t value) override;
    void Unsigned(std::uint64_t value) override;
    void Bool(bool value) override;
    void Null() override;
    void String(std::string_view text) override;

    // The outermost value once written.
    pybind11::object Result() const { return m_result; }

private:
    // Puts a value in its place: the innermost open list or dict (under the
    // last key), or the result when nothing is open.
    void Add(const pybind11::object& value);

    pybind11::object m_result;
    // The open lists and dicts, outermost first.
    std::vector<pybind11::object> m_open;
    pybind11::str m_key;
};
