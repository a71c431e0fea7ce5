#include "run/StoreFiles.hpp"

#include "content/TextFile.hpp"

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
    out = nullptr;
    // Made afresh every time: whatever stands in the file's place (a planted link above all) is
    // removed, never opened, so a save can only ever write a new file inside the user folder.
    errno = 0;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return last_error();
    errno = 0;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return last_error();
    out = ::fdopen(fd, "wb");
    if (!out)
    {
        int rc = last_error();
        ::close(fd);
        return rc;
    }
    return 0;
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
    // lstat: a link counts as itself, so a dangling one is still found and set aside.
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

int StoreFiles::read(const std::string& path, std::string& out)
{
    return TextFile::read_file(path, out, FileCaps::SAVE_BYTES, TextFile::Links::REFUSE);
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
    case TextFile::NOT_REGULAR: return "not a regular file";
    case TextFile::IS_LINK: return "a symbolic link";
    case TextFile::TOO_BIG: return TextFile::why(error, FileCaps::SAVE_BYTES);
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
