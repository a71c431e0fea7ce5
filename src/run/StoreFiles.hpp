#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The file operations a safe save is made of, one call per step. The save code never touches the
// file system any other way, so a test can stand in for it and stop a save after any step, as a
// crash or a full disk would. Every call returns 0 or the errno that stopped it.
class StoreFiles
{
public:
    using Handle = std::FILE*;

    virtual ~StoreFiles() = default;

    // Opens a new file for writing: what stands at `path` is removed first, and the file is created
    // exclusively without following a link.
    virtual int open_write(const std::string& path, Handle& out);
    // Writes all of `text` or reports why not.
    virtual int write(Handle file, std::string_view text);
    virtual int flush(Handle file);
    // Asks the disk to keep what was written (fsync).
    virtual int sync(Handle file);
    virtual int close(Handle file);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int remove(const std::string& path);
    // Makes renames inside the folder survive a power loss.
    virtual int sync_dir(const std::string& dir);
    // False only when the file is known to be absent; a file that cannot be looked at counts as there,
    // and so does a link, whatever it points to. Renames and removals never follow links either.
    virtual bool exists(const std::string& path);
    // The whole file; ENOENT when it is absent. Only a regular file within FileCaps::SAVE_BYTES is
    // read, never through a link (TextFile's refusal codes say why not).
    virtual int read(const std::string& path, std::string& out);

    // The real file system.
    static StoreFiles& system();
    // "ENOSPC" and the like, for warnings.
    static std::string error_name(int error);
};
