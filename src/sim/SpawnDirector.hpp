#pragma once

#include "content/GameContent.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/Pcg32.hpp"
#include "sim/SpawnPlan.hpp"

#include <map>
#include <string>
#include <vector>

class Conversions;

// Decides every arrival of a level before it starts, from its packs, mix and order weights under the
// level's seed, rebuilding until the plan is fair. A pure function of catalogue and setup, so the
// pre-level screen and the level itself always agree.
class SpawnDirector
{
public:
    static constexpr int MAX_PACKS = 200;

    // Always returns a plan; `errors` says why it is not a fair one.
    static SpawnPlan build(const GameContent& content, const LevelSetup& setup);

    // Packs are pointers into the catalogue, which stays unchanged after loading.
    static std::vector<const Defs::PackDef*> eligible_packs(const GameContent& content,
                                                            const Defs::LevelDef& level);
    static std::vector<const Defs::PackDef*> tutorial_packs(const GameContent& content,
                                                            const Defs::LevelDef& level);
    static const Defs::PackDef* intro_pack(const GameContent& content, const std::string& type);

    // The pack's own data problems that the builder would have to mend while planning: lane texts and
    // offsets, spawn references, intro packs without spawns, unknown guest types.
    static std::vector<std::string> pack_faults(const GameContent& content, const Defs::PackDef& pack);
    // The factor on the times of the level plan: every time in a pack, and the events' start times.
    static double pack_time_scale(const GameContent& content);

private:
    struct Try
    {
        const GameContent& content;
        const LevelSetup& setup;
        Pcg32& stream;
        int lanes;
        SpawnPlan& plan;
    };

    static int _lane_count(const GameContent& content, std::vector<std::string>* errors);
    static SpawnPlan _try_build(const GameContent& content, const LevelSetup& setup,
                                const std::vector<const Defs::PackDef*>& packs, EventSchedule schedule,
                                Pcg32& stream);
    static void _take_pack(Try& t, const Defs::PackDef& pack, double cursor, double k,
                           const Conversions& conv, int needed, int& count,
                           std::vector<SpawnPlan::Entry>& out);
    static std::string _resolve_order(Try& t, const Defs::PackDef& pack, size_t index,
                                      const std::vector<std::string>& resolved);
    // Offset of a spawn's lane text from the pack's base lane; `ok` false when the text is malformed.
    static int _lane_offset(const std::string& text, bool& ok);
    static int _wrap_lane(Try& t, const Defs::PackDef& pack, size_t index, int lane);
    static void _move_out_of_windows(std::vector<SpawnPlan::Entry>& entries,
                                     std::vector<std::pair<double, double>> windows);
    static void _mark_double_orders(const GameContent& content, std::vector<SpawnPlan::Entry>& entries,
                                    EventSchedule& schedule);
    static void _insert_intros(Try& t, std::vector<SpawnPlan::Entry>& entries);
    static void _add_boss(const GameContent& content, const LevelSetup& setup, SpawnPlan& plan);
    static void _note(SpawnPlan& plan, std::string error);
};
