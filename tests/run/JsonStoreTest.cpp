/*
 * Tests the JSON file store against real files in a temporary directory. A save builds P.tmp in
 * five steps, drops the old P.bak, renames P to P.bak and then P.tmp to P; a load chooses among
 * these three files. The helpers restate that choice as a table over file states, and the crash
 * test holds the store to it after a cut at every step. CrashFiles is handed in wherever a test
 * needs a step refused, failing or interrupted.
 */
#include "run/JsonStore.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "support/CrashFiles.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using Status = JsonStore::Status;
namespace fs = std::filesystem;

// The version has to be there: an object without one counts as unreadable on load. The n tells one
// generation of a file from the next.
Json doc(int n)
{
    return Json{{"version", 1}, {"n", n}};
}

// The text for a missing file is no JSON, so it can't pass for a document in a comparison. It also
// means that state_of must ask for existence first, or a missing file would come out as INVALID.
std::string text_of(const std::string& path)
{
    return TextFile::read(path).value_or("<absent>");
}

// INVALID is a file that exists but holds no usable document: broken or empty text, an array, or
// an object without version.
enum class State
{
    ABSENT,
    INVALID,
    VALID
};

State state_of(const std::string& path)
{
    if (!fs::exists(path))
        return State::ABSENT;
    return JsonStore::is_valid(JsonRead::parse(text_of(path))) ? State::VALID : State::INVALID;
}

// The read table, from the file states alone: the status and which file's content is returned.
struct Verdict
{
    Status status;
    std::string source; // "P", "P.tmp", "P.bak" or "" for empty data
};

// Works out the answer without calling load_file, so the store is not compared with itself.
Verdict table(State p, State tmp, State bak)
{
    // A valid P ends the search, whatever lies beside it. A complete P.tmp left by a crash before
    // the renames is passed over, and the old content comes back.
    if (p == State::VALID)
        return {Status::OK, "P"};
    if (p == State::ABSENT && tmp == State::ABSENT && bak == State::ABSENT)
        return {Status::MISSING, ""};
    if (p == State::ABSENT)
    {
        // P gone and P.tmp whole means that the save was cut after P had moved to P.bak, or that
        // it was the first save. Either way P.tmp is the newest content, so it goes before P.bak.
        if (tmp == State::VALID)
            return {Status::OK, "P.tmp"};
        if (bak == State::VALID)
            return {Status::OK, "P.bak"};
        return {Status::CORRUPT_RESET, ""};
    }
    // With a broken P in place P.tmp is not consulted at all, and the backup is reported as
    // FROM_BACKUP, not as the quiet OK it gets when P is absent.
    return bak == State::VALID ? Verdict{Status::FROM_BACKUP, "P.bak"} : Verdict{Status::CORRUPT_RESET, ""};
}
} // namespace

TEST(JsonStore, SavesRotateTheBackup)
{
    TempDir dir;
    std::string p = dir.path() + "/profile.json";
    ASSERT_EQ(JsonStore::save(p, doc(1)), 0);
    EXPECT_FALSE(fs::exists(p + ".bak")) << "the first save has nothing to back up";
    EXPECT_FALSE(fs::exists(p + ".tmp"));
    ASSERT_EQ(JsonStore::save(p, doc(2)), 0);
    EXPECT_EQ(JsonRead::parse(text_of(p + ".bak"))["n"], 1);
    // Only one older generation is kept: after this save P.bak holds n = 2, and n = 1 is gone.
    ASSERT_EQ(JsonStore::save(p, doc(3)), 0);
    EXPECT_EQ(JsonRead::parse(text_of(p + ".bak"))["n"], 2);
    JsonStore::LoadResult r = JsonStore::load_file(p);
    EXPECT_EQ(r.status, Status::OK);
    EXPECT_EQ(r.data, doc(3));
}

