// A profile file as the game would find it: loaded, shopped in, credited with a run, saved and
// loaded again.
#include "FuzzTarget.hpp"
#include "MemoryFiles.hpp"

#include "content/GameContent.hpp"
#include "content/Log.hpp"
#include "run/ProfileProgress.hpp"
#include "run/Repertoire.hpp"
#include "services/SaveSystem.hpp"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const GameContent content = []
    {
        Log::set_sink([](Log::Level, const std::string&) {});
        return GameContent::standard();
    }();
    static const std::vector<Repertoire::Item> items = Repertoire::items(content);
    // The store works on names only: the folder is one that is there, and nothing is written to it.
    static const std::string dir = std::filesystem::temp_directory_path().string();
    static MemoryFiles files;
    files.clear();
    files.put(dir + "/" + SaveSystem::PROFILE_FILE, std::string(reinterpret_cast<const char*>(data), size));

    SaveSystem saves(dir, files);
    ProfileData& profile = saves.profile();
    // buy() refuses what the profile cannot buy now (its status is not "ok").
    for (const Repertoire::Item& item : items)
        if (Repertoire::buy(profile, content, item.id))
        {
            Repertoire::toggle_cosmetic(profile, content, item.id);
            Repertoire::toggle_talent(profile, item.id);
        }
    Repertoire::starter_packs(profile, content);
    profile.snapshot(false);
    RunData run;
    run.seed_text = "ABCD-2345";
    run.score = 1234;
    ProfileProgress::after_run(profile, content, run, 25, "2026-01-01 00:00:00");

    const ProfileData before = profile;
    const bool read_only = saves.profile_read_only();
    saves.save_profile();
    saves.reload_profile();
    if (!read_only && !(saves.profile() == before))
        std::abort();
    return 0;
}
