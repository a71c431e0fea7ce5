#pragma once

#include "ui/ScreenTable.hpp"

#include <memory>

class ScreenHost;

// The places outside a run that show the profile: the boot splash that first reads it, the
// collection, the repertoire and the archive. Installed with the rest of the screen table; without
// a save service only the boot is there (and it goes straight on to the main menu).
class ProfileScreens
{
public:
    static void install(ScreenHost& host, const std::shared_ptr<ScreenTable::Parts>& parts);
};
