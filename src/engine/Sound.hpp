#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// A decoded sound: float samples in [-1, 1], interleaved when stereo, at the file's own rate (the
// mixer resamples as it plays, so a pitch change costs nothing extra).
class Sound
{
public:
    Sound(int channels, int rate, std::vector<float> samples)
        : _channels(channels), _rate(rate), _samples(std::move(samples))
    {
    }

    int channels() const { return _channels; }
    int rate() const { return _rate; }
    size_t frames() const { return _channels > 0 ? _samples.size() / size_t(_channels) : 0; }
    const std::vector<float>& samples() const { return _samples; }
    double seconds() const { return _rate > 0 ? double(frames()) / _rate : 0.0; }

private:
    int _channels;
    int _rate;
    std::vector<float> _samples;
};
