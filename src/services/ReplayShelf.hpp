#pragma once

#include "content/Json.hpp"
#include "run/StoreFiles.hpp"
#include "sim/ReplayRecord.hpp"

#include <string>

// The replays the archive keeps: for the run in play, the command log of its best-scoring level
// and of its last level, each a replay file in the user folder's `replays/`. At the run's end the
// files get the run's own names and its archive entry names them; a file no archive entry names
// any more is removed, so the folder never holds more than two files per archived run.
class ReplayShelf
{
public:
    static constexpr const char* DIR = "replays";
    static constexpr const char* CURRENT_BEST = "current_best.json";
    static constexpr const char* CURRENT_LAST = "current_last.json";
    // The score of the level, kept in the file beside the record's own keys.
    static constexpr const char* SCORE_KEY = "score";

    explicit ReplayShelf(std::string user_dir, StoreFiles& files = StoreFiles::system());

    // A new run: the replays of a run that never reached the archive go.
    void run_started();
    // A level of the run in play closed: it is the last, and the best when it scored more than the
    // best so far (the first level always is).
    void level_finished(const ReplayRecord& record, int score);
    // The run's end: its files take names made from `stamp`; {"best": name, "last": name} for its
    // archive entry (empty when the run kept none).
    Json run_ended(const std::string& stamp);
    // Removes every replay file that no entry of `archive` names.
    void prune(const Json& archive);

    // The file an archive entry's name stands for; "" for a name that is not a plain file name of
    // the folder (an archive is read from a file: it must not point anywhere else).
    std::string path_of(const std::string& name) const;
    static bool plain_name(const std::string& name);

    // Nothing is written or removed (another program holds the user folder).
    bool read_only = false;

private:
    int score_of(const std::string& path) const;
    bool write(const std::string& name, const ReplayRecord& record, int score);

    std::string _dir;
    StoreFiles& _files;
};
