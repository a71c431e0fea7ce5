// Runs a fuzz target over files and folders of inputs, for builds without libFuzzer.
#include "FuzzTarget.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// Gathers all the paths first, then hands each file's bytes to the target in this one process, so
// a crash ends the run at that input.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        fs::path p(argv[i]);
        if (fs::is_directory(p))
        {
            // Not recursive: files in nested folders are not picked up.
            for (const auto& entry : fs::directory_iterator(p))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        }
        else
            inputs.push_back(p);
    }
    // Directory order is unspecified; sorting keeps the run order repeatable.
    std::sort(inputs.begin(), inputs.end());
    // Folders holding no regular files end here too, with exit code 2.
    if (inputs.empty())
    {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    for (const fs::path& p : inputs)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Named so the buffer outlives the call that reads it.
        const std::string bytes = text.str();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu inputs ran\n", inputs.size());
    return 0;
}
