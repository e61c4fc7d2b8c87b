#include "SinkFile.h"

#include "SinkDevice.h"

#include "export/MessageText.h"
#include "export/OutputFile.h"

#include <new>

std::string WriteSinkFile(const std::string& path, const std::function<bool(QIODevice&)>& write,
                          const std::function<bool(COutputFile&)>& commit)
{
    COutputFile out(path);
    if (!out.Open())
        return out.ErrorMessage();

    CSinkDevice device(out);
    device.open(QIODevice::WriteOnly);
    bool written = false;
    try {
        written = write(device);
    } catch (const std::bad_alloc&) {
        out.Discard();
        return "Could not write " + DoubleQuoted(path) + ": not enough memory";
    }
    device.close();

    // The sink, not the writer, knows whether every byte arrived.
    if (out.Failed())
        return out.ErrorMessage();
    if (!written) {
        out.Discard();
        return "Could not write " + DoubleQuoted(path) + ": the picture could not be encoded";
    }
    if (!(commit ? commit(out) : out.Commit()))
        return out.ErrorMessage();
    return {};
}
