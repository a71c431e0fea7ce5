#pragma once

#include <string>

// The words vela-sim prints for the notices the game shows as toasts, keyed by the same translation
// keys ("save.restored_backup"), so the table can move into the game's translations unchanged.
class SimMessages
{
public:
    // The English text of `key`; an unknown key is printed as it is.
    static std::string text(const std::string& key);
};
