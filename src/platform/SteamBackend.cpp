/*
 * Passes unlocks to the store client and keeps the refused ones for later. An accepted unlock only
 * marks the stats dirty; a flush retries the pending ids first, then makes one store call if
 * anything was set.
 */
#include "platform/SteamBackend.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"

#include <algorithm>
#include <fmt/format.h>

void SteamBackend::unlock(const std::string& id)
{
    if (_client.set_achievement(id))
    {
        _dirty = true;
        return;
    }
    if (std::find(_pending.begin(), _pending.end(), id) != _pending.end())
        return;
    _pending.push_back(id);
    Log::warn(fmt::format("Steam: setAchievement({}) failed, will retry", id));
}

bool SteamBackend::is_unlocked(const std::string& id)
{
    Json answer = _client.get_achievement(id);
    return JsonRead::opt_bool(answer, "ret", false) && JsonRead::opt_bool(answer, "achieved", false);
}

void SteamBackend::flush()
{
    // Loops over a copy, because each accepted id is erased from _pending on the way.
    const std::vector<std::string> retry = _pending;
    for (const std::string& id : retry)
        if (_client.set_achievement(id))
        {
            _pending.erase(std::find(_pending.begin(), _pending.end(), id));
            _dirty = true;
        }
    if (!_dirty)
        return;
    _dirty = false;
    if (!_client.store_stats())
        Log::warn("Steam: storeStats failed");
}

void SteamBackend::catch_up(const std::vector<std::string>& ids)
{
    // Asking first keeps ids the store already has from making the stats dirty.
    for (const std::string& id : ids)
        if (!is_unlocked(id))
            unlock(id);
    flush();
}
