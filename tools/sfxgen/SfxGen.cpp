// vela-sfxgen: makes every sound effect and music cue of the game from our own recipes. Effects
// are 16-bit mono WAV files, music cues Ogg Vorbis loops; a rerun writes the same bytes.
// Run it from anywhere; it writes under the resource root's assets/audio/generated.
#include "EffectRecipes.hpp"
#include "MusicComposer.hpp"
#include "VorbisWriter.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "engine/WavReader.hpp"
#include "run/AssetTable.hpp"
#include "run/SoundCues.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace
{
// Effects are matched on their loudest 50 ms, then capped at the peak audio.json promises the
// ducking; music cues on their whole loop.
constexpr double EFFECT_LOUDNESS_BELOW_PEAK_DB = 9.0;
constexpr double MUSIC_RMS_DBFS = -20.0;
constexpr double MUSIC_PEAK_DBFS = -1.0;
constexpr float MUSIC_QUALITY = 0.0f;

// Amplitude decibels, where 20 dB is a factor of ten: -20 gives 0.1 and -6 about 0.5.
double db_to_linear(double db)
{
    return std::pow(10.0, db / 20.0);
}

// Slides a 50 ms window over the sound, 1102 samples at 22050 Hz, keeping a running sum of squares
// so that the cost does not grow with the window.
double loudest_window_rms(const std::vector<double>& s, int rate)
{
    const size_t w = size_t(rate / 20);
    double sum = 0.0;
    double best = 0.0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        sum += s[i] * s[i];
        if (i >= w)
            sum -= s[i - w] * s[i - w];
        best = std::max(best, sum);
    }
    // Adding and subtracting can drift slightly below zero, hence the clamp before the root. A
    // sound shorter than the window is averaged over its own length, and an empty one gives 0.
    return std::sqrt(std::max(0.0, best) / double(std::min(w, std::max<size_t>(1, s.size()))));
}

