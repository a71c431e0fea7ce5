/*
 * Turns a run seed, stream name and node id into a generator by hashing the joined key into a
 * Pcg32 seed, so equal inputs restart the same sequence. pick_weighted draws from a generator: it
 * sorts the keys, sums the positive weights and walks the list until the roll is used up.
 */
#include "sim/RngStreams.hpp"

#include "sim/Fnv1a.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace
{
// The whole text must be a number that fits: "12a", "+5" and an empty key count as text.
bool whole_number(const std::string& s, long long& out)
{
    if (s.empty())
        return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}
} // namespace

std::string RngStreams::key(const std::string& run_seed, const std::string& stream,
                            const std::string& node_id)
{
    return run_seed + ":" + stream + ":" + node_id;
}

Pcg32 RngStreams::make(const std::string& run_seed, const std::string& stream, const std::string& node_id)
{
    return Pcg32(Fnv1a::hash(key(run_seed, stream, node_id)));
}

std::string RngStreams::pick_weighted(Pcg32& rng, const std::map<std::string, double>& weights)
{
    std::vector<std::pair<std::string, double>> entries(weights.begin(), weights.end());
    // Whole-number keys sort numerically and before text keys; text keys by character code.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b)
                     {
                         long long na = 0, nb = 0;
                         bool ia = whole_number(a.first, na), ib = whole_number(b.first, nb);
                         if (ia && ib)
                             return na < nb;
                         if (ia != ib)
                             return ia;
                         return a.first < b.first;
                     });
    double total = 0.0;
    for (const auto& [k, w] : entries)
        total += std::max(0.0, w);
    if (!(total > 0.0))
        return "";
    // Weights 1 and 3 with a real of 0.5 give a roll of 2; taking 1 leaves 1, taking 3 goes below
    // 0, so the second key wins.
    double roll = rng.next_real() * total;
    for (const auto& [k, w] : entries)
    {
        roll -= std::max(0.0, w);
        if (roll < 0.0)
            return k;
    }
    // Reached when rounding leaves the roll at 0 or above.
    return entries.back().first;
}
