#include "CliStart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

extern char** environ;

namespace {

// Seconds from the start of `argv` to its end, or a negative number when it
// could not be run or failed.
double WallSeconds(const std::vector<const char*>& argv)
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
        return -1.0;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

double CliStartRatio(int pairs)
{
    // Arithmetic steps of 0.1 pixel in a 1920 x 1080 view: 1500 loci.
    const std::vector<const char*> cli{WHORLAN_CLI, "loci", "--angle", "0.381966", "--radius", "0.1", "--arithmetic",
                                       "--size", "1920x1080"};
    const std::vector<const char*> hello{BENCH_HELLO};
    // Warm the file cache for both.
    if (WallSeconds(cli) < 0.0 || WallSeconds(hello) < 0.0)
        return 0.0;
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double a = WallSeconds(cli);
        const double b = WallSeconds(hello);
        if (a < 0.0 || b <= 0.0)
            return 0.0;
        ratios.push_back(a / b);
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    return n % 2 ? ratios[n / 2] : 0.5 * (ratios[n / 2 - 1] + ratios[n / 2]);
}