double peak_of(const std::vector<double>& s)
{
    double p = 0.0;
    for (double v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

// The family index of an id: the drink's place in the tray, the milestone's rank.
int index_of(const GameContent& c, const std::string& id)
{
    // A match at position 0 is a prefix test, and 6 is the length of the prefix that is cut off. A
    // drink missing from the catalogue shares index 0 with the first one.
    if (id.rfind("serve_", 0) == 0)
    {
        auto it = std::find(c.drink_ids.begin(), c.drink_ids.end(), id.substr(6));
        return it == c.drink_ids.end() ? 0 : int(it - c.drink_ids.begin());
    }
    const std::vector<int> ms = c.chain_milestones();
    // The rank counts, not the number in the name: with milestones 3, 5 and 8, chain_milestone_5
    // has index 1.
    for (size_t i = 0; i < ms.size(); ++i)
        if (id == fmt::format("chain_milestone_{}", ms[i]))
            return int(i);
    return 0;
}

bool write(const std::string& path, const std::string& bytes)
{
    // With an error code create_directories does not throw. Its result is not looked at here; the
    // return value comes from the write alone.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return TextFile::write(path, bytes);
}
} // namespace

// Renders, levels and writes the effects, then the music. A sound that fails is logged and counted
// while the rest go on, and the exit code is then 1. Wrong usage gives 2.
int main(int argc, char** argv)
{
    std::string data = ResourceRoot::data_dir();
    std::string out = ResourceRoot::path();
    bool music = true;
    for (int i = 1; i < argc; ++i)
    {
        // An option that lacks its value fails this test and ends in the usage text.
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--no-music") == 0)
            music = false;
        else
        {
            fmt::print("usage: vela-sfxgen [--data DIR] [--out ROOT] [--no-music]\n"
                       "  makes the effects and music cues into ROOT/assets/audio/generated\n");
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    GameContent content = GameContent::load_dirs({data});
    // Content errors are only warnings here; of the content, only a missing audio table stops the
    // run.
    for (const std::string& e : content.errors)
        Log::warn("sfxgen: " + e);
    if (content.audio.empty())
    {
        Log::error("sfxgen: no audio.json in " + data);
        return 1;
    }
    const double peak_dbfs = JsonRead::opt_number(content.audio, "sfx_peak_dbfs", -6.0);

    std::vector<std::string> ids = SoundCues::referenced_sfx(content);
    // Sounds the game refers to come first, then those listed only in audio.json. The set keeps
    // the second group from repeating the first.
    std::set<std::string> listed(ids.begin(), ids.end());
    for (const auto& [id, rec] : JsonRead::opt_object(content.audio, "sfx").items())
        if (listed.insert(id).second)
            ids.push_back(id);
    size_t bytes = 0;
    int failures = 0;
    for (const std::string& id : ids)
    {
        // The id becomes part of the output path, so a separator or a parent step could place the
        // file outside the generated folder.
        if (id.find('/') != std::string::npos || id.find("..") != std::string::npos)
        {
            Log::error(fmt::format("sfxgen: \"{}\" is not a file name; skipped", id));
            ++failures;
            continue;
        }
        Synth s = EffectRecipes::make(id, index_of(content, id));
        // Below anything a speaker plays: takes out what a glide or an envelope leaves off centre.
        s.highpass(20.0);
        std::vector<double>& v = s.samples();
        const double peak = peak_of(v);
        const double rms = loudest_window_rms(v, s.rate());
        // The smaller gain wins, so the loudness target never pushes the peak over its cap. With a
        // cap of -6 dB the targets are 0.501 peak and 0.178 RMS; a sound with peak 0.8 and RMS 0.2
        // allows 0.63 and 0.89, and gets 0.63. Silence gets 0, which avoids dividing by zero.
        const double gain = peak > 0.0
                                ? std::min(db_to_linear(peak_dbfs) / peak,
                                           db_to_linear(peak_dbfs - EFFECT_LOUDNESS_BELOW_PEAK_DB) / rms)
                                : 0.0;
        // The tail under -60 dB of the peak is dropped: it would only cost bytes and a voice.
        size_t end = v.size();
        // At least one sample is kept. A silent sound keeps its full length, as nothing is below a
        // peak of 0.
        while (end > 1 && std::fabs(v[end - 1]) < peak * 1e-3)
            --end;
        std::vector<float> samples(end);
        for (size_t i = 0; i < end; ++i)
            samples[i] = float(v[i] * gain);
        // A few milliseconds of fade at the end, so a cut-off tail never clicks.
        const size_t fade = std::min<size_t>(samples.size(), size_t(s.rate() / 200));
        // Runs backwards from the last sample, which becomes exactly 0. At 22050 Hz the ramp
        // covers 110 samples, 5 ms.
        for (size_t i = 0; i < fade; ++i)
            samples[samples.size() - 1 - i] *= float(i) / float(fade);
        const std::string file = WavReader::encode16(Sound(1, s.rate(), std::move(samples)));
        if (!write(out + "/" + AssetTable::sfx(id), file))
        {
            Log::error("sfxgen: cannot write " + AssetTable::sfx(id));
            ++failures;
            continue;
        }
        bytes += file.size();
        if (!EffectRecipes::known(id))
            fmt::print("sfxgen: {} has no recipe of its own; made from its name\n", id);
    }
    fmt::print("sfxgen: {} effects, {} KB\n", ids.size(), bytes / 1024);

    if (!music)
        return failures == 0 ? 0 : 1;
    // Several roles may name the same cue; the set renders it once.
    std::set<std::string> cues;
    for (const auto& [role, cue] : JsonRead::opt_object(content.audio, "music").items())
        if (cue.is_string())
            cues.insert(cue.get<std::string>());
    size_t music_bytes = 0;
    for (const std::string& cue : cues)
    {
        if (cue.find('/') != std::string::npos || cue.find("..") != std::string::npos)
        {
            Log::error(fmt::format("sfxgen: cue \"{}\" is not a file name; skipped", cue));
            ++failures;
            continue;
        }
        MusicComposer::Loop loop = MusicComposer::compose(cue);
        double sum = 0.0;
        double peak = 0.0;
        for (size_t i = 0; i < loop.left.size(); ++i)
        {
            sum += double(loop.left[i]) * loop.left[i] + double(loop.right[i]) * loop.right[i];
            peak = std::max({peak, double(std::fabs(loop.left[i])), double(std::fabs(loop.right[i]))});
        }
        // Both channels count as one signal, so the divisor is twice the length.
        const double rms = std::sqrt(sum / double(2 * std::max<size_t>(1, loop.left.size())));
        // One gain for both sides keeps the stereo balance. An RMS of 0.15 with a peak of 0.9
        // allows 0.67 and 0.99, so the loop is scaled by 0.67.
        const double gain =
            peak > 0.0 ? std::min(db_to_linear(MUSIC_RMS_DBFS) / rms, db_to_linear(MUSIC_PEAK_DBFS) / peak)
                       : 0.0;
        for (size_t i = 0; i < loop.left.size(); ++i)
        {
            loop.left[i] = float(loop.left[i] * gain);
            loop.right[i] = float(loop.right[i] * gain);
        }
        const std::string file =
            VorbisWriter::encode(loop.left, loop.right, MusicComposer::RATE, MUSIC_QUALITY);
        // An empty result from the encoder counts as a failure, and no file is written for it.
        if (file.empty() || !write(out + "/" + AssetTable::music(cue), file))
        {
            Log::error("sfxgen: cannot write " + AssetTable::music(cue));
            ++failures;
            continue;
        }
        music_bytes += file.size();
        fmt::print("sfxgen: {}: {} bars at {} bpm, {:.1f} s, {} KB{}\n", cue, loop.bars, loop.bpm,
                   double(loop.left.size()) / MusicComposer::RATE, file.size() / 1024,
                   MusicComposer::known(cue) ? "" : " (no style of its own; made from its name)");
    }
    fmt::print("sfxgen: {} music cues, {} KB\n", cues.size(), music_bytes / 1024);
    return failures == 0 ? 0 : 1;
}
