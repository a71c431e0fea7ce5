#pragma once

#include "content/GameContent.hpp"
#include "content/Json.hpp"
#include "run/JsonStore.hpp"
#include "run/ProfileData.hpp"
#include "run/ReadOnlyFiles.hpp"
#include "run/RunData.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The save service: the run in progress (`run.json`) and the player profile (`profile.json`) in the
// user data directory, the format migrations, and the one profile object the whole game shares.
// When a file had to be restored or reset, the player hears of it through a toast.
class SaveSystem
{
public:
    using Toast = std::function<void(const std::string& message_key)>;

    static constexpr const char* RUN_FILE = "run.json";
    static constexpr const char* PROFILE_FILE = "profile.json";
    static constexpr const char* USER_DIR_ENV = "VELA_USER_DIR";
    // Format version of the run file this build writes.
    static constexpr int RUN_VERSION = 1;

    // `user_dir` is made when missing. The store's file seam is swappable for tests.
    explicit SaveSystem(std::string user_dir, StoreFiles& files = StoreFiles::system());

    // VELA_USER_DIR when set, else the platform's per-user folder.
    static std::string user_dir(const std::string& platform_dir);

    void on_toast(Toast listener);

    void save_run(const RunData& run);
    // The saved run, checked against the catalogue. A file of this version whose record fails the
    // check is set aside like unreadable JSON, so a good backup is continued instead.
    std::optional<RunData> load_run(const GameContent& content);
    // What a run file must hold to be used: an ended run, one of a newer version (never set aside),
    // or a record that passes the run check against `content`.
    static JsonStore::Accept run_check(const GameContent& content);
    // The same at the level of the file's map; `accept` as for JsonStore::load_file.
    void save_run_map(const Json& run);
    std::optional<Json> load_run_map(const JsonStore::Accept& accept = nullptr);
    // Whether `load_run(content)` gives a run, with all its effects (toasts, setting a bad file
    // aside): a "Continue" is offered only for a run that will load.
    bool has_run(const GameContent& content);
    // Whether some run map of this or a newer version is there, checked no further.
    bool has_run_map();
    // Forgets the saved run, including one of a newer version that was only being played: the next
    // run is saved again.
    void clear_run();

    ProfileData& profile();
    void save_profile();
    void reload_profile();
    void reset_profile();

    static Json migrate_profile(Json data);
    static Json migrate_run(Json data);

    // Another program holds the user folder (UserFolderLock): from now on nothing is written, set
    // aside or removed; the profile and the run are read and played with in memory only.
    void set_locked_out();
    bool locked_out() const { return _locked_out; }

    bool run_read_only() const { return _run_read_only; }
    bool profile_read_only() const { return _profile_read_only; }
    const std::string& run_path() const { return _run_path; }
    const std::string& profile_path() const { return _profile_path; }

private:
    void toast_for(JsonStore::Status status);
    StoreFiles& files() { return _locked_out ? _read_only_files : _files; }

    std::string _run_path;
    std::string _profile_path;
    StoreFiles& _files;
    ReadOnlyFiles _read_only_files;
    bool _locked_out = false;
    bool _run_read_only = false;
    bool _profile_read_only = false;
    std::unique_ptr<ProfileData> _profile;
    std::vector<Toast> _toast_listeners;
};
