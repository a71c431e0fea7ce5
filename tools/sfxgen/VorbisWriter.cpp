/*
 * Encodes two float channels into an Ogg Vorbis stream held in memory. Samples pass through
 * libvorbis analysis to become packets, libogg groups the packets into pages, and each finished
 * page is appended to the output string. The three header packets must go in before any audio, and
 * the loop runs until the end-of-stream page is written or the leftovers are flushed.
 */
#include "VorbisWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace
{
constexpr int SERIAL = 0x56454c41; // "VELA"
constexpr int CHUNK = 1024;

// The page points into memory owned by the stream state, so its bytes are copied before the next
// libogg call.
void append(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}
} // namespace

std::string VorbisWriter::encode(const std::vector<float>& left, const std::vector<float>& right, int rate,
                                 float quality)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, rate, quality) != 0)
    {
        // Only vi has been set up at this point, so nothing else needs clearing.
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "vela-sfxgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, SERIAL);

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flushing forces out even a part-filled page, so audio starts on a fresh page as Vorbis in
    // Ogg requires.
    while (ogg_stream_flush(&os, &page) != 0)
        append(out, page);

    // With unequal channels, the tail of the longer one is dropped.
    const size_t frames = std::min(left.size(), right.size());
    size_t at = 0;
    bool eos = false;
    while (!eos)
    {
        // For 2500 frames, n is 1024, 1024, 452, then 0.
        const size_t n = std::min<size_t>(CHUNK, frames - at);
        // Writing zero samples tells libvorbis the input has ended, so it can mark the last
        // packet.
        if (n == 0)
            vorbis_analysis_wrote(&vd, 0);
        else
        {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::copy(left.begin() + long(at), left.begin() + long(at + n), buffer[0]);
            std::copy(right.begin() + long(at), right.begin() + long(at + n), buffer[1]);
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1)
        {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0)
            {
                ogg_stream_packetin(&os, &packet);
                // Pageout yields a page only once enough data has gathered or the stream ends.
                while (!eos && ogg_stream_pageout(&os, &page) != 0)
                {
                    append(out, page);
                    eos = ogg_page_eos(&page) != 0;
                }
            }
        }
        if (n == 0 && !eos)
        {
            // Everything has been handed over; drain what is left.
            while (ogg_stream_flush(&os, &page) != 0)
                append(out, page);
            eos = true;
        }
    }
    // vd refers to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
