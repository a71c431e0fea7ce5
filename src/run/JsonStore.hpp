#pragma once

#include "content/Json.hpp"
#include "run/StoreFiles.hpp"

#include <functional>
#include <string>

// Writes one JSON object so that a crash or a power cut at any moment leaves the old or the new
// content readable, and reads it back through the backup and temporary files. Save files are
// untrusted: whatever they hold, a load returns a status and a map, never a crash.
class JsonStore
{
public:
    enum class Status
    {
        OK,
        FROM_BACKUP,
        CORRUPT_RESET,
        MISSING
    };

    struct LoadResult
    {
        Status status = Status::MISSING;
        Json data = Json::object();
        // Set when the main file is there but could not be read just now (not its content): such a
        // file is left in place, and the caller should not write over it this session.
        std::string read_error;
    };

    // Takes the document read and gives it back in this build's shape.
    using Migrate = std::function<Json(Json)>;
    // A stricter look at a file's content after migration: content it refuses is treated exactly as
    // unreadable JSON, so a backup that still holds a good record is used instead of losing it.
    using Accept = std::function<bool(const Json&)>;

    static constexpr const char* TMP = ".tmp";
    static constexpr const char* BAK = ".bak";
    static constexpr const char* CORRUPT = ".corrupt";

    // 0 on success, else the errno of the first step that failed.
    static int save(const std::string& path, Json data, StoreFiles& files = StoreFiles::system());
    // The same steps for a file that is not JSON (the settings file): the text as given.
    static int save_text(const std::string& path, const std::string& text,
                         StoreFiles& files = StoreFiles::system());
    static LoadResult load_file(const std::string& path, const Migrate& migrate = nullptr,
                                StoreFiles& files = StoreFiles::system(), const Accept& accept = nullptr);
    // Removes P, P.bak and P.tmp; P.corrupt stays for whoever wants to look at it.
    static void remove(const std::string& path, StoreFiles& files = StoreFiles::system());

    // The text a save writes: two blanks per level, keys in map order, whole reals as whole numbers
    // and every other real in the shortest form that reads back to the same double.
    static std::string to_text(Json data);
    // Valid means: parses as JSON, the top is an object, and it has "version".
    static bool is_valid(const Json& doc);
    static const char* status_name(Status status);
};
