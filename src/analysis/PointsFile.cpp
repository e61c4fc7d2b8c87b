#include "analysis/PointsFile.h"

#include "export/NumberText.h"
#include "model/NumberSyntax.h"

#include "analysis/PointSet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && Blank(text[begin]))
        ++begin;
    while (end > begin && Blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool BlankLine(const std::string& line)
{
    return std::all_of(line.begin(), line.end(), Blank);
}

// Splits a line into its fields, each with the blanks around it and the
// quotes about it taken off; false when a quote is not closed.
bool SplitFields(const std::string& line, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == '"' && Trimmed(field).empty() && !wasQuoted) {
            quoted = true;
            wasQuoted = true;
            field.clear();
        } else if (c == ',') {
            fields.push_back(wasQuoted ? field : Trimmed(field));
            field.clear();
            wasQuoted = false;
        } else if (!wasQuoted || !Blank(c)) {
            field += c;
        }
    }
    if (quoted)
        return false;
    fields.push_back(wasQuoted ? field : Trimmed(field));
    return true;
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

std::string At(const std::string& name, long long line)
{
    return name + ", line " + std::to_string(line) + ": ";
}

std::string At(const std::string& name, long long line, const char* column)
{
    return name + ", line " + std::to_string(line) + ", column " + column + ": ";
}

} // namespace

std::string ReadPointsCsv(std::istream& in, const std::string& name, PointsFile& file)
{
    file = {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return name + ": cannot be read";
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);

    std::istringstream lines(text);
    std::string line;
    long long number = 0;
    long long header = 0;
    int columns[2] = {-1, -1}; // of x and y
    const char* const names[2] = {"x", "y"};
    std::vector<std::string> fields;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (BlankLine(line))
            continue;
        if (!SplitFields(line, fields))
            return At(name, number) + "a double quote is not closed";

        if (header == 0) {
            header = number;
            for (std::size_t k = 0; k < fields.size(); ++k) {
                for (int c = 0; c < 2; ++c) {
                    if (Lowered(fields[k]) != names[c])
                        continue;
                    if (columns[c] >= 0)
                        return At(name, number) + "two columns are named " + names[c] + " (columns " +
                               std::to_string(columns[c] + 1) + " and " + std::to_string(k + 1) + ")";
                    columns[c] = static_cast<int>(k);
                }
            }
            if (columns[0] >= 0 && columns[1] >= 0)
                continue;
            const bool numbers = std::all_of(fields.begin(), fields.end(), [](const std::string& field) {
                return ReadNumber(field).status != NumberStatus::NotANumber;
            });
            if (numbers)
                return At(name, number) + "no header: the first line must name the columns, x and y among them";
            if (columns[0] < 0 && columns[1] < 0)
                return At(name, number) + "no columns named x and y";
            return At(name, number) + "no column named " + names[columns[0] < 0 ? 0 : 1];
        }

        double value[2] = {0.0, 0.0};
        for (int c = 0; c < 2; ++c) {
            const std::size_t k = static_cast<std::size_t>(columns[c]);
            if (k >= fields.size() || fields[k].empty())
                return At(name, number) + "no value in column " + names[c];
            const NumberReading reading = ReadNumber(fields[k]);
            value[c] = reading.value;
            switch (reading.status) {
            case NumberStatus::NotANumber:
                return At(name, number, names[c]) + NotANumberProblem(fields[k]);
            case NumberStatus::OutOfRange:
                return At(name, number, names[c]) + OutOfRangeProblem(fields[k]);
            case NumberStatus::Ok:
                break;
            }
        }
        file.points.push_back({value[0], value[1]});
        file.lines.push_back(number);
    }
    if (in.bad())
        return name + ": cannot be read";
    if (header == 0)
        return At(name, std::max(number, 1LL)) +
               "the file is empty (its first line must name the columns, x and y among them)";
    if (file.points.size() < static_cast<std::size_t>(MIN_MEASURED_POINTS))
        return At(name, number) + TooFewPointsProblem(static_cast<long long>(file.points.size()));
    const RepeatedPoint repeated = FindRepeatedPoint(file.points);
    if (repeated.second >= 0)
        return name + ", lines " + std::to_string(file.lines[repeated.first]) + " and " +
               std::to_string(file.lines[repeated.second]) + ": " + RepeatedPointProblem(file.points[repeated.second]);
    return {};
}

std::string ReadPointsFile(const std::string& path, PointsFile& file)
{
    if (path == "-")
        return ReadPointsCsv(std::cin, "standard input", file);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return path + ": cannot be read: " + std::strerror(errno);
    return ReadPointsCsv(in, path, file);
}

std::string PointsCsv(const std::vector<PlanePoint>& points, const std::vector<char>& inferred)
{
    const bool flagged = !inferred.empty();
    std::string text = flagged ? "x,y,inferred\n" : "x,y\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        text += ShortestNumberText(points[i].x);
        text += ',';
        text += ShortestNumberText(points[i].y);
        if (flagged)
            text += i < inferred.size() && inferred[i] ? ",1" : ",0";
        text += '\n';
    }
    return text;
}
