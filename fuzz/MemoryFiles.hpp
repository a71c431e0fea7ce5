#pragma once

#include "run/StoreFiles.hpp"

#include <map>
#include <string>

// The store's files held in memory: a fuzz target runs the whole save protocol on every input
// (temporary file, backup, renames, setting a file aside, the size cap on reads) without a system
// call or a folder to empty between inputs. The real file system's side (links, special files, a
// full disk) is covered by the store's tests.
class MemoryFiles : public StoreFiles
{
public:
    void clear() { _files.clear(); }
    void put(const std::string& path, std::string text) { _files[path] = std::move(text); }

    int open_write(const std::string& path, Handle& out) override;
    int write(Handle file, std::string_view text) override;
    int flush(Handle) override { return 0; }
    int sync(Handle) override { return 0; }
    int close(Handle) override { return 0; }
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int sync_dir(const std::string&) override { return 0; }
    bool exists(const std::string& path) override { return _files.count(path) > 0; }
    int read(const std::string& path, std::string& out) override;

private:
    std::map<std::string, std::string> _files;
};
