/*
 * Carries replay files through a run: level_finished writes the two current files, run_ended saves
 * them under lasting names and returns those names, and prune deletes what the archive does not
 * list. The returned names must be in the archive before prune runs, or the new files are removed.
 * Names become paths through path_of, which gives an empty path for a name that is not plain.
 */
#include "services/ReplayShelf.hpp"

#include "content/FileCaps.hpp"
#include "content/FileScan.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "run/JsonStore.hpp"

#include <filesystem>
#include <fmt/format.h>
#include <set>

ReplayShelf::ReplayShelf(std::string user_dir, StoreFiles& files)
    : _dir(std::move(user_dir) + "/" + DIR), _files(files)
{
}

bool ReplayShelf::plain_name(const std::string& name)
{
    if (name.empty() || name.size() > 128 || name == "." || name == "..")
        return false;
    // A slash fails this test, so "a/b.json" is refused. The cast is needed because isalnum is
    // undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return name.find("..") == std::string::npos;
}

std::string ReplayShelf::path_of(const std::string& name) const
{
    return plain_name(name) ? _dir + "/" + name : "";
}

void ReplayShelf::run_started()
{
    if (read_only)
        return;
    for (const char* name : {CURRENT_BEST, CURRENT_LAST})
        JsonStore::remove(path_of(name), _files);
}

// Gives -1 for a file that is unreadable, too big, not an object or without a score, so a first
// level that scores 0 still beats it.
int ReplayShelf::score_of(const std::string& path) const
{
    std::string text;
    if (_files.read(path, text) != 0 || text.size() > FileCaps::REPLAY_BYTES)
        return -1;
    Json json = JsonRead::parse(text);
    return json.is_object() ? JsonRead::opt_int(json, SCORE_KEY, -1) : -1;
}

bool ReplayShelf::write(const std::string& name, const ReplayRecord& record, int score)
{
    std::error_code ec;
    // The error code keeps a failure here from throwing; the result of the save below is what
    // counts.
    std::filesystem::create_directories(_dir, ec);
    Json json = record.to_json();
    json[SCORE_KEY] = score;
    int error = JsonStore::save(path_of(name), json, _files);
    if (error != 0)
        Log::warn(fmt::format("ReplayShelf: {} not written ({})", name, StoreFiles::error_name(error)));
    return error == 0;
}

void ReplayShelf::level_finished(const ReplayRecord& record, int score)
{
    if (read_only)
        return;
    write(CURRENT_LAST, record, score);
    // Strictly greater, so on a tie the earlier level stays the best.
    if (score > score_of(path_of(CURRENT_BEST)))
        write(CURRENT_BEST, record, score);
}

Json ReplayShelf::run_ended(const std::string& stamp)
{
    Json names = Json::object();
    if (read_only)
        return names;
    std::string base;
    // Each stretch of other characters becomes one underscore, and a leading one is dropped:
    // "-ab--3:4" gives "ab_3_4".
    for (char c : stamp)
        if (std::isalnum(static_cast<unsigned char>(c)))
            base += c;
        else if (!base.empty() && base.back() != '_')
            base += '_';
    if (base.empty())
        base = "run";
    // Two runs may end in one second: the second gets a number.
    std::string stem = base;
    // Both names must be free, so a run's two files share one stem: base, then base_2, base_3 and
    // so on.
    for (int n = 2;
         _files.exists(path_of(stem + "_last.json")) || _files.exists(path_of(stem + "_best.json")); ++n)
        stem = fmt::format("{}_{}", base, n);
    for (const auto& [key, from] : {std::pair{"best", CURRENT_BEST}, std::pair{"last", CURRENT_LAST}})
    {
        std::string name = stem + "_" + key + ".json";
        std::string text;
        if (_files.read(path_of(from), text) != 0)
            continue;
        Json json = JsonRead::parse(text);
        if (json.is_object() && JsonStore::save(path_of(name), json, _files) == 0)
        {
            names[key] = name;
            // Removed only once the copy is saved; after a failed save the current file stays and
            // its key is left out of the result.
            JsonStore::remove(path_of(from), _files);
        }
    }
    return names;
}

void ReplayShelf::prune(const Json& archive)
{
    if (read_only)
        return;
    // The run in play has no archive entry yet, so its two files are kept by name.
    std::set<std::string> kept = {CURRENT_BEST, CURRENT_LAST};
    if (archive.is_array())
        for (const Json& entry : archive)
            for (const char* key : {"best", "last"})
                kept.insert(JsonRead::opt_string(JsonRead::opt_object(entry, "replays"), key));
    // The store's side files (".bak", ".tmp") go with their file.
    for (const std::string& path : FileScan::files_under(_dir, {"json", "bak", "tmp"}))
    {
        // A side file is judged by its main file: "a_best.json.bak" is cut to "a_best.json" and
        // goes only if that name is not kept.
        std::string name = std::filesystem::path(path).filename().string();
        for (const char* side : {".bak", ".tmp"})
            if (name.size() > 4 && name.compare(name.size() - 4, 4, side) == 0)
                name.resize(name.size() - 4);
        if (plain_name(name) && !kept.count(name))
            JsonStore::remove(path_of(name), _files);
    }
}
