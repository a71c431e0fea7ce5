#include "run/JsonStore.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/TextFile.hpp"

#include <cerrno>
#include <cmath>
#include <fmt/format.h>

namespace
{
// Beyond 2^53 a double no longer holds every whole number, so only smaller ones become integers.
constexpr double MAX_EXACT_WHOLE = 9007199254740992.0;

// In place: a save's document is its own copy, and copying it again would double the work.
void make_whole_numbers(Json& value)
{
    if (value.is_number_float())
    {
        double v = value.get<double>();
        if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) <= MAX_EXACT_WHOLE)
            value = static_cast<std::int64_t>(v);
    }
    else if (value.is_structured())
        for (Json& item : value)
            make_whole_numbers(item);
}

std::string folder_of(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

enum class Found
{
    ABSENT,
    CANNOT_READ,
    INVALID,
    VALID
};

struct ReadOutcome
{
    Found found = Found::ABSENT;
    Json data;
    int error = 0;
};

ReadOutcome read_one(const std::string& path, StoreFiles& files, const JsonStore::Migrate& migrate,
                     const JsonStore::Accept& accept)
{
    ReadOutcome out;
    std::string text;
    int rc = files.read(path, text);
    if (rc == ENOENT || rc == ENOTDIR)
        return out;
    if (rc == TextFile::NOT_REGULAR || rc == TextFile::IS_LINK || rc == TextFile::TOO_BIG)
    {
        // Never a file a save of ours wrote: its content counts as unusable, so it is set aside.
        Log::warn(fmt::format("JsonStore: {} refused unread: {}", path, StoreFiles::error_name(rc)));
        out.found = Found::INVALID;
        return out;
    }
    if (rc != 0)
    {
        out.found = Found::CANNOT_READ;
        out.error = rc;
        return out;
    }
    Json doc = JsonRead::parse(text);
    if (!JsonStore::is_valid(doc))
    {
        out.found = Found::INVALID;
        return out;
    }
    if (migrate)
        doc = migrate(std::move(doc));
    if (!doc.is_object() || (accept && !accept(doc)))
    {
        out.found = Found::INVALID;
        return out;
    }
    out.found = Found::VALID;
    out.data = std::move(doc);
    return out;
}

// Writes the whole text into `path` and makes it durable; on any failure the half-written file is
// removed again, since it could only ever be mistaken for a save.
int write_whole(const std::string& path, const std::string& text, StoreFiles& files)
{
    StoreFiles::Handle file = nullptr;
    int rc = files.open_write(path, file);
    if (rc != 0)
        return rc;
    rc = files.write(file, text);
    if (rc == 0)
        rc = files.flush(file);
    if (rc == 0)
        rc = files.sync(file);
    int closed = files.close(file);
    if (rc == 0)
        rc = closed;
    if (rc != 0)
        files.remove(path);
    return rc;
}
} // namespace

std::string JsonStore::to_text(Json data)
{
    make_whole_numbers(data);
    // Invalid UTF-8 in a string is replaced rather than thrown over.
    return data.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool JsonStore::is_valid(const Json& doc)
{
    return doc.is_object() && doc.contains("version");
}

const char* JsonStore::status_name(Status status)
{
    switch (status)
    {
    case Status::OK:
        return "OK";
    case Status::FROM_BACKUP:
        return "FROM_BACKUP";
    case Status::CORRUPT_RESET:
        return "CORRUPT_RESET";
    case Status::MISSING:
        return "MISSING";
    }
    return "?";
}

int JsonStore::save(const std::string& path, Json data, StoreFiles& files)
{
    return save_text(path, to_text(std::move(data)), files);
}

int JsonStore::save_text(const std::string& path, const std::string& text, StoreFiles& files)
{
    const std::string tmp = path + TMP;
    const std::string bak = path + BAK;

    // A write that fails (full disk, quota) stops here: P and P.bak are untouched.
    int rc = write_whole(tmp, text, files);
    if (rc != 0)
        return rc;

    if (files.exists(path))
    {
        files.remove(bak);
        rc = files.rename(path, bak);
        if (rc != 0)
            return rc;
    }

    int renamed = files.rename(tmp, path);
    if (renamed == 0)
        return files.sync_dir(folder_of(path));

    // The rename failed: write P in place. P.tmp keeps the new content until P is known whole.
    rc = write_whole(path, text, files);
    if (rc != 0)
        return renamed;
    files.remove(tmp);
    return files.sync_dir(folder_of(path));
}

JsonStore::LoadResult JsonStore::load_file(const std::string& path, const Migrate& migrate, StoreFiles& files,
                                           const Accept& accept)
{
    const std::string tmp = path + TMP;
    const std::string bak = path + BAK;
    LoadResult result;
    // Only data actually read is migrated (as it is read): an empty result stays empty, so "nothing
    // to continue" never turns into a map that looks like a run.
    auto give = [&](Status status, Json data)
    {
        result.status = status;
        result.data = std::move(data);
        return result;
    };
    auto read = [&](const std::string& p) { return read_one(p, files, migrate, accept); };

    if (!files.exists(path) && !files.exists(bak) && !files.exists(tmp))
        return give(Status::MISSING, Json::object());

    ReadOutcome main = read(path);
    if (main.found == Found::VALID)
        return give(Status::OK, std::move(main.data));

    ReadOutcome backup = read(bak);
    if (main.found == Found::ABSENT)
    {
        // A save cut off between its two renames: the new content in P.tmp wins over P.bak.
        ReadOutcome fresh = read(tmp);
        if (fresh.found == Found::VALID)
            return give(Status::OK, std::move(fresh.data));
        if (backup.found == Found::VALID)
            return give(Status::OK, std::move(backup.data));
        return give(Status::CORRUPT_RESET, Json::object());
    }

    if (main.found == Found::INVALID)
    {
        files.remove(path + CORRUPT);
        int rc = files.rename(path, path + CORRUPT);
        if (rc != 0)
            Log::warn(
                fmt::format("JsonStore: could not set aside {} ({})", path, StoreFiles::error_name(rc)));
    }
    else
    {
        // Locked or unreadable for a moment: its content may be fine, so it stays where it is.
        result.read_error = StoreFiles::error_name(main.error);
        Log::warn(fmt::format("JsonStore: cannot read {} ({})", path, result.read_error));
    }

    if (backup.found == Found::VALID)
        return give(Status::FROM_BACKUP, std::move(backup.data));
    return give(Status::CORRUPT_RESET, Json::object());
}

void JsonStore::remove(const std::string& path, StoreFiles& files)
{
    // The side files go first: a removal cut off halfway must never leave an older backup as the
    // only file, or a run removed because it ended would come back from its backup and be played on.
    for (const std::string& p : {path + TMP, path + BAK, path})
        if (files.exists(p))
            files.remove(p);
}
