/*
 * Collects ids from the catalogue and joins them with a comma and a space, or gives "none" when
 * there are none.
 */
#include "content/IdList.hpp"

#include "content/JsonRead.hpp"

#include <fmt/format.h>

#include <vector>

namespace
{
std::string joined(const std::vector<std::string>& ids)
{
    return ids.empty() ? "none" : fmt::format("{}", fmt::join(ids, ", "));
}

// A missing section arrives as null and gives an empty list, which joined() turns into "none".
std::vector<std::string> keys(const Json& object)
{
    std::vector<std::string> out;
    if (object.is_object())
        for (const auto& [key, value] : object.items())
            out.push_back(key);
    return out;
}
} // namespace

std::string IdList::levels(const GameContent& content)
{
    std::vector<std::string> ids;
    // The map sorts by characters, not by number, so an id ending in _10 comes before one ending
    // in _2.
    for (const auto& [id, level] : content.levels)
        ids.push_back(id);
    return joined(ids);
}

std::string IdList::difficulties(const GameContent& content)
{
    // The profiles in the file's own order: easiest first.
    return joined(keys(JsonRead::get(content.tuning, "profiles")));
}

std::string IdList::bots(const GameContent& content)
{
    std::vector<std::string> ids;
    // Read with JsonRead::get() rather than t(), so a missing section is not logged.
    for (const std::string& id : keys(JsonRead::get(content.tuning, "bots")))
        if (id != "policy")
            ids.push_back(id);
    return joined(ids);
}

std::string IdList::starter_packs(const GameContent& content)
{
    return joined(content.starter_pack_ids);
}
