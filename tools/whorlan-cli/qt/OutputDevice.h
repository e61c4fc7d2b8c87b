#pragma once

#include <QIODevice>

#include <functional>
#include <string>

class CByteSink;

// A write-only device for Qt's image, SVG and PDF writers that hands every
// byte to a sink (a COutputFile).
//
// Qt's writers do not all check what a write returns (the SVG and PDF
// writers go on after a short count), and libpng prints a line of its own
// when one is refused. So the device takes every byte it is given; once the
// sink has failed it drops them, and the caller asks the sink, not the
// writer, whether the file is whole.
class CSinkDevice final : public QIODevice
{
public:
    explicit CSinkDevice(CByteSink& sink);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    CByteSink& m_sink;
    bool m_bFailed = false;
};

// Writes the file `path` through `write`, which puts the whole content into
// the device it is given and says whether its writer succeeded. The file
// replaces an earlier one only when every byte is written and synced (see
// COutputFile). Returns the exit status: EXIT_DONE, or EXIT_FAILED after one
// line naming the file and the reason.
int WriteOutputFile(const std::string& path, const std::function<bool(QIODevice&)>& write);
