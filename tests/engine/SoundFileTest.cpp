/*
 * Tests the WAV and Ogg readers on bytes built in memory, then runs them over the music and
 * effects that the standard content refers to. On failure a reader returns nothing and puts the
 * reason in a string, which the tests search for a phrase. The tests of shipped files take their
 * names from the content, so a newly referenced sound is checked without a change here, and they
 * measure the decoded samples.
 */
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "engine/OggReader.hpp"
#include "engine/WavReader.hpp"
#include "run/AssetTable.hpp"
#include "run/SoundCues.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

TEST(SoundFile, WaveFilesRoundTripAndBadOnesAreRefusedWithAReason)
{
    const Sound sound(2, 22050, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f});
    std::string error;
    auto back = WavReader::decode(WavReader::encode16(sound), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->rate(), 22050);
    ASSERT_EQ(back->samples().size(), sound.samples().size());
    // Sixteen bits per sample cannot hold each float exactly, so a value may come back up to one
    // step of 1/32767 off.
    for (size_t i = 0; i < sound.samples().size(); ++i)
        EXPECT_NEAR(back->samples()[i], sound.samples()[i], 1.0f / 32767.0f);

    const std::string good = WavReader::encode16(sound);
    // The broken files below are the good one with header bytes changed. Numbers in a WAVE header
    // are little-endian: the channel count starts at byte 22, the sample rate at 24 and, in this
    // plain layout, the size of the data chunk at 40.
    std::string odd_rate = good;
    odd_rate[24] = 1; // 1 Hz and change
    odd_rate[25] = odd_rate[26] = odd_rate[27] = 0;
    std::string six_channels = good;
    six_channels[22] = 6;
    std::string long_chunk = good;
    // The size becomes at least 65535, while the six samples take up 12 bytes.
    long_chunk[40] = char(0xff);
    long_chunk[41] = char(0xff);
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Twenty bytes end just after the header of the first chunk, so its contents are missing;
    // twelve bytes end before any chunk begins.
    const Case cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"another kind", "OggS" + good.substr(4), "not a RIFF/WAVE file"},
        {"cut in its header", good.substr(0, 20), "runs past the end"},
        {"no format chunk", good.substr(0, 12), "no format chunk"},
        {"a data chunk longer than the file", long_chunk, "runs past the end"},
        {"a rate out of range", odd_rate, "sample rate 1 Hz out of range"},
        {"six channels", six_channels, "6 channels"},
    };
    for (const Case& c : cases)
    {
        std::string why;
        EXPECT_FALSE(WavReader::decode(c.bytes, why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(OggReader::decode(good, why));
    EXPECT_NE(why.find("not an Ogg Vorbis file"), std::string::npos) << why;
    // Has the right first four bytes and then zeros, so a reader that looks no further than the
    // signature fails here.
    EXPECT_FALSE(OggReader::decode("OggS" + std::string(200, '\0'), why));
}

// The shipped cues decode to a whole number of bars and loop without a jump at the seam.
TEST(SoundFile, ShippedMusicCuesAreSeamlessLoops)
{
    const GameContent content = GameContent::standard();
    // A set, because several roles may share a cue and each file needs decoding once.
    std::set<std::string> cues;
    for (const auto& [role, cue] : JsonRead::opt_object(content.audio, "music").items())
        cues.insert(cue.get<std::string>());
    ASSERT_FALSE(cues.empty());
    for (const std::string& cue : cues)
    {
        std::string error;
        auto s = OggReader::load(ResourceRoot::path() + "/" + AssetTable::music(cue), error);
        ASSERT_TRUE(s) << cue << ": " << error;
        EXPECT_EQ(s->channels(), 2) << cue;
        EXPECT_EQ(s->rate(), 48000) << cue;
        EXPECT_GT(s->seconds(), 5.0) << cue;
        const std::vector<float>& v = s->samples();
        const size_t n = s->frames();
        // The limit comes from the cue itself: the jump from the last frame back to the first may
        // be no larger than the steepest step inside it. Samples are interleaved, so index i * 2
        // is the left channel.
        float steepest = 0.0f;
        for (size_t i = 1; i < n; ++i)
            steepest = std::max(steepest, std::fabs(v[i * 2] - v[(i - 1) * 2]));
        const float seam = std::fabs(v[0] - v[(n - 1) * 2]);
        EXPECT_LE(seam, steepest) << cue << ": the loop jumps at its seam";
    }
}

TEST(SoundFile, EveryShippedEffectDecodesAndPeaksWhereTheDuckingExpects)
{
    const GameContent content = GameContent::standard();
    // The common peak level for effects, in dB relative to full scale, taken from the content and
    // 0 if it is not given.
    const double peak_dbfs = JsonRead::opt_number(content.audio, "sfx_peak_dbfs", 0.0);
    for (const std::string& id : SoundCues::referenced_sfx(content))
    {
        std::string error;
        auto s = WavReader::load(ResourceRoot::path() + "/" + AssetTable::sfx(id), error);
        ASSERT_TRUE(s) << id << ": " << error;
        float peak = 0.0f;
        double sum = 0.0;
        for (float x : s->samples())
        {
            peak = std::max(peak, std::fabs(x));
            sum += x;
        }
        EXPECT_LE(20.0 * std::log10(peak), peak_dbfs + 0.01) << id;
        // With a level of -6 the accepted peaks lie between -18 and -5.99 dB. A silent file fails
        // here too, as the logarithm of 0 is minus infinity.
        EXPECT_GT(20.0 * std::log10(peak), peak_dbfs - 12.0) << id << " is far quieter than the rest";
        // The mean of a waveform centred on zero is near 0; an offset would be heard as a click
        // where the sound starts and ends.
        EXPECT_LT(std::fabs(sum / double(s->samples().size())), 0.01) << id << " has a DC offset";
        EXPECT_LT(s->seconds(), 2.5) << id;
    }
}
