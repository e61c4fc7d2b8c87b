#include "PaintCommands.h"

#include <WhorlanVersion.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* MODULE_NAME = "whorlan-cli-paint.so";

std::string g_problem;

std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

const PaintCommands* Load()
{
    const std::string folder = ExecutableFolder();
    if (folder.empty()) {
        g_problem = "the painting commands cannot be loaded: the program's own folder is unknown";
        return nullptr;
    }
    // Beside the executable first, so that a build tree uses its own module
    // even when a package is installed.
    std::string path;
    for (const bool installed : {false, true}) {
        path = PaintModulePath(folder, installed);
        if (::access(path.c_str(), F_OK) == 0)
            break;
    }
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = ::dlerror();
        g_problem = "the painting commands cannot be loaded: " + std::string(reason ? reason : path);
        return nullptr;
    }
    // Kept loaded for the rest of the process: Qt's threads and exit
    // handlers live in it.
    const auto entry = reinterpret_cast<const PaintCommands* (*)()>(::dlsym(module, WHORLAN_PAINT_COMMANDS_SYMBOL));
    const PaintCommands* commands = entry ? entry() : nullptr;
    if (!commands || std::strcmp(commands->version, WHORLAN_VERSION) != 0) {
        g_problem =
            "the painting commands cannot be loaded: " + path + " is not the module of whorlan-cli " + WHORLAN_VERSION;
        return nullptr;
    }
    return commands;
}

} // namespace

std::string PaintModulePath(const std::string& executableFolder, bool installed)
{
    return executableFolder + '/' + (installed ? std::string(WHORLAN_PAINT_MODULE_DIR) + '/' : std::string()) +
           MODULE_NAME;
}

const PaintCommands* LoadedPaintCommands()
{
    static const PaintCommands* const commands = Load();
    return commands;
}

const std::string& LoadedPaintCommandsProblem()
{
    return g_problem;
}
