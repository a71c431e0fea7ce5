/*
 * Runs a command line through the shell, drains its output until end of file, then takes the exit
 * code from pclose.
 */
#include "support/ExeRun.hpp"

#include <array>
#include <cstdio>
#include <sys/wait.h>

ExeRun::Result ExeRun::run(const std::string& exe, const std::string& args)
{
    std::string cmd = exe + " " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(pipe);
    // Without a normal exit the code is -1, as when popen fails.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
