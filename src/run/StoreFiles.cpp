#include "run/StoreFiles.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// errno of the last failed call, never 0, so a failure is never taken for success.
int last_error()
{
    return errno != 0 ? errno : EIO;
}
} // namespace

int StoreFiles::open_write(const std::string& path, Handle& out)
{
    errno = 0;
    out = std::fopen(path.c_str(), "wb");
    return out ? 0 : last_error();
}

int StoreFiles::write(Handle file, std::string_view text)
{
    size_t done = 0;
    while (done < text.size())
    {
        errno = 0;
        size_t n = std::fwrite(text.data() + done, 1, text.size() - done, file);
        if (n == 0)
            return last_error();
        done += n;
    }
    return 0;
}

int StoreFiles::flush(Handle file)
{
    errno = 0;
    return std::fflush(file) == 0 ? 0 : last_error();
}

int StoreFiles::sync(Handle file)
{
    errno = 0;
    return ::fsync(fileno(file)) == 0 ? 0 : last_error();
}

int StoreFiles::close(Handle file)
{
    errno = 0;
    return std::fclose(file) == 0 ? 0 : last_error();
}

int StoreFiles::rename(const std::string& from, const std::string& to)
{
    errno = 0;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : last_error();
}

int StoreFiles::remove(const std::string& path)
{
    errno = 0;
    return ::unlink(path.c_str()) == 0 ? 0 : last_error();
}

int StoreFiles::sync_dir(const std::string& dir)
{
    errno = 0;
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return last_error();
    int rc = ::fsync(fd) == 0 ? 0 : last_error();
    ::close(fd);
    // Some file systems cannot sync a folder at all; that is no reason to call a save failed.
    return rc == EINVAL || rc == ENOTSUP ? 0 : rc;
}

bool StoreFiles::exists(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

int StoreFiles::read(const std::string& path, std::string& out)
{
    out.clear();
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return last_error();
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    int rc = std::ferror(file) ? EIO : 0;
    std::fclose(file);
    return rc;
}

StoreFiles& StoreFiles::system()
{
    static StoreFiles files;
    return files;
}

std::string StoreFiles::error_name(int error)
{
    switch (error)
    {
    case 0: return "OK";
    case ENOENT: return "ENOENT";
    case EACCES: return "EACCES";
    case EPERM: return "EPERM";
    case ENOSPC: return "ENOSPC";
    case EDQUOT: return "EDQUOT";
    case EIO: return "EIO";
    case EROFS: return "EROFS";
    case EEXIST: return "EEXIST";
    case EISDIR: return "EISDIR";
    case ENOTDIR: return "ENOTDIR";
    case EBUSY: return "EBUSY";
    case EXDEV: return "EXDEV";
    case EMFILE: return "EMFILE";
    case ENFILE: return "ENFILE";
    case ENAMETOOLONG: return "ENAMETOOLONG";
    case EINVAL: return "EINVAL";
    case EAGAIN: return "EAGAIN";
    case EFBIG: return "EFBIG";
    default: return fmt::format("errno {}", error);
    }
}
