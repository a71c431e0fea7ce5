/*
 * Counts the guests of one entry; a pair gap of 0.0 already makes a pair, and a type missing from
 * the catalogue counts as one.
 */
#include "sim/SpawnEntry.hpp"

#include "content/GameContent.hpp"

int SpawnEntry::guests(const GameContent& content) const
{
    if (pair_gap_px >= 0.0)
        return 2;
    const Defs::GuestDef* def = content.guest(type);
    return def && def->is_pair() ? 2 : 1;
}
