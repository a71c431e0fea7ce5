/*
 * Resolves picture paths below one root folder and answers repeated requests from a map.
 */
#include "engine/PictureFiles.hpp"

#include "content/Log.hpp"
#include "engine/Picture.hpp"

#include <fmt/format.h>

PictureFiles::PictureFiles(std::string root) : _root(std::move(root)) {}

std::shared_ptr<Picture> PictureFiles::picture(const std::string& path)
{
    auto it = _loaded.find(path);
    if (it != _loaded.end())
        return it->second;
    std::shared_ptr<Picture> pic;
    if (path.empty() || path[0] == '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos)
        Log::warn(fmt::format("PictureFiles: \"{}\" is not a path inside the game's files", path));
    else
        pic = Picture::load(_root + "/" + path);
    // Null is stored too, so a refused or unreadable path is tried and logged once, not on every
    // request.
    _loaded[path] = pic;
    return pic;
}
