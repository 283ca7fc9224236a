#pragma once
// The little synthesiser every sound of the game is made with: tones (sine or triangle, with an
// attack-decay-sustain-release envelope, an optional glide and an octave partial) mixed into a
// buffer of a given length. A looping buffer wraps what runs past its end back to its start, so
// music made in it loops without a seam.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

enum class Waveform { Sine, Triangle };

// Times in seconds. The level rises to 1 over `attack`, falls towards `sustain` with the time
// constant `decay`, and after the tone's hold falls to 0 over `release`.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.5f;
    float release = 0.1f;
};

struct Tone {
    float start = 0;    // seconds into the buffer
    float hold = 0.1f;  // seconds from the start to the release
    float frequency = 440;
    float glideTo = 0;  // above 0: the pitch glides there over the hold
    float gain = 0.3f;
    Waveform wave = Waveform::Sine;
    Envelope envelope;
    float octave = 0;  // level of a partial an octave up, relative to the tone
};

// Equal temperament, 69 = A4 = 440 Hz.
float NoteFrequency(int midiNote);

class ToneBuffer {
public:
    explicit ToneBuffer(float seconds, bool looping = false,
                        int sampleRate = AudioClip::kSampleRate);

    ToneBuffer& Add(const Tone& tone);
    // The same tone on several notes at once.
    ToneBuffer& Chord(Tone tone, std::initializer_list<int> midiNotes);
    // Scales the whole buffer so that its loudest sample is `peak` (a silent buffer stays so).
    ToneBuffer& Normalize(float peak);

    float Peak() const;
    const std::vector<float>& Samples() const { return _samples; }
    int SampleRate() const { return _sampleRate; }
    AudioClipPtr ToClip(std::string name) const;

private:
    std::vector<float> _samples;
    int _sampleRate;
    bool _looping;
};

}  // namespace platform
