/*
 * Hands the command line to SimCli::run, whose result becomes the exit code.
 */
#include "app/sim/SimCli.hpp"

int main(int argc, char** argv)
{
    return SimCli::run(argc, argv);
}
