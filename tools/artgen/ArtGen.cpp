// vela-artgen: paints every generated picture of the game from the palette and the data.
// Run it from anywhere; it writes under the resource root's assets/art/generated.
#include "AppIcon.hpp"
#include "Backdrops.hpp"
#include "BartenderSprites.hpp"
#include "FxSprites.hpp"
#include "GlyphSprites.hpp"
#include "GuestSprites.hpp"
#include "IconSprites.hpp"
#include "ItemSprites.hpp"
#include "LogoSprites.hpp"
#include "MapSprites.hpp"
#include "UiSprites.hpp"

#include "content/GameContent.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"

#include <fmt/format.h>

#include <cstring>
#include <string>

// Exit status 2 means the arguments were not understood. Pictures that fail to save are logged and
// the run carries on to the next set, ending with 0.
int main(int argc, char** argv)
{
    // Both defaults come from the resource root; --data and --out replace them independently, and
    // a repeated option takes its last value.
    std::string data = ResourceRoot::data_dir();
    std::string out = ResourceRoot::path();
    for (int i = 1; i < argc; ++i)
    {
        // An option counts only when a value follows it, and ++i then steps over that value. A
        // trailing --data therefore lands in the usage branch and returns 2.
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else
        {
            fmt::print("usage: vela-artgen [--data DIR] [--out ROOT]\n"
                       "  paints the generated pictures into ROOT/assets/art/generated\n");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    GameContent content = GameContent::load_dirs({data});
    // Content errors are warnings here: painting goes on with whatever was loaded.
    for (const std::string& e : content.errors)
        Log::warn("artgen: " + e);
    int guests = GuestSprites::write_all(content, out);
    fmt::print("artgen: {} guest frame sets\n", guests);
    // This writer reports plain success instead of a count, so there is a message only on failure;
    // the lane effects below work the same way.
    if (!BartenderSprites::write(out))
        Log::error("artgen: could not write the bartender's frames");
    fmt::print("artgen: {} drinks with their glasses\n", ItemSprites::write_all(content, out));
    fmt::print("artgen: {} interface pictures\n", UiSprites::write_all(content, out));
    fmt::print("artgen: {} backdrops\n", Backdrops::write_all(content, out));
    fmt::print("artgen: {} city maps\n", MapSprites::write_all(content, out));
    fmt::print("artgen: {} run and profile icons\n", IconSprites::write_all(content, out));
    // The icon depends on the palette alone, so it takes the output root and no content.
    fmt::print("artgen: {} program icons\n", AppIcon::write_all(out));
    if (!FxSprites::write(out))
        Log::error("artgen: could not write the lane effects");
    fmt::print("artgen: {} logo pictures\n", LogoSprites::write_all(out));
    fmt::print("artgen: {} input glyphs\n", GlyphSprites::write_all(out));
    return 0;
}
