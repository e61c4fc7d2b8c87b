#pragma once

#include "export/DocumentSink.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// The JSON text of a number as the data commands print it: integral values
// with ".0" (1.0), plain notation from 1e-5 up to below 1e15 and an exponent
// of at least two digits beyond (1e-05, 1.5e+20), -0.0 for negative zero,
// with the shortest digits that read back as exactly `value`. Not-a-number
// and the infinities are null. Writes at most JSON_NUMBER_CAPACITY
// characters from `first` and returns the end.
constexpr std::size_t JSON_NUMBER_CAPACITY = 32;
char* WriteJsonNumber(char* first, double value);

// A JSON document written as it is built, compact (no blanks, keys in the
// order written), into a buffer handed to the stream in large pieces: no
// document is held in memory. Keys are written as they are: plain names
// that need no escapes. Final, so that calls on a CJsonWriter itself are
// direct calls.
class CJsonWriter final : public CDocumentSink
{
public:
    explicit CJsonWriter(std::ostream& out);
    // Flushes what is left.
    ~CJsonWriter() override;
    CJsonWriter(const CJsonWriter&) = delete;
    CJsonWriter& operator=(const CJsonWriter&) = delete;

    void BeginObject() override;
    void EndObject() override;
    void BeginArray() override;
    void EndArray() override;
    void Key(std::string_view name) override;

    // Numbers as WriteJsonNumber writes them.
    void Number(double value) override;
    void Integer(std::int64_t value) override;
    void Unsigned(std::uint64_t value) override;
    void Bool(bool value) override;
    void Null() override;
    // A string value: quotes, backslashes and control characters escaped
    // (\n, \t and the like where JSON has a short escape, \u00XX else),
    // everything else (UTF-8 included) as it is.
    void String(std::string_view text) override;

    // Text outside the document, such as the line feed after it.
    void Raw(std::string_view text);
    // Hands the buffer to the stream.
    void Flush();

private:
    void BeforeValue();
    void Reserve(std::size_t size);

    std::ostream& m_out;
    std::string m_buffer;
    bool m_bNeedComma = false;
};
