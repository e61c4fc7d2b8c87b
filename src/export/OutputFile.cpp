#include "export/OutputFile.h"

#include "export/InterruptCleanup.h"
#include "export/MessageText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace {

constexpr std::size_t BUFFER_SIZE = 64 * 1024;
constexpr int MAX_LINK_HOPS = 40;
constexpr int NAME_ATTEMPTS = 100;

std::atomic<bool> g_unnamedTemporaries{true};

std::string Reason(int error)
{
    if (error == 0)
        return "write error";
    return std::strerror(error);
}

// These names are descriptor 1 itself. Opened again by name, a socket
// refuses (ENXIO) and so may a pipe of another user: the descriptor already
// open is written instead, which is what the user meant either way.
bool NamesStandardOutput(const std::filesystem::path& path)
{
    const std::string& name = path.native();
    return name == "/dev/stdout" || name == "/dev/fd/1" || name == "/proc/self/fd/1";
}

struct Target
{
    std::filesystem::path path;
    bool inPlace = false;
    int error = 0; // why the name leads to no file that could be written
};

// Follows the symbolic links of the last name: the file to replace is the
// one they end at (a link to a name not yet taken creates that file, as a
// shell's redirection does). A link into /proc names an open descriptor (as
// /dev/stdout does), which can only be written in place. A name the system
// cannot follow (a loop of links, a file where a folder should be) is an
// error now, before any work, and its links are left alone.
Target ResolveTarget(const std::filesystem::path& path)
{
    if (NamesStandardOutput(path))
        return Target{path, true};
    Target target{path, false};
    int hop = 0;
    for (;; ++hop) {
        struct stat info
        {};
        if (::lstat(target.path.c_str(), &info) != 0) {
            if (errno != ENOENT)
                target.error = errno;
            return target;
        }
        if (!S_ISLNK(info.st_mode))
            break;
        if (hop == MAX_LINK_HOPS) {
            target.error = ELOOP;
            return target;
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(target.path, error);
        if (error) {
            target.error = error.value();
            return target;
        }
        target.path = link.is_absolute() ? link : target.path.parent_path() / link;
        if (target.path.string().rfind("/proc/", 0) == 0) {
            target.inPlace = true;
            return target;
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
    // A target whose name is near the system's limit would get a hidden
    // name past it: the name is cut, the random part keeps it unique.
    std::string base = target.filename().string();
    const std::size_t room = NAME_MAX - (1 + 1 + suffix.size() + 4);
    if (base.size() > room)
        base.resize(room);
    return (FolderOf(target) / ("." + base + "." + suffix + ".tmp")).string();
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

void COutputFile::SetUnnamedTemporariesAllowed(bool allowed)
{
    g_unnamedTemporaries.store(allowed);
}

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
    if (target.error != 0) {
        FailOpen(target.error);
        return false;
    }
    m_target = target.path;
    m_bInPlace = target.inPlace;
    m_buffer = std::make_unique<char[]>(BUFFER_SIZE);
    return m_bInPlace ? OpenInPlace() : OpenTemporary();
}

bool COutputFile::OpenInPlace()
{
    if (NamesStandardOutput(m_path)) {
        // A copy of the descriptor, so that Commit's close reports a
        // failure of the last bytes and leaves standard output open.
        m_fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (m_fd < 0) {
            FailOpen(errno);
            return false;
        }
        return true;
    }
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        FailOpen(errno);
        return false;
    }
    return true;
}

bool COutputFile::OpenTemporary()
{
    // A file that may not be written is not replaced either. The question
    // is asked for the effective user, the one the writing is done as (a
    // set-user-ID program, sudo -u).
    struct stat existing
    {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists && ::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) {
        FailOpen(errno);
        return false;
    }

    const std::filesystem::path folder = FolderOf(m_target);
    errno = EOPNOTSUPP;
    if (g_unnamedTemporaries.load())
        m_fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        m_bUnnamed = true;
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        // No unnamed files on this file system: a hidden name instead. It is
        // registered for removal only once this process has made it (a name
        // that was taken belongs to someone else), and no signal comes
        // between the two.
        for (int attempt = 0; attempt < NAME_ATTEMPTS && m_fd < 0; ++attempt) {
            const std::string name = TemporaryName(m_target);
            const CHeldInterrupts held;
            m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                m_strTemporary = name;
                m_nSlot = RegisterTemporaryFile(m_strTemporary);
            } else if (errno != EEXIST) {
                FailOpen(errno);
                return false;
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

bool COutputFile::Commit(const std::function<void()>& placed)
{
    if (m_fd < 0)
        return false;
    // The bytes go out first, with signals acted on as ever: a pipe whose
    // reader has stopped reading must not keep Ctrl-C waiting.
    if (m_bFailed || !Flush()) {
        CloseAndRemove();
        return false;
    }
    if (!m_bInPlace && ::fsync(m_fd) != 0) {
        Fail(errno);
        CloseAndRemove();
        return false;
    }
    bool done = false;
    {
        // From the moment the file has a name until it is the target or gone
        // again, SIGINT and SIGTERM wait: their handler never finds it half
        // way, and `placed` says so before any handler can speak.
        const CHeldInterrupts held;
        if (m_bInPlace) {
            const int error = CloseChecked(std::exchange(m_fd, -1));
            if (error != 0)
                Fail(error);
            done = error == 0;
        } else {
            done = PlaceTemporary();
        }
        if (done && placed)
            placed();
    }
    if (done && !m_bInPlace)
        SyncFolder(FolderOf(m_target));
    return done;
}

bool COutputFile::PlaceTemporary()
{
    if (m_bUnnamed && !NameUnnamedTemporary()) {
        CloseAndRemove();
        return false;
    }
    if (const int error = CloseChecked(std::exchange(m_fd, -1)); error != 0) {
        Fail(error);
        CloseAndRemove();
        return false;
    }
    if (::rename(m_strTemporary.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        CloseAndRemove();
        return false;
    }
    m_strTemporary.clear();
    ReleaseTemporaryFile(std::exchange(m_nSlot, -1));
    return true;
}

bool COutputFile::NameUnnamedTemporary()
{
    // An unnamed file cannot be renamed over the target: it gets a hidden
    // name in the same folder first, for the moment until the rename.
    // Called with signals held back (see Commit): the name is registered as
    // soon as it exists.
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string name = TemporaryName(m_target);
        int error = 0;
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            error = errno;
            // Without /proc the descriptor itself is linked, which needs a
            // privilege an ordinary user may lack.
            if (error == ENOENT)
                error = ::linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
        }
        if (error == 0) {
            m_strTemporary = name;
            m_nSlot = RegisterTemporaryFile(m_strTemporary);
            return true;
        }
        if (error != EEXIST) {
            Fail(error);
            return false;
        }
    }
    Fail(EEXIST);
    return false;
}

void COutputFile::Discard()
{
    CloseAndRemove();
}

void COutputFile::FailOpen(int error)
{
    m_bFailed = true;
    m_strError = "Could not open " + DoubleQuoted(m_path.string()) + " for writing: " + Reason(error);
}

void COutputFile::Fail(int error)
{
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_strError = "Could not write " + DoubleQuoted(m_path.string()) + ": " + Reason(error);
}

void COutputFile::CloseAndRemove()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_strTemporary.empty()) {
        // Removed and let go of in one step: a signal between the two would
        // remove the name again, which may by then be another's.
        const CHeldInterrupts held;
        ::unlink(m_strTemporary.c_str());
        m_strTemporary.clear();
        ReleaseTemporaryFile(std::exchange(m_nSlot, -1));
    }
    m_nBuffered = 0;
}
