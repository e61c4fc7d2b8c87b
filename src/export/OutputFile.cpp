#include "export/OutputFile.h"

#include "export/InterruptCleanup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t BUFFER_SIZE = 64 * 1024;
constexpr int MAX_LINK_HOPS = 40;
constexpr int NAME_ATTEMPTS = 100;

std::string Quoted(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

std::string Reason(int error)
{
    if (error == 0)
        return "write error";
    return std::strerror(error);
}

struct Target
{
    std::filesystem::path path;
    bool inPlace = false;
};

// Follows the symbolic links of the last name: the file to replace is the
// one they end at. A link into /proc names an open descriptor (as
// /dev/stdout does), which can only be written in place.
Target ResolveTarget(const std::filesystem::path& path)
{
    Target target{path, false};
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat info
        {};
        if (::lstat(target.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(target.path, error);
        if (error)
            break;
        target.path = link.is_absolute() ? link : target.path.parent_path() / link;
        if (target.path.string().rfind("/proc/", 0) == 0) {
            target.inPlace = true;
            break;
        }
    }
    struct stat info
    {};
    if (::stat(target.path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        target.inPlace = true;
    return target;
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A name in the target's folder, hidden and unlikely to be taken.
std::string TemporaryName(const std::filesystem::path& target)
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'x');
    for (char& c : suffix)
        c = digits[random() % (sizeof digits - 1)];
    return (FolderOf(target) / ("." + target.filename().string() + "." + suffix + ".tmp")).string();
}

int CloseChecked(int fd)
{
    // Linux releases the descriptor even when close reports an error; it is
    // never retried.
    return ::close(fd) == 0 ? 0 : errno;
}

void SyncFolder(const std::filesystem::path& folder)
{
    // Makes the rename itself durable; the file is in place either way.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

COutputFile::COutputFile(std::filesystem::path path) : m_path(std::move(path)) {}

COutputFile::~COutputFile()
{
    Discard();
}

bool COutputFile::Open()
{
    if (m_fd >= 0 || m_bFailed)
        return false;
    const Target target = ResolveTarget(m_path);
    m_target = target.path;
    m_bInPlace = target.inPlace;
    m_buffer = std::make_unique<char[]>(BUFFER_SIZE);
    return m_bInPlace ? OpenInPlace() : OpenTemporary();
}

bool COutputFile::OpenInPlace()
{
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        FailOpen(errno);
        return false;
    }
    return true;
}

bool COutputFile::OpenTemporary()
{
    // A file that may not be written is not replaced either.
    struct stat existing
    {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists && ::access(m_target.c_str(), W_OK) != 0) {
        FailOpen(errno);
        return false;
    }

    const std::filesystem::path folder = FolderOf(m_target);
    m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        m_bUnnamed = true;
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        // No unnamed files on this file system: a hidden name instead,
        // registered before it exists so that a signal cannot miss it.
        for (int attempt = 0; attempt < NAME_ATTEMPTS && m_fd < 0; ++attempt) {
            m_strTemporary = TemporaryName(m_target);
            m_nSlot = RegisterTemporaryFile(m_strTemporary);
            m_fd = ::open(m_strTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd < 0) {
                const int error = errno;
                ReleaseTemporaryFile(std::exchange(m_nSlot, -1));
                m_strTemporary.clear();
                if (error != EEXIST) {
                    FailOpen(error);
                    return false;
                }
            }
        }
    }
    if (m_fd < 0) {
        FailOpen(errno);
        return false;
    }
    // The replacement keeps the permissions of the file it replaces; a new
    // file gets those the user's umask allows, as any new file does.
    if (exists)
        ::fchmod(m_fd, existing.st_mode & 07777);
    return true;
}

bool COutputFile::Write(const char* data, std::size_t size)
{
    if (m_bFailed || m_fd < 0)
        return false;
    if (size > BUFFER_SIZE - m_nBuffered && !Flush())
        return false;
    if (size >= BUFFER_SIZE)
        return WriteFully(data, size);
    std::memcpy(m_buffer.get() + m_nBuffered, data, size);
    m_nBuffered += size;
    return true;
}

bool COutputFile::Flush()
{
    const std::size_t size = std::exchange(m_nBuffered, 0);
    return WriteFully(m_buffer.get(), size);
}

bool COutputFile::WriteFully(const char* data, std::size_t size)
{
    // A write may take only part of the bytes (a signal, a file-size limit,
    // a device that fills up); the rest is offered again until the system
    // reports why it takes no more.
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            return false;
        }
        if (written == 0) {
            Fail(ENOSPC);
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool COutputFile::Commit()
{
    if (m_fd < 0)
        return false;
    if (m_bFailed || !Flush()) {
        CloseAndRemove();
        return false;
    }
    if (m_bInPlace) {
        if (const int error = CloseChecked(std::exchange(m_fd, -1)); error != 0) {
            Fail(error);
            return false;
        }
        return true;
    }
    if (::fsync(m_fd) != 0) {
        Fail(errno);
        CloseAndRemove();
        return false;
    }
    if (m_bUnnamed && !NameUnnamedTemporary()) {
        CloseAndRemove();
        return false;
    }
    if (const int error = CloseChecked(std::exchange(m_fd, -1)); error != 0) {
        Fail(error);
        CloseAndRemove();
        return false;
    }
    return Replace();
}

bool COutputFile::NameUnnamedTemporary()
{
    // An unnamed file cannot be renamed over the target: it gets a hidden
    // name in the same folder first, for the moment until the rename.
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        m_strTemporary = TemporaryName(m_target);
        m_nSlot = RegisterTemporaryFile(m_strTemporary);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, m_strTemporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        int error = errno;
        // Without /proc the descriptor itself is linked, which needs a
        // privilege an ordinary user may lack.
        if (error == ENOENT) {
            if (::linkat(m_fd, "", AT_FDCWD, m_strTemporary.c_str(), AT_EMPTY_PATH) == 0)
                return true;
            error = errno;
        }
        ReleaseTemporaryFile(std::exchange(m_nSlot, -1));
        m_strTemporary.clear();
        if (error != EEXIST) {
            Fail(error);
            return false;
        }
    }
    Fail(EEXIST);
    return false;
}

bool COutputFile::Replace()
{
    if (::rename(m_strTemporary.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        CloseAndRemove();
        return false;
    }
    m_strTemporary.clear();
    ReleaseTemporaryFile(std::exchange(m_nSlot, -1));
    SyncFolder(FolderOf(m_target));
    return true;
}

void COutputFile::Discard()
{
    CloseAndRemove();
}

void COutputFile::FailOpen(int error)
{
    m_bFailed = true;
    m_strError = "Could not open " + Quoted(m_path) + " for writing: " + Reason(error);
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
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_strTemporary.empty()) {
        ::unlink(m_strTemporary.c_str());
        m_strTemporary.clear();
    }
    ReleaseTemporaryFile(std::exchange(m_nSlot, -1));
    m_nBuffered = 0;
}
