#pragma once

#include "run/StoreFiles.hpp"

#include <cerrno>

// The store's files seen by a program that must not change them (another program holds the user
// folder): reads pass through, every write, rename and removal is refused with EROFS. A load through
// it still falls back on the backup, but sets nothing aside.
class ReadOnlyFiles : public StoreFiles
{
public:
    explicit ReadOnlyFiles(StoreFiles& inner) : _inner(inner) {}

    int open_write(const std::string&, Handle& out) override
    {
        out = nullptr;
        return REFUSED;
    }
    int rename(const std::string&, const std::string&) override { return REFUSED; }
    int remove(const std::string&) override { return REFUSED; }
    int sync_dir(const std::string&) override { return REFUSED; }
    bool exists(const std::string& path) override { return _inner.exists(path); }
    int read(const std::string& path, std::string& out) override { return _inner.read(path, out); }

    static constexpr int REFUSED = EROFS;

private:
    StoreFiles& _inner;
};
