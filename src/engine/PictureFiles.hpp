#pragma once

#include "engine/PictureSource.hpp"

#include <map>
#include <memory>
#include <string>

// Pictures read straight from the resource root and kept for this object's life: the source the
// interface uses until the game's asset cache hands them out. A path leaving the tree is refused.
class PictureFiles : public PictureSource
{
public:
    explicit PictureFiles(std::string root);
    std::shared_ptr<Picture> picture(const std::string& path) override;

private:
    std::string _root;
    std::map<std::string, std::shared_ptr<Picture>> _loaded;
};
