#include "MemoryFiles.hpp"

#include "content/FileCaps.hpp"
#include "content/TextFile.hpp"

#include <cerrno>

int MemoryFiles::open_write(const std::string& path, Handle& out)
{
    // A handle names the file's text in the map (a map keeps its entries in place); only this
    // class ever looks behind it.
    std::string& text = _files[path];
    text.clear();
    out = reinterpret_cast<Handle>(&text);
    return 0;
}

int MemoryFiles::write(Handle file, std::string_view text)
{
    reinterpret_cast<std::string*>(file)->append(text);
    return 0;
}

int MemoryFiles::rename(const std::string& from, const std::string& to)
{
    auto it = _files.find(from);
    if (it == _files.end())
        return ENOENT;
    std::string text = std::move(it->second);
    _files.erase(it);
    _files[to] = std::move(text);
    return 0;
}

int MemoryFiles::remove(const std::string& path)
{
    return _files.erase(path) > 0 ? 0 : ENOENT;
}

int MemoryFiles::read(const std::string& path, std::string& out)
{
    auto it = _files.find(path);
    if (it == _files.end())
        return ENOENT;
    if (it->second.size() > FileCaps::SAVE_BYTES)
        return TextFile::TOO_BIG;
    out = it->second;
    return 0;
}
