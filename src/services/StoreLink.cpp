/*
 * Decides at start-up whether unlocks reach the store: start() gives the achievements a
 * SteamBackend built on the client, and shutdown() takes it away again, after which start() may be
 * called once more.
 */
#include "services/StoreLink.hpp"

#include "content/Log.hpp"
#include "platform/NullStoreClient.hpp"
#include "platform/SteamBackend.hpp"

// _binding tests the member after the move into it, which relies on _client being declared first;
// it records whether a client was given before the body fills the gap.
StoreLink::StoreLink(Achievements& achievements, std::unique_ptr<StoreClient> client)
    : _achievements(achievements), _client(std::move(client)), _binding(_client != nullptr)
{
    if (!_client)
        _client = std::make_unique<NullStoreClient>();
}

StoreLink::~StoreLink()
{
    // The backend holds the client by reference; it must not outlive it.
    shutdown();
}

bool StoreLink::start()
{
    if (_active)
        return true;
    if (!_binding)
    {
        Log::info("Steam: no client binding in this build; achievements stay local");
        return false;
    }
    if (!_client->start())
    {
        Log::info("Steam: init failed (the client did not start); achievements stay local");
        return false;
    }
    _achievements.set_backend(std::make_unique<SteamBackend>(*_client));
    _active = true;
    Log::info("Steam: client started; achievements are reported to the store");
    return true;
}

void StoreLink::shutdown()
{
    if (!_active)
        return;
    _active = false;
    _achievements.set_backend(nullptr);
}
