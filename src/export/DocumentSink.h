#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// Where a document in JSON's shapes is written as it is walked: objects whose
// keys keep the order written, arrays, numbers, booleans, null and strings.
// One walk of a result serves every form it is handed over in: JSON text
// (CJsonWriter) and the Python module's dicts and lists alike, so the forms
// cannot drift apart.
//
// Calls come in document order: a Key before each member's value, every
// Begin closed by its End.
class CDocumentSink
{
public:
    virtual ~CDocumentSink() = default;

    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
    // The name of the member whose value comes next.
    virtual void Key(std::string_view name) = 0;

    // A value that is not finite (not-a-number stands for "none") is null.
    virtual void Number(double value) = 0;
    virtual void Integer(std::int64_t value) = 0;
    virtual void Unsigned(std::uint64_t value) = 0;
    virtual void Bool(bool value) = 0;
    virtual void Null() = 0;
    virtual void String(std::string_view text) = 0;
};

// A distance that is whole pixels in a window but may be any number in the
// model's own units: whole values keep the integer text windows have always
// had, others are numbers.
inline void WholeOrNumber(CDocumentSink& sink, double value)
{
    constexpr double EXACT_INTEGERS = 9007199254740992.0; // 2^53
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < EXACT_INTEGERS)
        sink.Integer(static_cast<std::int64_t>(value));
    else
        sink.Number(value);
}
