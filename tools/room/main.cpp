// vela-room: paints every bar's room and writes the room geometry file that goes with them.
//   vela-room [--out DIR]     (default: assets/art/generated/room)
#include "RoomModel.hpp"
#include "RoomPainter.hpp"
#include "RoomTheme.hpp"
#include "content/GameContent.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Fills one directory with a bar's pictures and door description, and returns false if a write
// failed. An id with no theme of its own, such as "default", is painted in RoomTheme's default
// colours.
bool write_room(const RoomModel& model, const std::string& dir, const std::string& bar_id)
{
    std::error_code ec;
    // The error code keeps a failure here from throwing; a directory that could not be made shows
    // up as failed writes below.
    std::filesystem::create_directories(dir, ec);
    RoomPainter painter(model, RoomTheme::for_bar(bar_id));
    bool ok = painter.room().write_png(dir + "/room.png");
    // The write stands before "&& ok" here and below, so one failure does not short-circuit the
    // remaining files.
    for (int lane = 0; lane < RoomModel::LANES; ++lane)
        ok = painter.counter(lane).write_png(fmt::format("{}/counter{}.png", dir, lane)) && ok;
    ok = painter.front().write_png(dir + "/front.png") && ok;
    Json door;
    // Painting the door also fills the description, so this must run before the JSON is dumped.
    ok = painter.door(door).write_png(dir + "/door.png") && ok;
    ok = TextFile::write(dir + "/door.json", door.dump(1) + "\n") && ok;
    if (!ok)
        fmt::print(stderr, "vela-room: cannot write {}\n", dir);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    std::string out = ResourceRoot::assets_dir() + "/art/generated/room";
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        // A trailing "--out" with no value falls through to the usage message and exit code 2.
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
        {
            fmt::print(stderr, "usage: vela-room [--out DIR]\n");
            return 2;
        }
    }

    GameContent content = GameContent::standard();
    RoomModel model(content.t_num("geometry", "danger_x", 64.0),
                    content.t_num("geometry", "guest_entry_x", 616.0));

    bool ok = write_room(model, out + "/default", "default");
    // Comes after write_room, which creates the directory.
    ok = TextFile::write(out + "/default/geometry.json", model.geometry().dump(1) + "\n") && ok;
    for (const auto& [bar_id, bar] : content.bars)
        ok = write_room(model, out + "/" + bar_id, bar_id) && ok;
    fmt::print("vela-room: {} rooms in {}\n", content.bars.size() + 1, out);
    return ok ? 0 : 1;
}
