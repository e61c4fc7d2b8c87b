#include "CommandStatus.h"

#include <iostream>

namespace {

int Report(const std::string& reason, int status)
{
    std::cerr << "whorlan-cli: " << reason << '\n';
    return status;
}

} // namespace

int Failed(const std::string& reason)
{
    return Report(reason, EXIT_FAILED);
}

int BadUsage(const std::string& reason)
{
    return Report(reason, EXIT_USAGE);
}
