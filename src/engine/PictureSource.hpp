#pragma once

#include <memory>
#include <string>

class Picture;

// Where the interface gets its pictures by asset path ("assets/art/generated/ui/tip.png"). The
// game passes its asset cache; tests pass a small map. Null means the picture is missing.
class PictureSource
{
public:
    virtual ~PictureSource() = default;
    virtual std::shared_ptr<Picture> picture(const std::string& path) = 0;
};
