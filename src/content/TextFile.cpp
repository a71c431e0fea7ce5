/*
 * Reads whole files under a size cap and turns each way of failing into a code that `why` can put
 * into words. `read_file` does the work on a raw descriptor, and `read` wraps it for callers that
 * only need the text or nothing. Writing is a separate, plain path through a stream.
 */
#include "content/TextFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
int last_error()
{
    // Falling back to EIO keeps a failure from being returned as 0, which means success.
    return errno != 0 ? errno : EIO;
}

std::string size_text(size_t bytes)
{
    // A unit is used only when it divides evenly: 4194304 gives "4 MB", 1536 gives "1536 bytes".
    if (bytes % (1u << 20) == 0)
        return fmt::format("{} MB", bytes >> 20);
    if (bytes % (1u << 10) == 0)
        return fmt::format("{} KB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}
} // namespace

int TextFile::read_file(const std::string& path, std::string& out, size_t max_bytes, Links links)
{
    out.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::REFUSE)
        flags |= O_NOFOLLOW;
    errno = 0;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return errno == ELOOP && links == Links::REFUSE ? IS_LINK : last_error();
    struct stat st;
    int rc = 0;
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        rc = last_error();
    else if (!S_ISREG(st.st_mode))
        rc = NOT_REGULAR;
    else if (static_cast<unsigned long long>(st.st_size) > max_bytes)
        rc = TOO_BIG;
    if (rc == 0)
    {
        // The size may change while we read: read at most one byte past the cap to notice.
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        for (;;)
        {
            if (done == out.size())
            {
                if (out.size() > max_bytes)
                {
                    rc = TOO_BIG;
                    break;
                }
                // With a 10-byte file and a cap of 100, the full buffer grows to min(101, 4096) =
                // 101; the next read returns 0 and the text is cut back to 10 bytes.
                out.resize(std::min(max_bytes + 1, std::max<size_t>(out.size() * 2, 4096)));
            }
            ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
            {
                rc = last_error();
                break;
            }
            if (n == 0)
                break;
            done += static_cast<size_t>(n);
        }
        out.resize(done);
        if (rc == 0 && done > max_bytes)
            rc = TOO_BIG;
    }
    ::close(fd);
    // No partial text is left behind on failure.
    if (rc != 0)
        out.clear();
    return rc;
}

std::optional<std::string> TextFile::read(const std::string& path, size_t max_bytes)
{
    std::string text;
    if (read_file(path, text, max_bytes) != 0)
        return std::nullopt;
    return text;
}

std::string TextFile::why(int code, size_t max_bytes)
{
    switch (code)
    {
    case 0:
        return "read";
    case NOT_REGULAR:
        return "not a regular file";
    case TOO_BIG:
        return fmt::format("larger than {}", size_text(max_bytes));
    case IS_LINK:
        return "a symbolic link";
    default:
        return std::strerror(code);
    }
}

bool TextFile::exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool TextFile::write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Opening already emptied the old file, so false here can mean its former contents are gone.
    return static_cast<bool>(out);
}
