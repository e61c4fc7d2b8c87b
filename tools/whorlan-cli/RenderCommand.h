#pragma once

#include "PatternOptions.h"

#include "render/StillView.h"

#include <string>

namespace CLI {
class App;
}

// What the view paints itself, for one pattern, written to an image file.
struct RenderOptions
{
    bool numbers = false;
    int connect = -1; // interval of connecting lines; -1 = no lines
    bool noBonds = false;
    int samples = 200;
    int percent = 100;
    bool prime = false;
    bool parastichies = false; // the outer annulus' two parastichy families over the pattern
    std::string output;
};

void AddRenderOptions(CLI::App& command, RenderOptions& options);

// What the options ask the view to paint besides the pattern.
StillViewDrawing StillDrawing(const RenderOptions& options);

// Why the view's size is too large for a picture of at most `maxPixels`
// (one line for stderr, naming the option); empty when it is not.
std::string CheckPictureSize(const PatternOptions& options, long long maxPixels, const char* what);

// Paints and writes the file; returns the process exit status. On failure it
// prints one line on stderr and leaves an earlier file of that name as it
// was.
int RunRender(const PatternOptions& pattern, const RenderOptions& render, int argc, char** argv);
