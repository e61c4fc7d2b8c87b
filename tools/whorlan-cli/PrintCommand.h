#pragma once

#include "PatternOptions.h"
#include "RenderCommand.h"

namespace CLI {
class App;
}

// The printed square: its side in inches, the printer's resolution and the
// sheet it is tiled over.
struct PrintOptions
{
    int inches = 7;
    int dpi = 300;
    std::string pageSize = "A4";
};

// --inches, --dpi, --page-size, and the drawing switches and output file of
// `render` (the output being a PDF here).
void AddPrintOptions(CLI::App& command, PrintOptions& print, RenderOptions& render);

// Whether `name` is a standard sheet (Qt's page size keys, in any case).
bool IsKnownPageSize(const std::string& name);

// Prints the pattern as the program prints it, one PDF page per printed
// page, and returns the process exit status. On failure it prints one line
// on stderr and leaves no file behind.
int RunPrint(const PatternOptions& pattern, const RenderOptions& render, const PrintOptions& print, int argc,
             char** argv);
