/*
 * Guards a user folder with an exclusive flock on a file inside it. The constructor takes the lock
 * and keeps the descriptor open for the object's life, while held_elsewhere() only probes. The
 * lock is advisory: it stops only programs that ask for it too.
 */
#include "services/UserFolderLock.hpp"

#include "content/Log.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace
{
int open_lock_file(const std::string& user_dir)
{
    std::error_code ec;
    std::filesystem::create_directories(user_dir, ec);
    // Never through a link: the lock file is opened for writing, and must be ours, in the folder.
    return ::open((user_dir + "/" + UserFolderLock::LOCK_FILE).c_str(),
                  O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
}

// Returns 0 or the error number; a wait interrupted by a signal starts again.
int lock(int fd, bool wait)
{
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}
} // namespace

UserFolderLock::UserFolderLock(const std::string& user_dir, bool wait)
{
    _fd = open_lock_file(user_dir);
    if (_fd < 0)
    {
        Log::warn(fmt::format("UserFolderLock: cannot open {}/{} ({}); the folder is not guarded", user_dir,
                              LOCK_FILE, std::strerror(errno)));
        return;
    }
    int rc = lock(_fd, wait);
    if (rc == 0)
        _state = State::HELD;
    else if (rc == EWOULDBLOCK)
        _state = State::IN_USE;
    else
        Log::warn(fmt::format("UserFolderLock: cannot lock {} ({}); the folder is not guarded", user_dir,
                              std::strerror(rc)));
    // Only a held lock keeps its descriptor, so the destructor can go by _fd alone.
    if (_state != State::HELD)
    {
        ::close(_fd);
        _fd = -1;
    }
}

UserFolderLock::~UserFolderLock()
{
    if (_fd >= 0)
        ::close(_fd); // closing drops the lock
}

bool UserFolderLock::held_elsewhere(const std::string& user_dir)
{
    int fd = open_lock_file(user_dir);
    if (fd < 0)
        return false;
    // The lock belongs to the opened file, not the process, so a UserFolderLock held by this same
    // process also counts as busy.
    bool busy = lock(fd, false) == EWOULDBLOCK;
    ::close(fd);
    return busy;
}
