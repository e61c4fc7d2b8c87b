#include "CliStart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

extern char** environ;

namespace {

struct Run
{
    double wall = -1.0; // negative: it could not be run or failed
    double cpu = 0.0;
};

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

Run Time(const std::vector<const char*>& argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const char* arg : argv)
        args.push_back(const_cast<char*>(arg));
    args.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

} // namespace

CliStartRatios CliStartRatio(int pairs)
{
    // Arithmetic steps of 0.1 pixel in a 1920 x 1080 view: 1500 loci.
    const std::vector<const char*> cli{WHORLAN_CLI, "loci",         "--angle", "0.381966", "--radius",
                                       "0.1",       "--arithmetic", "--size",  "1920x1080"};
    const std::vector<const char*> hello{BENCH_HELLO};
    // Warm the file cache for both.
    if (Time(cli).wall < 0.0 || Time(hello).wall < 0.0)
        return {};
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < pairs; ++i) {
        const Run a = Time(cli);
        const Run b = Time(hello);
        if (a.wall < 0.0 || b.wall <= 0.0)
            return {};
        wall.push_back(a.wall / b.wall);
        // Processor time is counted in clock ticks: a pair with none for
        // the hello-world says nothing.
        if (b.cpu > 0.0)
            cpu.push_back(a.cpu / b.cpu);
    }
    return {Median(wall), Median(cpu)};
}
