/*
 * Checks the synthesizer that builds sounds from notes. A Tone describes pitch, timing, waveform
 * and envelope, ToneBuffer mixes tones into samples, and ToClip turns the buffer into an
 * AudioClip, whose own sample conversion is tested at the end. Pitch is measured by counting sign
 * changes rather than by comparing samples.
 */
#include "platform/audio/ToneSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using platform::AudioClip;
using platform::Envelope;
using platform::NoteFrequency;
using platform::Tone;
using platform::ToneBuffer;
using platform::Waveform;

namespace {

// Counts the sign changes between neighbours in [from, to), taking zero as positive. The caller
// must keep `to` within the vector.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

}  // namespace

// Each semitone multiplies the frequency by 2^(1/12), with note 69 at 440 Hz. Twelve notes up
// doubles it, and note 60 is 440 * 2^(-9/12), about 261.626.
TEST(ToneSynthTest, NotesAreEqualTempered) {
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440);
    EXPECT_FLOAT_EQ(NoteFrequency(81), 880);
    EXPECT_NEAR(NoteFrequency(60), 261.626f, 1e-3f);
}

TEST(ToneSynthTest, ToneSoundsAtItsFrequencyForEveryWaveAndGlides) {
    struct Case {
        Waveform wave;
        float frequency;
        float glideTo;
        int crossingsInMiddleSecond;  // two per period
    };
    const Case cases[] = {{Waveform::Sine, 441, 0, 882},
                          {Waveform::Triangle, 220.5f, 0, 441},
                          {Waveform::Sine, 200, 800, 0}};
    for (const Case& c : cases) {
        ToneBuffer buffer(3.0f);
        Tone tone;
        // The hold outlasts the two seconds that are measured, so the release does not disturb the
        // count.
        tone.hold = 2.5f;
        tone.frequency = c.frequency;
        tone.glideTo = c.glideTo;
        tone.wave = c.wave;
        tone.envelope = Envelope{0.01f, 0.1f, 0.8f, 0.2f};
        buffer.Add(tone);
        const auto& s = buffer.Samples();
        const size_t rate = AudioClip::kSampleRate;
        // A glideTo of 0 means a steady pitch. A 441 Hz tone crosses zero 882 times in a second,
        // give or take a crossing at each edge of the window. The gliding row is only compared
        // with itself, so its count is unused.
        if (c.glideTo == 0) {
            EXPECT_NEAR(ZeroCrossings(s, rate, 2 * rate), c.crossingsInMiddleSecond, 2);
        } else {
            // Rising: the last half-second crosses more often than the first.
            EXPECT_GT(ZeroCrossings(s, 2 * rate - rate / 2, 2 * rate),
                      2 * ZeroCrossings(s, 0, rate / 2));
        }
    }
}

TEST(ToneSynthTest, EnvelopeStartsAndEndsInSilence) {
    ToneBuffer buffer(1.0f);
    Tone tone;
    tone.start = 0.1f;
    tone.hold = 0.3f;
    tone.gain = 0.5f;
    tone.envelope = Envelope{0.02f, 0.1f, 0.5f, 0.2f};
    buffer.Add(tone);
    const auto& s = buffer.Samples();
    const size_t rate = AudioClip::kSampleRate;
    // The tone starts at sample rate / 10, so the sample before that must still be untouched.
    EXPECT_EQ(s[rate / 10 - 1], 0.0f);
    EXPECT_LT(std::abs(s[rate / 10 + 1]), 0.01f);  // ramps up, no click
    // The attack climbs to the full gain of 0.5 before the level drops to the sustain, so the peak
    // comes near 0.5 but never above it.
    EXPECT_GT(buffer.Peak(), 0.4f);
    EXPECT_LE(buffer.Peak(), 0.5f);
    // Over after start + hold + release (0.6 s).
    for (size_t i = rate * 6 / 10 + 1; i < s.size(); ++i)
        ASSERT_EQ(s[i], 0.0f) << i;
}

// The tone runs from 0.9 s to 1.1 s in a one-second buffer. Looping carries the extra 0.1 s to the
// front, the other buffer drops it, and neither grows.
TEST(ToneSynthTest, ALoopingBufferWrapsTailsRoundToItsStart) {
    Tone tone;
    tone.start = 0.9f;
    tone.hold = 0.2f;
    // Without a release the tone ends right after its hold, so nothing else reaches into the
    // measured tenth.
    tone.envelope.release = 0;
    ToneBuffer looping(1.0f, true);
    ToneBuffer once(1.0f, false);
    looping.Add(tone);
    once.Add(tone);
    // The last 0.1 s of the tone lands in the first 0.1 s of the loop.
    auto loudestOfFirstTenth = [](const ToneBuffer& b) {
        float loudest = 0;
        for (size_t i = 0; i < AudioClip::kSampleRate / 10; ++i)
            loudest = std::max(loudest, std::abs(b.Samples()[i]));
        return loudest;
    };
    EXPECT_GT(loudestOfFirstTenth(looping), 0.1f);
    EXPECT_EQ(loudestOfFirstTenth(once), 0.0f);
    EXPECT_EQ(looping.Samples().size(), once.Samples().size());
}

TEST(ToneSynthTest, NormalizeSetsThePeakAndLeavesSilenceAlone) {
    ToneBuffer buffer(0.5f);
    buffer.Add(Tone{}).Normalize(0.7f);
    EXPECT_NEAR(buffer.Peak(), 0.7f, 1e-6f);
    ToneBuffer silent(0.5f);
    // A silent buffer has a peak of 0, so there is no factor that could scale it to 0.7 and it
    // must stay as it is.
    silent.Normalize(0.7f);
    EXPECT_EQ(silent.Peak(), 0.0f);
    EXPECT_EQ(silent.ToClip("s")->FrameCount(), silent.Samples().size());
}

// Float samples beyond full scale are clamped to 1 or -1 and NaN becomes 0. Three frames at 1000 a
// second last 0.003 s.
TEST(AudioClipTest, SamplesAreHeldToFullScaleAndSixteenBitIsScaled) {
    AudioClip floats("f", std::vector<float>{2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()},
                     1000);
    EXPECT_EQ(floats.Samples(), (std::vector<float>{1.0f, -1.0f, 0.0f}));
    EXPECT_DOUBLE_EQ(floats.Length(), 0.003);

    // Sixteen-bit samples are divided by 32768: -32768 gives exactly -1 and 16384 gives 0.5, while
    // 32767 falls just short of 1.
    AudioClip ints("i", std::vector<int16_t>{32767, -32768, 16384}, 2000);
    EXPECT_NEAR(ints.Samples()[0], 1.0f, 1e-4f);
    EXPECT_EQ(ints.Samples()[1], -1.0f);
    EXPECT_FLOAT_EQ(ints.Samples()[2], 0.5f);
    EXPECT_EQ(ints.SampleRate(), 2000);
    EXPECT_NE(floats.Id(), ints.Id());
}
