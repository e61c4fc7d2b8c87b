#include "export/InterruptCleanup.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr int TEMPORARY_SLOTS = 16;
constexpr std::size_t PATH_CAPACITY = 4096;
constexpr std::size_t NOTICE_CAPACITY = 512;

// A slot is claimed by one thread, filled, and only then marked ready; the
// handler reads ready slots only.
struct TemporarySlot
{
    std::atomic<bool> claimed{false};
    std::atomic<bool> ready{false};
    char path[PATH_CAPACITY];
};

TemporarySlot g_temporaries[TEMPORARY_SLOTS];
std::atomic<bool> g_lineOpen{false};
char g_notice[NOTICE_CAPACITY];
std::atomic<std::size_t> g_noticeSize{0};

void WriteAll(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size);
        if (written <= 0)
            return; // nothing more can be said
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

extern "C" void OnInterrupt(int signal)
{
    RemoveTemporaryFiles();
    if (ProgressLineOpen())
        WriteAll("\n", 1);
    const std::size_t size = g_noticeSize.load(std::memory_order_acquire);
    if (size > 0)
        WriteAll(g_notice, size);
    ::_exit(128 + signal);
}

void Install(int signal, struct sigaction& saved)
{
    if (::sigaction(signal, nullptr, &saved) != 0 || saved.sa_handler == SIG_IGN)
        return;
    struct sigaction action
    {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // One cleanup at a time: the other signal waits until the process ends.
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    ::sigaction(signal, &action, nullptr);
}

} // namespace

int RegisterTemporaryFile(const std::string& path)
{
    if (path.size() >= PATH_CAPACITY)
        return -1;
    for (int i = 0; i < TEMPORARY_SLOTS; ++i) {
        TemporarySlot& slot = g_temporaries[i];
        bool expected = false;
        if (!slot.claimed.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.ready.store(true, std::memory_order_release);
        return i;
    }
    return -1;
}

void ReleaseTemporaryFile(int slot)
{
    if (slot < 0 || slot >= TEMPORARY_SLOTS)
        return;
    g_temporaries[slot].ready.store(false, std::memory_order_release);
    g_temporaries[slot].claimed.store(false, std::memory_order_release);
}

void RemoveTemporaryFiles()
{
    for (TemporarySlot& slot : g_temporaries) {
        if (slot.ready.load(std::memory_order_acquire))
            ::unlink(slot.path);
    }
}

void SetProgressLineOpen(bool open)
{
    g_lineOpen.store(open, std::memory_order_release);
}

bool ProgressLineOpen()
{
    return g_lineOpen.load(std::memory_order_acquire);
}

void SetInterruptNotice(const std::string& line)
{
    g_noticeSize.store(0, std::memory_order_release);
    std::size_t size = std::min(line.size(), NOTICE_CAPACITY);
    std::memcpy(g_notice, line.data(), size);
    // A cut notice still ends its line.
    if (size > 0 && size < line.size())
        g_notice[size - 1] = '\n';
    g_noticeSize.store(size, std::memory_order_release);
}

CInterruptCleanup::CInterruptCleanup()
{
    Install(SIGINT, m_savedInt);
    Install(SIGTERM, m_savedTerm);
}

CInterruptCleanup::~CInterruptCleanup()
{
    ::sigaction(SIGINT, &m_savedInt, nullptr);
    ::sigaction(SIGTERM, &m_savedTerm, nullptr);
}
