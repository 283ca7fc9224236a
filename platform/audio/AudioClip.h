#pragma once
// A sound as the game plays it: mono samples at a fixed rate, with a name for logs and tests.
// Clips are shared (a source keeps the clip it holds alive) and never change once made.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Samples are held to -1..1; a value that is not a number becomes silence.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);
    // 16-bit samples, scaled so that 32767 is just under full level.
    AudioClip(std::string name, const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    const std::vector<float>& Samples() const { return _samples; }
    size_t FrameCount() const { return _samples.size(); }
    double Length() const { return static_cast<double>(_samples.size()) / _sampleRate; }
    // Unique for every clip made in this process, so a device can cache by it safely.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
    uint64_t _id;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
