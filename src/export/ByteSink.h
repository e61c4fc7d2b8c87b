#pragma once

#include <cstddef>

// Where the surface-plot writers put their bytes. A file in normal use; tests
// put a sink here that fails at a chosen byte to prove that every write is
// checked.
class CByteSink
{
public:
    virtual ~CByteSink() = default;

    // Appends `size` bytes; false when they could not all be taken. After a
    // failure the sink stays failed and takes nothing more.
    virtual bool Write(const char* data, std::size_t size) = 0;
};
