#pragma once

#include <string>

// The shortest decimal text that reads back as exactly `value`, as the
// program writes numbers everywhere (see ShortestNumberText).
std::string ShortestText(double value);
