#include "export/OutputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

std::string Reason(int error)
{
    // Some stream failures leave errno unset; still say something useful.
    if (error == 0)
        return "write error";
    return std::strerror(error);
}

} // namespace

COutputFile::COutputFile(std::filesystem::path path)
    : m_path(std::move(path))
{
}

COutputFile::~COutputFile()
{
    if (m_pFile)
        CloseAndRemove();
}

bool COutputFile::Open()
{
    // Binary mode for both formats: the Gnuplot file's lines end in a plain
    // line feed, which is what this platform's text mode would write too.
    errno = 0;
    m_pFile = std::fopen(m_path.c_str(), "wb");
    if (!m_pFile) {
        m_bFailed = true;
        m_strError = "Could not open " + Quoted(m_path) + " for writing: " + Reason(errno);
        return false;
    }
    // Decided now, while the name surely refers to what was opened.
    struct stat info {};
    m_bRegular = ::fstat(::fileno(m_pFile), &info) == 0 && S_ISREG(info.st_mode);
    return true;
}

bool COutputFile::Write(const char* data, std::size_t size)
{
    if (m_bFailed || !m_pFile)
        return false;
    errno = 0;
    if (std::fwrite(data, 1, size, m_pFile) != size) {
        Fail(errno);
        return false;
    }
    return true;
}

bool COutputFile::Commit()
{
    if (!m_pFile)
        return false;
    if (m_bFailed) {
        CloseAndRemove();
        return false;
    }
    // The stream buffers, so a full device usually shows up only here.
    errno = 0;
    if (std::fflush(m_pFile) != 0) {
        Fail(errno);
        CloseAndRemove();
        return false;
    }
    errno = 0;
    std::FILE* file = std::exchange(m_pFile, nullptr);
    if (std::fclose(file) != 0) {
        // The stream is released even when closing fails; only the name is
        // left to clean up.
        Fail(errno);
        RemovePartial();
        return false;
    }
    return true;
}

void COutputFile::Discard()
{
    if (m_pFile)
        CloseAndRemove();
}

void COutputFile::Fail(int error)
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_strError = "Could not write " + Quoted(m_path) + ": " + Reason(error);
}

void COutputFile::CloseAndRemove()
{
    std::fclose(std::exchange(m_pFile, nullptr));
    RemovePartial();
}

void COutputFile::RemovePartial()
{
    if (!m_bRegular)
        return;
    std::error_code error;
    std::filesystem::remove(m_path, error);
    if (error && !m_strError.empty())
        m_strError += " (the incomplete file could not be removed: " + error.message() + ")";
}
