// A shared replay file as `vela-sim replay` reads it: parsed, checked against its catalogue, its
// seed read as a seed code, played back for a while, written out and read back as the same record.
#include "FuzzTarget.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "run/SeedCodec.hpp"
#include "sim/LevelSim.hpp"
#include "sim/ReplayRecord.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace
{
// Enough level time to reach every kind of command and the first events, short enough to keep
// the fuzzer fast; how long a file may ask for is checked by the reader itself.
constexpr int FUZZ_TICKS = 1200;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const GameContent standard = []
    {
        Log::set_sink([](Log::Level, const std::string&) {});
        return GameContent::standard();
    }();
    static const GameContent fixtures = GameContent::with_test_fixtures();

    Json json = JsonRead::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (json.is_discarded())
        return 0;
    const GameContent& content =
        ReplayRecord::content_of(json) == ReplayRecord::FIXTURES ? fixtures : standard;
    ReplayRecord record;
    std::string error;
    if (!ReplayRecord::from_json(json, content, record, error))
        return 0;
    std::string seed = SeedCodec::normalize(record.setup.run_seed);
    if (seed.empty())
        return 0;
    record.setup.run_seed = seed;

    // What a reader accepts it must write so that it reads back the same.
    ReplayRecord again;
    if (!ReplayRecord::from_json(record.to_json(), content, again, error) ||
        again.to_json() != record.to_json())
        std::abort();

    record.ticks = std::min(record.ticks, FUZZ_TICKS);
    std::unique_ptr<LevelSim> sim = record.play_back(content);
    (void)sim->log_hash();
    return 0;
}
