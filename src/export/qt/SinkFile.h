#pragma once

#include <QIODevice>

#include <functional>
#include <string>

class COutputFile;

// Writes the file `path` through `write`, which puts the whole content into
// the device it is given (a CSinkDevice over a COutputFile) and says whether
// its writer (an image, SVG or PDF writer) succeeded. The file replaces an
// earlier one only when every byte is written and synced; `commit` puts it
// in place (COutputFile::Commit when empty; the command line passes its
// own, which also changes what an interruption says). Returns one line
// naming the file and why it was not written, or an empty string.
std::string WriteSinkFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                          const std::function<bool(COutputFile&)>& commit = {});
