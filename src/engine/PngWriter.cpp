/*
 * Encodes a picture's pixels as PNG bytes in memory and passes them on to be written as a file.
 */
#include "engine/PngWriter.hpp"

#include "content/Log.hpp"
#include "content/TextFile.hpp"
#include "engine/Picture.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace
{
// Receives encoded bytes from stb; the context is the string that encode() returns.
void append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
} // namespace

std::string PngWriter::encode(const Picture& picture)
{
    std::string out;
    if (picture.width() == 0 || picture.height() == 0)
        return out;
    // Four bytes per pixel with no padding between rows, hence the stride of width * 4.
    stbi_write_png_to_func(append, &out, picture.width(), picture.height(), 4, picture.rgba().data(),
                           picture.width() * 4);
    return out;
}

bool PngWriter::write(const std::string& path, const Picture& picture)
{
    std::string png = encode(picture);
    // Empty bytes mean a picture without area or a failed encoding; no file is written then.
    if (png.empty() || !TextFile::write(path, png))
    {
        Log::warn(fmt::format("PngWriter: cannot write {}", path));
        return false;
    }
    return true;
}
