#pragma once

#include <string>

// The shortest decimal text that reads back as exactly `value`.
std::string ShortestText(double value);
