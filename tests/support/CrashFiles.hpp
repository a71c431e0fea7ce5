#pragma once

#include "run/StoreFiles.hpp"

#include <set>
#include <string>
#include <vector>

// The real file system with a plug that can be pulled: after `limit` steps of a save the process
// "dies" (every later step does nothing), optionally halfway through a write; or one step fails
// with an error and the save goes on, as a full disk would make it.
class CrashFiles : public StoreFiles
{
public:
    int limit = -1;          // steps that complete before the crash; -1 never crashes
    bool tear_write = false; // a crash that lands on a write writes half of it first
    int fail_step = -1;      // this step fails with `fail_error` and does nothing
    int fail_error = 0;
    bool refuse_rename_onto_main = false; // rename(P.tmp, P) fails, as across devices
    std::string unreadable;               // reading this path fails with EACCES
    std::vector<std::string> steps;       // names of the steps that were attempted, in order
    bool real_sync = true;                // false: fsync steps are counted but not made (a process
                                          // crash, not a power cut, is what such a test plays)
    bool dead = false;

    int open_write(const std::string& path, Handle& out) override;
    int write(Handle file, std::string_view text) override;
    int flush(Handle file) override;
    int sync(Handle file) override;
    int close(Handle file) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int sync_dir(const std::string& dir) override;
    int read(const std::string& path, std::string& out) override;

    // Closes what a dead process left open, dropping unflushed bytes as a crash would.
    ~CrashFiles() override;

private:
    // Counts the step; false when it must not happen (dead or failing), with `rc` set.
    bool step(const std::string& name, int& rc, bool is_write = false);
    std::set<Handle> _open;
    bool _tearing = false;
};
