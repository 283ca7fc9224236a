/*
 * Checks the audio device that makes no sound but keeps a record of what it was asked to play and
 * of its mixer writes. Sources come from CreateSource and start clips, while time passes only when
 * a test calls Update, so the end of a clip can be checked without waiting. A source belongs to
 * its caller and may outlive the device.
 */
#include "platform/audio/NullAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::AudioBus;
using platform::AudioClip;
using platform::AudioClipPtr;
using platform::NullAudioDevice;

namespace {

// A clip of the given length at 1000 frames a second.
AudioClipPtr Clip(const char* name, float seconds) {
    return std::make_shared<AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.25f), 1000);
}

}  // namespace

// The own clip's Play is entry 0, so the two taps are entries 1 and 2. They carry the pitch and
// volume set on the source before they were fired.
TEST(NullAudioDeviceTest, RecordsOneShotsWithTheirPitchOverTheOwnClip) {
    NullAudioDevice device;
    auto source = device.CreateSource(AudioBus::Effects);
    source->SetClip(Clip("Loop", 1));
    source->SetLoop(true);
    source->Play();
    source->SetPitch(0.9f);
    source->SetVolume(0.5f);
    source->PlayOneShot(Clip("Tap", 0.1f));
    source->PlayOneShot(Clip("Tap", 0.1f));

    ASSERT_EQ(device.Played().size(), 3u);
    const auto& tap = device.Played()[1];
    EXPECT_EQ(tap.clip->Name(), "Tap");
    EXPECT_TRUE(tap.oneShot);
    EXPECT_FLOAT_EQ(tap.pitch, 0.9f);
    EXPECT_FLOAT_EQ(tap.volume, 0.5f);
    EXPECT_EQ(tap.bus, AudioBus::Effects);
    EXPECT_TRUE(source->IsPlaying());  // one-shots leave the own clip alone
}

// A one-second clip lasts 1 / pitch seconds: 2 s at pitch 0.5 and 0.5 s at pitch 2. Each case
// looks shortly before and shortly after that moment.
TEST(NullAudioDeviceTest, OwnClipEndsAfterItsLengthAtItsPitchUnlessLooping) {
    struct Case {
        float pitch;
        bool loop;
        float stillPlayingAt;  // seconds
        float endedAt;         // seconds, or 0 for never
    };
    const Case cases[] = {{1, false, 0.9f, 1.05f},
                          {0.5f, false, 1.9f, 2.05f},
                          {2, false, 0.45f, 0.55f},
                          {1, true, 30, 0}};
    for (const Case& c : cases) {
        NullAudioDevice device;
        auto source = device.CreateSource(AudioBus::Music);
        source->SetClip(Clip("Tune", 1));
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        source->Play();
        float t = 0;
        // This stops short of stillPlayingAt, and t carries on into the second loop, so both
        // checks lie on one timeline.
        for (; t + 0.05f <= c.stillPlayingAt; t += 0.05f)
            device.Update(0.05f);
        EXPECT_TRUE(source->IsPlaying()) << c.pitch;
        if (c.endedAt > 0) {
            for (; t < c.endedAt; t += 0.05f)
                device.Update(0.05f);
            EXPECT_FALSE(source->IsPlaying()) << c.pitch;
        }
    }
}

TEST(NullAudioDeviceTest, ANewClipStopsTheOldOneAndPitchZeroPlaysNothing) {
    NullAudioDevice device;
    auto source = device.CreateSource(AudioBus::Music);
    source->SetClip(Clip("A", 1));
    source->Play();
    source->SetClip(Clip("B", 1));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Clip()->Name(), "B");

    // A negative pitch is held to 0, and at 0 Play does not start the clip.
    source->SetPitch(-3);
    EXPECT_EQ(source->Pitch(), 0);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(NullAudioDeviceTest, ASourceOutlivingItsDeviceIsSilentAndSafe) {
    // Declared outside the inner block so that the device is destroyed first. The calls after the
    // block then have no device to reach and must simply return.
    std::unique_ptr<platform::AudioSource> source;
    {
        NullAudioDevice device;
        source = device.CreateSource(AudioBus::Effects);
        EXPECT_EQ(device.SourceCount(), 1u);
    }
    source->SetClip(Clip("Late", 1));
    source->Play();
    source->PlayOneShot(Clip("Late", 1));
    source.reset();
}

TEST(NullAudioDeviceTest, RecordsMixerWritesInOrder) {
    NullAudioDevice device;
    device.Mixer().SetFloat("VolumeMaster", -80);
    device.Mixer().SetFloat("VolumeMusic", -20);
    // The mixer refuses an unknown name, so this write leaves no entry and the count stays at two.
    device.Mixer().SetFloat("Nope", 0);
    ASSERT_EQ(device.MixerWrites().size(), 2u);
    EXPECT_EQ(device.MixerWrites()[0].name, "VolumeMaster");
    EXPECT_EQ(device.MixerWrites()[1].decibels, -20);
}