TEST(JsonStore, TextKeepsKeyOrderAndNumbersExact)
{
    Json d = Json::object();
    d["version"] = 1;
    // Put in before alpha, so a writer that sorts its keys would fail the position check below.
    // The value has no fraction and must be written as 12, which then reads back as an integer.
    d["zeta"] = 12.0;
    d["alpha"] = 0.1;
    // A double can need 17 significant digits to come back the same, and the comparison below
    // allows no tolerance, so a shortened number would show here.
    d["third"] = 1.0 / 3.0;
    d["huge"] = 1e300;
    d["list"] = Json::array({2.0, -0.5, 7});
    std::string text = JsonStore::to_text(d);
    EXPECT_LT(text.find("zeta"), text.find("alpha")) << "keys stay in the map's own order";
    EXPECT_NE(text.find("\"zeta\": 12,"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  \"alpha\""), std::string::npos) << "two blanks per level";
    Json back = JsonRead::parse(text);
    EXPECT_TRUE(back["zeta"].is_number_integer());
    EXPECT_EQ(back["third"].get<double>(), 1.0 / 3.0);
    EXPECT_EQ(back["alpha"].get<double>(), 0.1);
    EXPECT_EQ(back["huge"].get<double>(), 1e300);
    EXPECT_EQ(back["list"][1].get<double>(), -0.5);
    EXPECT_TRUE(back["list"][0].is_number_integer());
}

