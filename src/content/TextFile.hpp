#pragma once

#include "content/FileCaps.hpp"

#include <cstddef>
#include <optional>
#include <string>

// The one seam through which the rules read files, so other platforms can serve them differently.
// Every read is bounded: only a regular file is read (a FIFO never blocks, a link to a device is
// refused), and never more than the cap of its kind.
class TextFile
{
public:
    enum class Links
    {
        FOLLOW,
        // A link in the file's place is refused (save files: the store never makes links).
        REFUSE
    };

    // What `read_file` returns besides errno codes of the file layer (ENOENT when absent).
    static constexpr int NOT_REGULAR = -1;
    static constexpr int TOO_BIG = -2;
    static constexpr int IS_LINK = -3;

    // The whole file into `out`; 0, a refusal above, or the errno that stopped it.
    static int read_file(const std::string& path, std::string& out, size_t max_bytes = FileCaps::DATA_BYTES,
                         Links links = Links::FOLLOW);
    static std::optional<std::string> read(const std::string& path, size_t max_bytes = FileCaps::DATA_BYTES);
    // Words for a code of `read_file`, for errors and warnings: "not a regular file", "larger than 4 MB".
    static std::string why(int code, size_t max_bytes = FileCaps::DATA_BYTES);

    static bool exists(const std::string& path);
    // Plain whole-file write (screenshots, generated files); saves that must survive a crash use
    // the crash-safe store instead.
    static bool write(const std::string& path, const std::string& bytes);
};
