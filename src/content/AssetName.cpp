/*
 * Accepts an id of 1 to MAX_ID characters when each character is in the allowed set.
 */
#include "content/AssetName.hpp"

bool AssetName::safe_id(std::string_view id)
{
    if (id.empty() || id.size() > MAX_ID)
        return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}
