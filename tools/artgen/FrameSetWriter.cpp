/*
 * Collects animations in memory, then lays them out as a grid of equal cells and saves the
 * picture, followed by its JSON description. The add() calls must come first, and their order
 * decides the rows.
 */
#include "FrameSetWriter.hpp"

#include "content/Json.hpp"
#include "content/TextFile.hpp"

#include <algorithm>

FrameSetWriter::FrameSetWriter(int frame_w, int frame_h) : _fw(frame_w), _fh(frame_h) {}

void FrameSetWriter::add(const std::string& animation, const std::vector<Bitmap>& frames, double speed,
                         bool loop, const std::vector<double>& durations)
{
    Anim a{animation, frames, durations, speed, loop};
    // Missing durations become 1.0 and surplus ones are cut, so write() can index durations by
    // frame.
    a.durations.resize(frames.size(), 1.0);
    _anims.push_back(std::move(a));
}

bool FrameSetWriter::write(const std::string& root, const std::string& asset_path) const
{
    // Starting from one column, with at least one row below, keeps the atlas from having zero size
    // when nothing was added.
    size_t columns = 1;
    for (const Anim& a : _anims)
        columns = std::max(columns, a.frames.size());
    Bitmap atlas(int(columns) * _fw, std::max<int>(1, int(_anims.size())) * _fh);
    Json anims = Json::object();
    for (size_t row = 0; row < _anims.size(); ++row)
    {
        const Anim& a = _anims[row];
        Json frames = Json::array();
        for (size_t i = 0; i < a.frames.size(); ++i)
        {
            // blit() does not clip to the cell, so a frame larger than the cell size would paint
            // into its neighbours.
            atlas.blit(a.frames[i], int(i) * _fw, int(row) * _fh);
            frames.push_back(
                {{"rect", {int(i) * _fw, int(row) * _fh, _fw, _fh}}, {"duration", a.durations[i]}});
        }
        anims[a.name] = {{"fps", a.speed}, {"loop", a.loop}, {"frames", frames}};
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    std::string name = asset_path.substr(asset_path.find_last_of('/') + 1);
    Json doc = {{"atlas", name + ".png"}, {"animations", anims}};
    if (!atlas.save_png(root + "/" + asset_path + ".png"))
        return false;
    return TextFile::write(root + "/" + asset_path + ".json", doc.dump(1) + "\n");
}
