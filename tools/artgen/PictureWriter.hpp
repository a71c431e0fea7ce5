#pragma once

#include "Bitmap.hpp"

#include <string>

// Writes a generator's pictures under the resource root and counts them, so each generator reports
// how many it painted and a picture that cannot be written is logged by name.
class PictureWriter
{
public:
    explicit PictureWriter(std::string root) : _root(std::move(root)) {}

    // `path` as the game names it ("assets/art/generated/ui/tip.png").
    void operator()(const std::string& path, const Bitmap& picture);

    int count = 0;

private:
    std::string _root;
};
