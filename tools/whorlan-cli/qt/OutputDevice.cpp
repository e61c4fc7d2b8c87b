#include "OutputDevice.h"

#include "CommandStatus.h"

#include "export/OutputFile.h"

#include <new>

CSinkDevice::CSinkDevice(CByteSink& sink) : m_sink(sink) {}

qint64 CSinkDevice::readData(char*, qint64)
{
    return -1;
}

qint64 CSinkDevice::writeData(const char* data, qint64 size)
{
    if (!m_bFailed && size > 0)
        m_bFailed = !m_sink.Write(data, static_cast<std::size_t>(size));
    return size;
}

int WriteOutputFile(const std::string& path, const std::function<bool(QIODevice&)>& write)
{
    COutputFile out(path);
    if (!out.Open())
        return Failed(out.ErrorMessage());

    CSinkDevice device(out);
    device.open(QIODevice::WriteOnly);
    bool written = false;
    try {
        written = write(device);
    } catch (const std::bad_alloc&) {
        out.Discard();
        return Failed("Could not write \"" + path + "\": not enough memory");
    }
    device.close();

    if (out.Failed())
        return Failed(out.ErrorMessage());
    if (!written) {
        out.Discard();
        return Failed("Could not write \"" + path + "\": the picture could not be encoded");
    }
    if (!out.Commit())
        return Failed(out.ErrorMessage());
    return EXIT_DONE;
}
