#pragma once

#include <string>
#include <vector>

// `vela-sim`, the headless tool: data checks and headless play for development and CI.
class SimCli
{
public:
    static int run(int argc, char** argv);

private:
    static int check_data(const std::vector<std::string>& args);
    static void print_help();
};
