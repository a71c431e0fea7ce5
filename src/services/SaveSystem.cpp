/*
 * Reads and writes the run and the profile as JSON files through JsonStore. A load passes through
 * a migration and a check of the content, may raise a toast, and decides whether that file counts
 * as read-only; later saves obey that flag and the lockout. The profile is loaded on first use and
 * kept in memory, while the run is read from disk again at each load.
 */
#include "services/SaveSystem.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

// A folder that cannot be made is only logged. The paths are set all the same, so the game can
// start and play.
SaveSystem::SaveSystem(std::string user_dir, StoreFiles& files) : _files(files), _read_only_files(files)
{
    std::error_code ec;
    std::filesystem::create_directories(user_dir, ec);
    if (ec)
        Log::warn(fmt::format("SaveSystem: cannot make {} ({})", user_dir, ec.message()));
    _run_path = user_dir + "/" + RUN_FILE;
    _profile_path = user_dir + "/" + PROFILE_FILE;
}

// An empty variable counts as unset; otherwise both files would end up at the root of the file
// system.
std::string SaveSystem::user_dir(const std::string& platform_dir)
{
    const char* env = std::getenv(USER_DIR_ENV);
    return env && *env ? std::string(env) : platform_dir;
}

void SaveSystem::set_locked_out()
{
    _locked_out = true;
}

void SaveSystem::on_toast(Toast listener)
{
    _toast_listeners.push_back(std::move(listener));
}

// Only a restored backup and a reset are worth telling the player; other statuses stay silent.
void SaveSystem::toast_for(JsonStore::Status status)
{
    const char* key = status == JsonStore::Status::FROM_BACKUP     ? "save.restored_backup"
                      : status == JsonStore::Status::CORRUPT_RESET ? "save.reset_corrupt"
                                                                   : nullptr;
    if (!key)
        return;
    for (const Toast& listener : _toast_listeners)
        listener(key);
}

// A failed write is logged and play goes on, so the file may lag behind the run in memory until a
// later save succeeds.
void SaveSystem::save_run_map(const Json& run)
{
    if (_run_read_only || _locked_out)
        return;
    int rc = JsonStore::save(_run_path, run, _files);
    if (rc != 0)
        Log::warn(fmt::format("SaveSystem: run checkpoint not written ({})", StoreFiles::error_name(rc)));
}

void SaveSystem::save_run(const RunData& run)
{
    save_run_map(run.to_dict());
}

// The returned function refers to the catalogue without copying it, so the catalogue must live as
// long as the function is used.
JsonStore::Accept SaveSystem::run_check(const GameContent& content)
{
    // Ended runs and runs of a newer game are taken as they are: the first never continues, and the
    // second may hold what this build cannot check, yet must never be set aside.
    return [&content](const Json& d)
    {
        return JsonRead::opt_bool(d, "ended", false) || JsonRead::opt_bool(d, "read_only", false) ||
               RunData::from_dict(d, content).has_value();
    };
}

std::optional<RunData> SaveSystem::load_run(const GameContent& content)
{
    std::optional<Json> map = load_run_map(run_check(content));
    if (!map)
        return std::nullopt;
    std::vector<std::string> errors;
    // Checked again because run_check lets read-only runs through unexamined; one that this build
    // cannot build a run from ends here, with the first error in the log.
    std::optional<RunData> run = RunData::from_dict(*map, content, &errors);
    if (!run)
        Log::warn(fmt::format("SaveSystem: saved run of a newer version cannot be continued ({})",
                              errors.empty() ? "?" : errors.front()));
    return run;
}

std::optional<Json> SaveSystem::load_run_map(const JsonStore::Accept& accept)
{
    JsonStore::LoadResult r = JsonStore::load_file(_run_path, migrate_run, files(), accept);
    toast_for(r.status);
    if (r.data.empty() || JsonRead::opt_bool(r.data, "ended", false))
        return std::nullopt;
    // A main file that could not be read just now is kept: play the backup, but never write over it.
    _run_read_only = JsonRead::opt_bool(r.data, "read_only", false) || !r.read_error.empty();
    return r.data;
}

bool SaveSystem::has_run(const GameContent& content)
{
    return load_run(content).has_value();
}

bool SaveSystem::has_run_map()
{
    return load_run_map().has_value();
}

// Lifting the flag is what lets the next run be written again. When locked out, files() hands over
// the read-only files for the removal.
void SaveSystem::clear_run()
{
    _run_read_only = false;
    JsonStore::remove(_run_path, files());
}

// The reference is good only until reload_profile or reset_profile, which replace the object
// behind it. The read-only flag is settled before the map is moved into the profile.
ProfileData& SaveSystem::profile()
{
    if (!_profile)
    {
        // A file of this build with maps longer than any real profile holds is set aside like an
        // unreadable one; a newer game's file is only read, never set aside.
        auto accept = [](const Json& d)
        {
            if (JsonRead::opt_bool(d, "read_only", false))
                return true;
            std::string error = ProfileData::size_error(d);
            if (!error.empty())
                Log::warn(fmt::format("SaveSystem: profile refused ({})", error));
            return error.empty();
        };
        JsonStore::LoadResult r = JsonStore::load_file(_profile_path, migrate_profile, files(), accept);
        toast_for(r.status);
        _profile_read_only = JsonRead::opt_bool(r.data, "read_only", false) || !r.read_error.empty();
        _profile = std::make_unique<ProfileData>(ProfileData::from_dict(std::move(r.data)));
    }
    return *_profile;
}

void SaveSystem::save_profile()
{
    if (_profile_read_only || _locked_out || !_profile)
        return;
    JsonStore::save(_profile_path, _profile->to_dict(), _files);
}

// Unsaved changes are dropped with the object; the next profile() reads the file again.
void SaveSystem::reload_profile()
{
    _profile_read_only = false;
    _profile.reset();
}

// The flag has to be cleared first, or save_profile would return without writing the fresh
// profile.
void SaveSystem::reset_profile()
{
    _profile_read_only = false;
    JsonStore::remove(_profile_path, files());
    _profile = std::make_unique<ProfileData>();
    save_profile();
}

// A newer profile is marked read-only and otherwise left as it is. A missing version counts as 0,
// and there "rep" wins over "reputation": 5 and 3 become a reputation of 5.
Json SaveSystem::migrate_profile(Json data)
{
    Json out = std::move(data);
    int v = JsonRead::opt_int(out, "version", 0);
    if (v > ProfileData::VERSION)
    {
        out["read_only"] = true;
        return out;
    }
    if (v < 1)
    {
        int reputation = JsonRead::has(out, "rep")          ? JsonRead::opt_int(out, "rep", 0)
                         : JsonRead::has(out, "reputation") ? JsonRead::opt_int(out, "reputation", 0)
                                                            : 0;
        out["reputation"] = reputation;
        out.erase("rep");
        out["version"] = 1;
    }
    return out;
}

// A missing version counts as 1 here, not 0 as for the profile. With RUN_VERSION at 1, a run of
// version 2 is marked read-only, and only an explicit version below 1 is raised.
Json SaveSystem::migrate_run(Json data)
{
    Json out = std::move(data);
    int v = JsonRead::opt_int(out, "version", 1);
    if (v > RUN_VERSION)
        out["read_only"] = true;
    if (v < 1)
        out["version"] = 1;
    return out;
}
