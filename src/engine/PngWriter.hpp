#pragma once

#include <string>

class Picture;

// Writes a picture as PNG through the file seam: screenshots for reviews, tests and the store page.
class PngWriter
{
public:
    static std::string encode(const Picture& picture);
    static bool write(const std::string& path, const Picture& picture);
};
