#pragma once

#include "engine/AssetCache.hpp"
#include "engine/PictureSource.hpp"

// The interface's pictures from the game's asset cache, which owns them.
class CachePictures : public PictureSource
{
public:
    explicit CachePictures(AssetCache& cache) : _cache(cache) {}
    std::shared_ptr<Picture> picture(const std::string& path) override { return _cache.picture(path); }

private:
    AssetCache& _cache;
};
