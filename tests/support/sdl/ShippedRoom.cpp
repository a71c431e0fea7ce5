/*
 * Loads the room's projection on first use and keeps it for the whole binary.
 */
#include "support/sdl/ShippedRoom.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

const Proj& ShippedRoom::proj()
{
    static const Proj room = []
    {
        std::vector<std::string> errors;
        const PlayTuning::Geometry geo;
        std::optional<Proj> loaded =
            Proj::load(Proj::default_path(), geo.danger_x, geo.guest_entry_x, errors);
        if (!loaded)
        {
            for (const std::string& e : errors)
                ADD_FAILURE() << e;
            // A reference has to be returned and there is no projection to refer to, so the binary
            // stops here.
            std::abort();
        }
        return *loaded;
    }();
    return room;
}
