#pragma once

#include "analysis/Delaunay.h"

#include <istream>
#include <string>
#include <vector>

// The points of a CSV file of seed or primordium centres.
//
// The first line that is not blank names the columns; those named x and y
// (in any letter case, with blanks or double quotes around) are read and
// the others are ignored. Every other line that is not blank is one point.
// Fields are separated by commas; a field in double quotes may hold commas
// ("" is a quote). The numbers are written as everywhere in the program
// (see model/NumberSyntax.h). A byte order mark and carriage returns before
// the line ends are skipped.
struct PointsFile
{
    std::vector<PlanePoint> points;
    std::vector<long long> lines; // the line each point is on, from 1
};

// Reads `in`, naming it `name` in problems. Returns why the file is refused,
// as one line "NAME, line N: ..." (an empty file, a first line of numbers
// instead of names, no column x or y, a field that is not a number or is
// missing, fewer than MIN_MEASURED_POINTS points, two points at the same
// place), or an empty string when `file` holds the points.
std::string ReadPointsCsv(std::istream& in, const std::string& name, PointsFile& file);

// The CSV text of `points` that ReadPointsCsv reads back exactly: a header
// "x,y" and one point a line, each number in its shortest exact text. With
// `inferred` (one flag a point) a third column "inferred" holds 0 or 1, so
// that points kept only because their neighbours predict them stay marked;
// the reader passes over it. Empty `inferred`: no such column.
std::string PointsCsv(const std::vector<PlanePoint>& points, const std::vector<char>& inferred = {});

// Reads the file at `path`, or standard input for "-" (named "standard
// input" in problems); a file that cannot be read is refused too.
std::string ReadPointsFile(const std::string& path, PointsFile& file);
