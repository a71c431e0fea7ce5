/*
 * Saves one bitmap under the root; a failed save is logged, not counted.
 */
#include "PictureWriter.hpp"

#include "content/Log.hpp"

void PictureWriter::operator()(const std::string& path, const Bitmap& picture)
{
    if (picture.save_png(_root + "/" + path))
        ++count;
    else
        Log::error("artgen: could not write " + path);
}
