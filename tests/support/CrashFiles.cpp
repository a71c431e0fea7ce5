/*
 * Puts a scripted crash or error between a save and the real file operations. Except for read,
 * every operation first passes through step, which records it and decides whether the StoreFiles
 * version may run. Once dead is set, step refuses everything, and handles still in _open wait for
 * the destructor.
 */
#include "support/CrashFiles.hpp"

#include <cerrno>
#include <stdio_ext.h>

bool CrashFiles::step(const std::string& name, int& rc, bool is_write)
{
    _tearing = false;
    // Calls after the crash return before the push, so steps ends with the step that crashed.
    if (dead)
    {
        rc = EIO;
        return false;
    }
    int index = static_cast<int>(steps.size());
    steps.push_back(name);
    // The index counts from 0: with limit 2, steps 0 and 1 run and the third is recorded but dies.
    // This is tested before fail_step, so the crash wins when both name the same step.
    if (index == limit)
    {
        dead = true;
        rc = EIO;
        _tearing = is_write && tear_write;
        return false;
    }
    if (index == fail_step)
    {
        rc = fail_error;
        return false;
    }
    return true;
}

int CrashFiles::open_write(const std::string& path, Handle& out)
{
    int rc = 0;
    out = nullptr;
    if (!step("open " + path, rc))
        return rc;
    rc = StoreFiles::open_write(path, out);
    if (rc == 0)
        _open.insert(out);
    return rc;
}

int CrashFiles::write(Handle file, std::string_view text)
{
    int rc = 0;
    if (!step("write", rc, true))
    {
        // Of seven bytes, three are written. The flush pushes them out of the stdio buffer, which
        // the destructor would otherwise purge.
        if (_tearing)
        {
            StoreFiles::write(file, text.substr(0, text.size() / 2));
            StoreFiles::flush(file);
        }
        return rc;
    }
    return StoreFiles::write(file, text);
}

int CrashFiles::flush(Handle file)
{
    int rc = 0;
    return step("flush", rc) ? StoreFiles::flush(file) : rc;
}

int CrashFiles::sync(Handle file)
{
    int rc = 0;
    if (!step("fsync", rc))
        return rc;
    return real_sync ? StoreFiles::sync(file) : 0;
}

int CrashFiles::close(Handle file)
{
    int rc = 0;
    if (!step("close", rc))
    {
        if (!dead && _open.erase(file))
        {
            // A failed close still releases the file; what was not flushed is gone.
            __fpurge(file);
            std::fclose(file);
        }
        return rc;
    }
    // Forgotten before closing, so the destructor does not close the handle again.
    _open.erase(file);
    return StoreFiles::close(file);
}

int CrashFiles::rename(const std::string& from, const std::string& to)
{
    int rc = 0;
    if (!step("rename " + from + " -> " + to, rc))
        return rc;
    if (refuse_rename_onto_main && from.size() > 4 && from.substr(from.size() - 4) == ".tmp" &&
        to == from.substr(0, from.size() - 4))
        return EXDEV;
    return StoreFiles::rename(from, to);
}

int CrashFiles::remove(const std::string& path)
{
    int rc = 0;
    return step("remove " + path, rc) ? StoreFiles::remove(path) : rc;
}

int CrashFiles::sync_dir(const std::string& dir)
{
    int rc = 0;
    if (!step("fsync dir", rc))
        return rc;
    return real_sync ? StoreFiles::sync_dir(dir) : 0;
}

int CrashFiles::read(const std::string& path, std::string& out)
{
    if (path == unreadable)
        return EACCES;
    return StoreFiles::read(path, out);
}

CrashFiles::~CrashFiles()
{
    for (Handle file : _open)
    {
        __fpurge(file);
        std::fclose(file);
    }
}
