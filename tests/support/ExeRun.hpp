#pragma once

#include <string>

// Runs a built program with arguments and collects its exit code and output.
class ExeRun
{
public:
    struct Result
    {
        int code = -1;
        std::string out; // stdout and stderr together
    };

    static Result run(const std::string& exe, const std::string& args);
};
