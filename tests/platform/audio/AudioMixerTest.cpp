/*
 * Checks how the mixer turns levels in decibels into the gain of each bus. Levels are written by
 * name with SetFloat, which refuses or clamps them and reports accepted ones through changed.
 * BusGain then combines the master level with that of the bus.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using platform::AudioBus;
using platform::AudioMixer;

// The gain is 10^(dB/20), so -20 gives 0.1 and +1 gives about 1.122, but from -80 down it is cut
// to zero.
TEST(AudioMixerTest, DecibelsBecomeGainWithMinus80AsSilence) {
    struct Case {
        float decibels;
        float gain;
    };
    const Case cases[] = {{0, 1},          {-20, 0.1f}, {-6.0206f, 0.5f}, {1, 1.1220f},
                          {-79.9f, 1e-4f}, {-80, 0},    {-200, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
    }
    // The plain formula gives 0.0001 at -80, which the tolerance above would let through, so
    // silence is checked exactly.
    EXPECT_EQ(AudioMixer::DecibelsToGain(-80), 0.0f);
}

TEST(AudioMixerTest, BusGainIsMasterTimesTheBusOwnLevel) {
    AudioMixer mixer;
    EXPECT_FLOAT_EQ(mixer.BusGain(AudioBus::Music), 1);
    ASSERT_TRUE(mixer.SetFloat("VolumeMaster", -20));
    ASSERT_TRUE(mixer.SetFloat("VolumeMusic", -6.0206f));
    // Gains multiply: 0.1 for the master times 0.5 for music is 0.05.
    EXPECT_NEAR(mixer.BusGain(AudioBus::Music), 0.05f, 1e-5f);
    EXPECT_NEAR(mixer.BusGain(AudioBus::Effects), 0.1f, 1e-5f);
    ASSERT_TRUE(mixer.SetFloat("VolumeSFX", -80));
    EXPECT_EQ(mixer.BusGain(AudioBus::Effects), 0.0f);
    EXPECT_GT(mixer.BusGain(AudioBus::Music), 0.0f);
}

TEST(AudioMixerTest, RejectsUnknownNamesAndNonNumbersAndHoldsTheRange) {
    AudioMixer mixer;
    std::vector<std::string> told;
    mixer.changed.Add(&told, [&](const std::string& name, float) { told.push_back(name); });

    EXPECT_FALSE(mixer.SetFloat("VolumeVoice", -3));
    EXPECT_FALSE(mixer.SetFloat("VolumeMusic", std::numeric_limits<float>::quiet_NaN()));
    // The 7 is a marker: a failed GetFloat must leave the caller's variable as it was.
    float value = 7;
    EXPECT_FALSE(mixer.GetFloat("VolumeVoice", value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(told.empty());

    EXPECT_TRUE(mixer.SetFloat("VolumeSFX", -500));
    ASSERT_TRUE(mixer.GetFloat("VolumeSFX", value));
    EXPECT_EQ(value, -80);
    // Infinity is a level beyond the range and is held to 20, whereas NaN has no nearest level and
    // is refused.
    EXPECT_TRUE(mixer.SetFloat("VolumeMaster", std::numeric_limits<float>::infinity()));
    ASSERT_TRUE(mixer.GetFloat("VolumeMaster", value));
    EXPECT_EQ(value, 20);
    EXPECT_EQ(told, (std::vector<std::string>{"VolumeSFX", "VolumeMaster"}));
}
