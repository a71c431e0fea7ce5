#pragma once

#include <string>

// An advisory lock (flock) on the user folder, held for the life of the object. Two programs that
// credit one profile at once would each save over the other's credit; the one that cannot take the
// lock plays on without writing the profile (the game) or waits its turn (vela-sim).
class UserFolderLock
{
public:
    enum class State
    {
        HELD,
        // Another game or vela-sim holds it.
        IN_USE,
        // The lock file cannot be made (a read-only folder, a link in its place): nothing to guard.
        UNAVAILABLE
    };

    static constexpr const char* LOCK_FILE = "vela.lock";

    // Tries once (`wait` false) or blocks until the other program lets go.
    UserFolderLock(const std::string& user_dir, bool wait);
    ~UserFolderLock();
    UserFolderLock(const UserFolderLock&) = delete;
    UserFolderLock& operator=(const UserFolderLock&) = delete;

    State state() const { return _state; }
    // Whether another program has the folder: true only for IN_USE.
    bool in_use() const { return _state == State::IN_USE; }
    // Would taking it now have to wait? (Checked without waiting, before a blocking take.)
    static bool held_elsewhere(const std::string& user_dir);

private:
    int _fd = -1;
    State _state = State::UNAVAILABLE;
};