TEST(JsonStore, ReadTable)
{
    struct Case
    {
        const char* name;
        const char* p;
        const char* tmp;
        const char* bak;
        Status status;
        int n; // content returned, 0 for empty
        bool set_aside;
    };
    // Null means that the file is not written, while "" writes an empty one. The two differ: no
    // files at all give MISSING, an empty P gives CORRUPT_RESET and is set aside.
    const char* A = nullptr;
    const Case cases[] = {
        {"valid P wins over everything", R"({"version":1,"n":1})", R"({"version":1,"n":2})",
         R"({"version":1,"n":3})", Status::OK, 1, false},
        {"valid P.tmp is ignored while P is unreadable", "{oops", R"({"version":1,"n":2})", A,
         Status::CORRUPT_RESET, 0, true},
        {"cut between the renames: P.tmp wins", A, R"({"version":1,"n":2})", R"({"version":1,"n":3})",
         Status::OK, 2, false},
        {"P.bak alone", A, "{half", R"({"version":1,"n":3})", Status::OK, 3, false},
        {"only broken side files", A, "{half", "[1]", Status::CORRUPT_RESET, 0, false},
        {"unreadable P, valid backup", "{oops", A, R"({"version":1,"n":3})", Status::FROM_BACKUP, 3, true},
        {"an array is unreadable", "[1,2]", A, A, Status::CORRUPT_RESET, 0, true},
        {"an object without version is unreadable", R"({"n":1})", A, R"({"version":1,"n":3})",
         Status::FROM_BACKUP, 3, true},
        {"empty file", "", A, A, Status::CORRUPT_RESET, 0, true},
        {"nothing at all", A, A, A, Status::MISSING, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string p = dir.path() + "/run.json";
        if (c.p)
            dir.write("run.json", c.p);
        if (c.tmp)
            dir.write("run.json.tmp", c.tmp);
        if (c.bak)
            dir.write("run.json.bak", c.bak);
        JsonStore::LoadResult r = JsonStore::load_file(p);
        // Comparing the names instead of the enum values lets a failure print which status came
        // back.
        EXPECT_EQ(JsonStore::status_name(r.status), std::string(JsonStore::status_name(c.status)));
        EXPECT_EQ(JsonRead::opt_int(r.data, "n", 0), c.n);
        // Since 0 stands for empty data here, no row may use n = 0 as real content.
        EXPECT_EQ(r.data.empty(), c.n == 0);
        // Only an unreadable P is moved to P.corrupt. Broken side files next to a missing P reset
        // the data but set nothing aside.
        EXPECT_EQ(fs::exists(p + ".corrupt"), c.set_aside);
        if (c.set_aside)
        {
            EXPECT_FALSE(fs::exists(p));
            EXPECT_EQ(text_of(p + ".corrupt"), c.p);
        }
    }
}

TEST(JsonStore, SetAsideFileIsNeverReadAgainAndDeleteKeepsIt)
{
    TempDir dir;
    std::string p = dir.path() + "/profile.json";
    dir.write("profile.json", "{broken");
    dir.write("profile.json.bak", R"({"version":1,"n":3})");
    // This load moves the broken P away and does not put the backup in its place. The next one
    // therefore finds P absent beside a valid P.bak, which is plain OK.
    EXPECT_EQ(JsonStore::load_file(p).status, Status::FROM_BACKUP);
    JsonStore::LoadResult again = JsonStore::load_file(p);
    EXPECT_EQ(again.status, Status::OK) << "second load takes the backup quietly";
    EXPECT_EQ(again.data["n"], 3);
    ASSERT_EQ(JsonStore::save(p, doc(4)), 0);
    EXPECT_EQ(JsonStore::load_file(p).data, doc(4));
    JsonStore::remove(p);
    EXPECT_FALSE(fs::exists(p));
    EXPECT_FALSE(fs::exists(p + ".bak"));
    EXPECT_TRUE(fs::exists(p + ".corrupt"));
    // Only P.corrupt is left now, and a load does not count it among its files, hence MISSING and
    // not CORRUPT_RESET.
    EXPECT_EQ(JsonStore::load_file(p).status, Status::MISSING);
}

TEST(JsonStore, MigrationRunsOnlyOnDataRead)
{
    TempDir dir;
    std::string p = dir.path() + "/run.json";
    int calls = 0;
    // Counts through the captured reference, so the test can tell a migration that never ran from
    // one whose result was dropped.
    auto migrate = [&](const Json& d)
    {
        ++calls;
        Json out = d;
        out["migrated"] = true;
        return out;
    };
    EXPECT_TRUE(JsonStore::load_file(p, migrate).data.empty());
    // Good JSON but no document: the load must give up on it before the migration sees it.
    dir.write("run.json", "[]");
    EXPECT_TRUE(JsonStore::load_file(p, migrate).data.empty());
    EXPECT_EQ(calls, 0);
    dir.write("run.json", R"({"version":1})");
    EXPECT_EQ(JsonStore::load_file(p, migrate).data["migrated"], true);
}

TEST(JsonStore, MainFileThatCannotBeReadIsLeftAlone)
{
    TempDir dir;
    std::string p = dir.path() + "/profile.json";
    dir.write("profile.json", R"({"version":1,"n":1})");
    dir.write("profile.json.bak", R"({"version":1,"n":0})");
    CrashFiles files;
    // The file on disk is whole and only reading it is refused. That must end differently from
    // broken text: the backup is returned, but P keeps its place and its content.
    files.unreadable = p;
    LogCapture log;
    JsonStore::LoadResult r = JsonStore::load_file(p, nullptr, files);
    EXPECT_EQ(r.status, Status::FROM_BACKUP);
    EXPECT_EQ(r.read_error, "EACCES");
    EXPECT_TRUE(log.contains("JsonStore: cannot read"));
    EXPECT_FALSE(fs::exists(p + ".corrupt")) << "a file that could not be read is not known to be bad";
    EXPECT_EQ(text_of(p), R"({"version":1,"n":1})");
}

// A full disk or a failing device at any step before the renames: the save reports the error, and
// P and P.bak are exactly as they were, with no half file left behind.
TEST(JsonStore, FailedWriteStepRenamesNothing)
{
    // Steps 0 to 4 make P.tmp and the renames follow them. With doc(2) in P and doc(1) in P.bak, a
    // rename or removal done too early would show as a changed n.
    for (int step = 0; step < 5; ++step)
    {
        SCOPED_TRACE(step);
        TempDir dir;
        std::string p = dir.path() + "/profile.json";
        ASSERT_EQ(JsonStore::save(p, doc(1)), 0);
        ASSERT_EQ(JsonStore::save(p, doc(2)), 0);
        CrashFiles files;
        files.fail_step = step;
        files.fail_error = ENOSPC;
        EXPECT_EQ(JsonStore::save(p, doc(3), files), ENOSPC) << files.steps.back();
        EXPECT_EQ(JsonRead::parse(text_of(p)), doc(2));
        EXPECT_EQ(JsonRead::parse(text_of(p + ".bak")), doc(1));
        EXPECT_FALSE(fs::exists(p + ".tmp"));
    }
}

TEST(JsonStore, FallbackWriteWhenRenameFails)
{
    TempDir dir;
    std::string p = dir.path() + "/run.json";
    ASSERT_EQ(JsonStore::save(p, doc(1)), 0);
    CrashFiles files;
    // Only the rename onto P is refused. By then the old P has already become P.bak, which is why
    // doc(1) is found there after the save has written P directly.
    files.refuse_rename_onto_main = true;
    EXPECT_EQ(JsonStore::save(p, doc(2), files), 0);
    EXPECT_EQ(JsonRead::parse(text_of(p)), doc(2));
    EXPECT_EQ(JsonRead::parse(text_of(p + ".bak")), doc(1));
    EXPECT_FALSE(fs::exists(p + ".tmp"));

    // The fallback itself cannot write P: the rename's error comes back and P.tmp keeps the new text.
    CrashFiles stuck;
    stuck.refuse_rename_onto_main = true;
    stuck.fail_step = 8; // open P, after the five temp steps, remove P.bak, rename P, rename P.tmp
    stuck.fail_error = EACCES;
    EXPECT_EQ(JsonStore::save(p, doc(3), stuck), EXDEV);
    // Guards the number 8 above: if the save gained or lost a step, the failure would strike
    // another one, and this check would tell.
    EXPECT_EQ(stuck.steps[8], "open " + p);
    // The old P went to P.bak and could not be written anew, so the load finds no P and takes
    // doc(3) from P.tmp, ahead of doc(2) in the backup.
    EXPECT_EQ(JsonStore::load_file(p).data, doc(3));
}

// Pull the plug after every step of every kind of save, and once in the middle of each write: the
// next load follows the read table for the files left behind, and what it returns is the old or
// the new content.
TEST(JsonStore, CrashAtEveryStepOfASave)
{
    struct Scenario
    {
        const char* name;
        int saves_before; // 0: first save of the path
        bool fallback;
    };
    const Scenario scenarios[] = {{"first save", 0, false},
                                  {"replacing a file", 1, false},
                                  {"replacing with a backup present", 2, false},
                                  {"rename refused, first save", 0, true},
                                  {"rename refused, replacing", 2, true}};
    for (const Scenario& sc : scenarios)
        for (bool tear : {false, true})
        {
            // Count the steps of an uninterrupted save of this kind.
            int total = 0;
            {
                // Counted from a real run over the same starting files, so the loop below covers a
                // newly added step without a change here.
                TempDir dir;
                std::string p = dir.path() + "/profile.json";
                for (int i = 0; i < sc.saves_before; ++i)
                    ASSERT_EQ(JsonStore::save(p, doc(i)), 0);
                CrashFiles files;
                files.refuse_rename_onto_main = sc.fallback;
                ASSERT_EQ(JsonStore::save(p, doc(100), files), 0);
                total = static_cast<int>(files.steps.size());
            }
            // The last round, limit == total, cuts nothing and is the only one in which the save
            // may return 0.
            for (int limit = 0; limit <= total; ++limit)
            {
                SCOPED_TRACE(fmt::format("{}, tear {}, crash after {} steps", sc.name, tear, limit));
                TempDir dir;
                std::string p = dir.path() + "/profile.json";
                for (int i = 0; i < sc.saves_before; ++i)
                    ASSERT_EQ(JsonStore::save(p, doc(i)), 0);
                // The saves are doc(0), doc(1) and so on, so after two of them P holds doc(1) and
                // P.bak doc(0). The check further down rejects doc(0): a load needs P.bak only
                // once doc(1) has moved there.
                Json old = sc.saves_before ? doc(sc.saves_before - 1) : Json::object();
                {
                    CrashFiles files;
                    files.limit = limit;
                    files.tear_write = tear;
                    files.refuse_rename_onto_main = sc.fallback;
                    int rc = JsonStore::save(p, doc(100), files);
                    EXPECT_EQ(rc == 0, limit == total);
                }
                // Both the states and the expected content must be taken before load_file, because
                // a load moves an unreadable P away and the files would no longer show what the
                // crash left.
                Verdict want = table(state_of(p), state_of(p + ".tmp"), state_of(p + ".bak"));
                Json expected = want.source.empty()      ? Json::object()
                                : want.source == "P"     ? JsonRead::parse(text_of(p))
                                : want.source == "P.tmp" ? JsonRead::parse(text_of(p + ".tmp"))
                                                         : JsonRead::parse(text_of(p + ".bak"));
                JsonStore::LoadResult r = JsonStore::load_file(p);
                EXPECT_EQ(JsonStore::status_name(r.status), std::string(JsonStore::status_name(want.status)));
                EXPECT_EQ(r.data, expected);
                EXPECT_TRUE(r.data == old || r.data == doc(100)) << r.data.dump();
                if (limit == total)
                {
                    EXPECT_EQ(r.data, doc(100));
                }
                // A first save is left out because a cut can leave half a P.tmp and nothing else,
                // which is CORRUPT_RESET. The fallback is left out because it writes P in place,
                // so a cut there can leave a broken P and call for the backup.
                if (sc.saves_before > 0 && !sc.fallback)
                {
                    EXPECT_EQ(r.status, Status::OK) << "a plain save never leaves a file that needs a toast";
                }
            }
        }
}
