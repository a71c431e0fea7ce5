#pragma once

#include <cstddef>
#include <vector>

// A decoded sound: float samples in [-1, 1], interleaved when stereo, at the file's own rate (the
// mixer resamples as it plays, so a pitch change costs nothing extra).
class Sound
{
public:
    Sound(int channels, int rate, std::vector<float> samples)
        : channels_(channels), rate_(rate), samples_(std::move(samples))
    {
    }

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    size_t frames() const { return channels_ > 0 ? samples_.size() / size_t(channels_) : 0; }
    const std::vector<float>& samples() const { return samples_; }

private:
    int channels_;
    int rate_;
    std::vector<float> samples_;
};
